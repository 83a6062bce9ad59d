// The user schemes and the scheme editor: the schemes block the decoders read is edited in place,
// so every change counts from the next decode on and is saved at close.
#include "app/library.h"
#include "store/gbk_text.h"
#include "store/number_text.h"

namespace vireo {

namespace {

// The duration fields in record order, as SchemeField counts them.
int32_t* DurationField(UserScheme& s, SchemeField field) {
    int32_t* const fields[] = {&s.leadFirst,  &s.leadSecond, &s.leadTolerance, &s.zeroFirst,
                               &s.zeroSecond, &s.oneFirst,   &s.oneSecond,     &s.bitTolerance};
    const int i = int(field);
    return i >= 0 && i <= int(SchemeField::BitTolerance) ? fields[i] : nullptr;
}

}  // namespace

UserScheme* Library::Selected() {
    if (selectedScheme_ < 0 || selectedScheme_ >= std::ptrdiff_t(schemes_.size())) return nullptr;
    return &schemes_[std::size_t(selectedScheme_)];
}

void Library::SelectScheme(std::ptrdiff_t index) {
    selectedScheme_ = index >= 0 && index < std::ptrdiff_t(schemes_.size()) ? index : -1;
}

bool Library::AddScheme(const UserScheme& s) {
    if (schemes_.size() >= std::size_t(kMaxUserSchemes)) return false;
    schemes_.push_back(s);
    selectedScheme_ = std::ptrdiff_t(schemes_.size()) - 1;
    return true;
}

bool Library::DeleteScheme(std::ptrdiff_t index) {
    if (index < 0 || index >= std::ptrdiff_t(schemes_.size())) return false;
    schemes_.erase(schemes_.begin() + index);
    // The editor goes on with the scheme that took the deleted one's place.
    const auto n = std::ptrdiff_t(schemes_.size());
    if (selectedScheme_ >= n) selectedScheme_ = n - 1;
    return true;
}

void Library::SetSchemeEnabled(std::size_t index, bool enabled) {
    if (index < schemes_.size()) schemes_[index].enabled = enabled ? 1 : 0;
}

void Library::SetAllSchemesEnabled(bool enabled) {
    for (UserScheme& s : schemes_) s.enabled = enabled ? 1 : 0;
}

bool Library::SetSchemeField(SchemeField field, const std::string& utf8Text) {
    UserScheme* s = Selected();
    if (!s) return false;
    if (int32_t* duration = DurationField(*s, field)) {
        // Not a decimal number: -1, which no measured level ever matches.
        *duration = ParseInt32(utf8Text).value_or(-1);
        return true;
    }
    if (field == SchemeField::Name) {
        s->SetNameBytes(Utf8ToGbk(utf8Text));
        return true;
    }
    if (field == SchemeField::Split) {
        s->SetSplitText(Utf8ToGbk(utf8Text));
        return true;
    }
    return false;
}

bool Library::SetSchemeLsbFirst(bool on) {
    UserScheme* s = Selected();
    if (s) s->lsbFirst = on ? 1 : 0;
    return s != nullptr;
}

bool Library::SetSchemeIgnoreErrorBits(bool on) {
    UserScheme* s = Selected();
    if (s) s->ignoreErrorBits = on ? 1 : 0;
    return s != nullptr;
}

int Library::SplitFieldCount(const std::string& utf8Text) { return int((Utf8ToGbk(utf8Text).size() + 1) / 2); }

}  // namespace vireo
