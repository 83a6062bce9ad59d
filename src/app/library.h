// What the user keeps: the history, the favourites and the user schemes, with the entry each
// list shows selected, the one step of undo for a deleted favourite and the scheme the editor's
// fields edit; and the four stored files ("history", "lib", "userdef", ir.ini) read at start and
// written at close under the stored-file rules: a file that exists but cannot be used is never
// overwritten, and nothing the user kept is lost.
//
// The schemes block is the one the decoders read (the session hands it in), so an edit counts
// from the next decode on.
#pragma once

#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "decode/user_scheme.h"
#include "store/record_list.h"
#include "store/stored_file.h"
#include "ui/ui_text.h"

namespace vireo {

// The four files, in their load order; settings last.
enum class StoredKind { History, Favourites, UserSchemes, Settings };
inline constexpr std::array<const char*, 4> kStoredFileNames{"history", "lib", "userdef", "ir.ini"};

// The fields of a user scheme the editor edits: the durations in record order, then the name
// and the split text.
enum class SchemeField {
    LeadFirst,
    LeadSecond,
    LeadTolerance,
    ZeroFirst,
    ZeroSecond,
    OneFirst,
    OneSecond,
    BitTolerance,
    Name,
    Split,
};
inline constexpr std::size_t kSchemeFieldCount = 10;

// The favourites list's menu as it must look.
struct FavouritesMenuState {
    bool renameEnabled = false;  // an entry is selected
    bool deleteEnabled = false;  // an entry is selected
    bool undoEnabled = false;  // a deleted favourite is kept
};

class Library {
public:
    // dataDir holds the four files (no trailing slash). schemes is the decoders' block; it must
    // outlive the library.
    Library(const std::string& dataDir, std::vector<UserScheme>& schemes);

    // ---- the stored files
    std::string FilePath(StoredKind kind) const { return stored_[std::size_t(kind)].path; }
    // What start-up learned about each file.
    const LoadedFile& Stored(StoredKind kind) const { return stored_[std::size_t(kind)]; }
    // Removes what a killed save left, then reads the three lists (selections and undo reset).
    void Load();
    // Reads ir.ini under the same rules; its text ("" when missing or refused).
    std::string LoadSettingsText();
    // What the close would write for ir.ini when nothing changes counts as what the run began
    // with, so an idle run leaves ir.ini alone (also one that was missing or written by another
    // program).
    void SetSettingsBaseline(const std::string& text);
    // One line per file that exists but could not be used (to tell the user at start).
    std::vector<std::string> Refusals(const UiTextStore& texts) const;
    // Writes ir.ini (iniText), then the three lists, each through a temporary file; every save
    // is attempted. Returns one message for whatever did not go where it belongs ("" when all
    // did); `now` names files saved beside unreadable ones.
    std::string Save(const std::string& iniText, std::time_t now, const UiTextStore& texts);

    // ---- history
    const RecordList& History() const { return history_; }
    // A new capture from a live source (the list keeps the last 500).
    void AppendHistory(const CaptureRecord& record);
    void ClearHistory();

    // ---- favourites
    const RecordList& Favourites() const { return favourites_; }
    void AppendFavourite(const CaptureRecord& record);
    // Deletes a favourite and keeps it, with its place, for UndoFavouriteDelete; a later
    // deletion replaces what was kept.
    bool DeleteFavourite(std::ptrdiff_t index);
    bool RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name);
    // Empties the favourites (after the user confirmed); nothing is kept to undo then.
    void ClearFavourites();
    // The last deleted favourite goes back to the place it had (or the end, when the list has
    // since become shorter) and is selected; false when nothing is kept. One step only.
    bool CanUndoFavouriteDelete() const { return deletedFavourite_.has_value(); }
    bool UndoFavouriteDelete();
    FavouritesMenuState FavouritesMenu() const;

    // ---- the entry each list shows selected (-1: none). It stays on the same record while
    // the list changes around it: it moves with the record when the history drops its oldest
    // or a favourite before it is deleted or put back, and goes when its record goes. An index
    // outside the list selects nothing.
    std::ptrdiff_t SelectedHistory() const { return selectedHistory_; }
    std::ptrdiff_t SelectedFavourite() const { return selectedFavourite_; }
    void SelectHistory(std::ptrdiff_t index);
    void SelectFavourite(std::ptrdiff_t index);

    // ---- user schemes and the editor (library_schemes.cpp). The editor's fields edit the
    // selected scheme; with none selected every edit is ignored.
    const std::vector<UserScheme>& Schemes() const { return schemes_; }
    std::ptrdiff_t SelectedScheme() const { return selectedScheme_; }
    void SelectScheme(std::ptrdiff_t index);  // -1 or an index outside the block: none
    // Appends this scheme and selects it; false (nothing added) when kMaxUserSchemes are kept.
    bool AddScheme(const UserScheme& scheme);
    // Removes a scheme; the others keep their names and check marks. The selection moves to
    // the scheme that now has the deleted one's place (or the new last one).
    bool DeleteScheme(std::ptrdiff_t index);
    void SetSchemeEnabled(std::size_t index, bool enabled);
    void SetAllSchemesEnabled(bool enabled);
    // One field of the selected scheme, as the editor's box holds it (UTF-8): a duration (a text
    // that is not a decimal number stores -1), the name (at most 47 GBK bytes) or the split text
    // (at most 99 bytes). False when no scheme is selected or the field is unknown.
    bool SetSchemeField(SchemeField field, const std::string& utf8Text);
    bool SetSchemeLsbFirst(bool on);
    bool SetSchemeIgnoreErrorBits(bool on);
    // The field count the editor shows beside a split text: (bytes + 1) / 2, the count when every
    // width has one digit.
    static int SplitFieldCount(const std::string& utf8Text);

private:
    UserScheme* Selected();

    std::array<LoadedFile, 4> stored_;
    RecordList history_;
    RecordList favourites_;
    std::vector<UserScheme>& schemes_;
    std::ptrdiff_t selectedHistory_ = -1;
    std::ptrdiff_t selectedFavourite_ = -1;
    std::ptrdiff_t selectedScheme_ = -1;
    struct DeletedRecord {
        std::size_t place;
        CaptureRecord record;
    };
    std::optional<DeletedRecord> deletedFavourite_;  // what UndoFavouriteDelete puts back
};

}  // namespace vireo
