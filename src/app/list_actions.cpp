/*
 * Carries the window's list and scheme-editor actions into the session's library, then tells the
 * window what changed through Session::Notify with change flags. Each changing action asks the
 * library first and notifies only when the library accepted it, so a refused index leaves the
 * screen alone. Plain selections, the enabled check marks and the bit-order and error-bit switches
 * send no notice. DeleteScheme also keeps the session's chosen user scheme on the scheme it
 * showed.
 */
#include "app/list_actions.h"

#include <algorithm>

#include "app/session.h"
#include "store/gbk_text.h"

namespace vireo {

// ---------------------------------------------------------------- history and favourites

void ListActions::PlaceHistory(std::size_t index) {
    Library& lib = s_.library_;
    // A click beyond the list is ignored. The entry is selected before placing, so the list shows
    // it as selected.
    if (index >= lib.History().Count()) return;
    lib.SelectHistory(std::ptrdiff_t(index));
    // The record is held as a copy, so what gets placed does not depend on the list staying
    // unchanged while PlaceRecord runs.
    const CaptureRecord rec = lib.History().At(index);
    s_.PlaceRecord(SourceMode::History, rec);
}

void ListActions::PlaceFavourite(std::size_t index) {
    Library& lib = s_.library_;
    if (index >= lib.Favourites().Count()) return;
    lib.SelectFavourite(std::ptrdiff_t(index));
    const CaptureRecord rec = lib.Favourites().At(index);
    s_.PlaceRecord(SourceMode::Favourites, rec);
}

void ListActions::SelectHistory(std::ptrdiff_t index) { s_.library_.SelectHistory(index); }

void ListActions::SelectFavourite(std::ptrdiff_t index) { s_.library_.SelectFavourite(index); }

void ListActions::ClearHistory() {
    s_.library_.ClearHistory();
    s_.Notify(change::kHistory);
}

bool ListActions::DeleteFavourite(std::ptrdiff_t index) {
    if (!s_.library_.DeleteFavourite(index)) return false;
    s_.Notify(change::kFavourites);
    return true;
}

bool ListActions::RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name) {
    if (!s_.library_.RenameFavourite(index, utf8Name)) return false;
    s_.Notify(change::kFavourites);
    return true;
}

void ListActions::ClearFavourites() {
    s_.library_.ClearFavourites();
    s_.Notify(change::kFavourites);
}

std::size_t ListActions::AppendFavourites(std::span<const CaptureRecord> records, std::size_t limit) {
    const std::size_t have = s_.library_.Favourites().Count();
    // Room is what is left under the limit; a list already over the limit gives 0 rather than
    // wrapping around. With 95 kept, a limit of 100 and 8 records, 5 are appended and 3 are left
    // out.
    const std::size_t room = have < limit ? limit - have : 0;
    const std::size_t n = std::min(room, records.size());
    for (std::size_t i = 0; i < n; ++i) s_.library_.AppendFavourite(records[i]);
    // Nothing is notified when nothing went in; otherwise the favourites list is also brought
    // forward.
    if (n) s_.Notify(change::kFavourites | change::kShowFavourites);
    return n;
}

bool ListActions::UndoFavouriteDelete() {
    if (!s_.library_.UndoFavouriteDelete()) return false;
    s_.Notify(change::kFavourites);
    return true;
}

FavouritesMenuState ListActions::FavouritesMenu() const { return s_.library_.FavouritesMenu(); }

// ---------------------------------------------------------------- user schemes and the editor

void ListActions::SelectScheme(std::ptrdiff_t index) { s_.library_.SelectScheme(index); }

bool ListActions::AddScheme() {
    UserScheme s;
    // Scheme names are kept as GBK bytes, so the interface text is converted before it is stored.
    s.SetNameBytes(Utf8ToGbk(s_.texts_.Get("sNewSchemeName")));
    return AddScheme(s);
}

bool ListActions::AddScheme(const UserScheme& scheme) {
    if (!s_.library_.AddScheme(scheme)) {
        // The library refuses once kMaxUserSchemes are kept; the user is told why here.
        s_.Message(s_.texts_.Get("sTooManySchemes"));
        return false;
    }
    s_.Notify(change::kSchemes);
    return true;
}

bool ListActions::DeleteScheme(std::ptrdiff_t index) {
    if (!s_.library_.DeleteScheme(index)) return false;
    // The user-scheme box keeps the scheme it showed; when that one went, the one after it.
    const auto n = int32_t(s_.library_.Schemes().size());
    int32_t& chosen = s_.settings_.decode.userDefDecode;
    if (chosen > index) --chosen;
    if (chosen >= n) chosen = n - 1;
    // The decode options get the same index, and kSettings is notified because the stored setting
    // changed.
    s_.Options().userIndex = chosen;
    s_.Notify(change::kSchemes | change::kSettings);
    return true;
}

void ListActions::SetSchemeEnabled(std::size_t index, bool enabled) { s_.library_.SetSchemeEnabled(index, enabled); }

void ListActions::SetAllSchemesEnabled(bool enabled) {
    s_.library_.SetAllSchemesEnabled(enabled);
    s_.Notify(change::kSchemes);
}

bool ListActions::SetSchemeField(SchemeField field, const std::string& utf8Text) {
    if (!s_.library_.SetSchemeField(field, utf8Text)) return false;
    // A new name shows in both scheme lists.
    if (field == SchemeField::Name) s_.Notify(change::kSchemes);
    return true;
}

bool ListActions::SetSchemeLsbFirst(bool on) { return s_.library_.SetSchemeLsbFirst(on); }

bool ListActions::SetSchemeIgnoreErrorBits(bool on) { return s_.library_.SetSchemeIgnoreErrorBits(on); }

}  // namespace vireo
