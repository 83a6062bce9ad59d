// The scheme editor's operations on the workbench: the schemes block the decoders read is
// edited in place, so every change counts from the next decode on and is saved at close.
#include <utility>

#include "app/workbench.h"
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

void Workbench::SelectScheme(std::ptrdiff_t index) {
    const auto n = std::ptrdiff_t(Schemes().size());
    selectedScheme_ = index >= 0 && index < n ? index : -1;
}

bool Workbench::AddScheme() {
    UserScheme s;
    s.SetNameBytes(Utf8ToGbk(texts_.Get("sNewSchemeName")));
    return AddScheme(s);
}

bool Workbench::AddScheme(const UserScheme& s) {
    auto& schemes = processor_.State().schemes;
    if (schemes.size() >= std::size_t(kMaxUserSchemes)) {
        listener_->ShowMessage(texts_.Get("sTooManySchemes"));
        return false;
    }
    schemes.push_back(s);
    selectedScheme_ = std::ptrdiff_t(schemes.size()) - 1;
    listener_->SchemesChanged();
    return true;
}

bool Workbench::DeleteScheme(std::ptrdiff_t index) {
    auto& schemes = processor_.State().schemes;
    if (index < 0 || index >= std::ptrdiff_t(schemes.size())) return false;
    schemes.erase(schemes.begin() + index);
    const auto n = std::ptrdiff_t(schemes.size());
    // The editor goes on with the scheme that took the deleted one's place.
    if (selectedScheme_ >= n) selectedScheme_ = n - 1;
    // The user-scheme box keeps the scheme it showed; when that one went, the one after it.
    int32_t& chosen = settings_.userDefDecode;
    if (chosen > index) --chosen;
    if (chosen >= n) chosen = int32_t(n) - 1;
    processor_.State().options.userIndex = chosen;
    listener_->SchemesChanged();
    return true;
}

void Workbench::SetAllSchemesEnabled(bool enabled) {
    for (UserScheme& s : processor_.State().schemes) s.enabled = enabled ? 1 : 0;
    listener_->SchemesChanged();
}

bool Workbench::SetSchemeField(SchemeField field, const std::string& utf8Text) {
    auto& schemes = processor_.State().schemes;
    if (selectedScheme_ < 0 || selectedScheme_ >= std::ptrdiff_t(schemes.size())) return false;
    UserScheme& s = schemes[std::size_t(selectedScheme_)];
    if (int32_t* duration = DurationField(s, field)) {
        // Not a decimal number: -1, which no measured level ever matches.
        *duration = ParseInt32(utf8Text).value_or(-1);
        return true;
    }
    if (field == SchemeField::Name) {
        s.SetNameBytes(Utf8ToGbk(utf8Text));
        listener_->SchemesChanged();
        return true;
    }
    if (field == SchemeField::Split) {
        s.SetSplitText(Utf8ToGbk(utf8Text));
        return true;
    }
    return false;
}

bool Workbench::SetSchemeLsbFirst(bool on) {
    auto& schemes = processor_.State().schemes;
    if (selectedScheme_ < 0 || selectedScheme_ >= std::ptrdiff_t(schemes.size())) return false;
    schemes[std::size_t(selectedScheme_)].lsbFirst = on ? 1 : 0;
    return true;
}

bool Workbench::SetSchemeIgnoreErrorBits(bool on) {
    auto& schemes = processor_.State().schemes;
    if (selectedScheme_ < 0 || selectedScheme_ >= std::ptrdiff_t(schemes.size())) return false;
    schemes[std::size_t(selectedScheme_)].ignoreErrorBits = on ? 1 : 0;
    return true;
}

int Workbench::SplitFieldCount(const std::string& utf8Text) { return int((Utf8ToGbk(utf8Text).size() + 1) / 2); }

}  // namespace vireo
