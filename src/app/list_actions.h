// The user's actions on the lists: a click that places a history or favourites entry, selecting,
// deleting (with one step of undo), renaming and clearing, and the scheme editor. Each updates
// the session's library and tells the window which list changed.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "app/library.h"

namespace vireo {

class Session;

class ListActions {
public:
    explicit ListActions(Session& session) : s_(session) {}

    // ---- history and favourites
    // A click on an entry: it is selected and its record enters with its own source mode.
    void PlaceHistory(std::size_t index);
    void PlaceFavourite(std::size_t index);
    void SelectHistory(std::ptrdiff_t index);
    void SelectFavourite(std::ptrdiff_t index);
    void ClearHistory();
    bool DeleteFavourite(std::ptrdiff_t index);
    bool RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name);
    void ClearFavourites();  // after the user confirmed; nothing is kept to undo then
    // Appends records (an imported remote) while the favourites stay within `limit`, what is read
    // back at start; returns how many were appended, the rest are left out.
    std::size_t AppendFavourites(std::span<const CaptureRecord> records, std::size_t limit = kFavouritesMaxRecords);
    bool UndoFavouriteDelete();
    FavouritesMenuState FavouritesMenu() const;

    // ---- user schemes and the editor
    void SelectScheme(std::ptrdiff_t index);
    // Appends a scheme named "未知" (sNewSchemeName) and selects it; refused with
    // sTooManySchemes when kMaxUserSchemes are kept.
    bool AddScheme();
    // Appends this scheme and selects it; refused like the above.
    bool AddScheme(const UserScheme& scheme);
    // Removes a scheme (see Library::DeleteScheme). The user-scheme selection keeps showing the
    // scheme it showed (or the one after it when that went), so no field ever edits another
    // scheme than the one it shows.
    bool DeleteScheme(std::ptrdiff_t index);
    void SetSchemeEnabled(std::size_t index, bool enabled);
    void SetAllSchemesEnabled(bool enabled);
    bool SetSchemeField(SchemeField field, const std::string& utf8Text);
    bool SetSchemeLsbFirst(bool on);
    bool SetSchemeIgnoreErrorBits(bool on);

private:
    Session& s_;
};

}  // namespace vireo
