#include "app/library.h"

#include <utility>

#include "store/ini_file.h"

namespace vireo {

namespace {

// The selection after the record at `place` left the list: a later entry moves down with its
// record, the removed one is no longer selected.
std::ptrdiff_t AfterRemoval(std::ptrdiff_t selected, std::size_t place) {
    const auto at = std::ptrdiff_t(place);
    if (selected < at) return selected;
    return selected == at ? -1 : selected - 1;
}

}  // namespace

Library::Library(const std::string& dataDir, std::vector<UserScheme>& schemes) : schemes_(schemes) {
    for (std::size_t i = 0; i < stored_.size(); ++i) stored_[i].path = dataDir + "/" + kStoredFileNames[i];
}

// ---------------------------------------------------------------- the stored files

void Library::Load() {
    for (const LoadedFile& f : stored_) RemoveStaleTemporaries(f.path);
    // One buffer serves the three files in turn: the second list is read into the memory the
    // first one used instead of megabytes of fresh pages. Once parsed, the bytes are let go.
    LoadedFile& hist = stored_[std::size_t(StoredKind::History)];
    hist = LoadStoredFile(hist.path, kHistoryMaxBytes, kRecordSize);
    history_.FromBytes(hist.bytes);

    LoadedFile& lib = stored_[std::size_t(StoredKind::Favourites)];
    lib = LoadStoredFile(lib.path, kFavouritesMaxBytes, kRecordSize, std::move(hist.bytes));
    favourites_.FromBytes(lib.bytes);

    LoadedFile& user = stored_[std::size_t(StoredKind::UserSchemes)];
    user = LoadStoredFile(user.path, kUserSchemesMaxBytes, kUserSchemeSize, std::move(lib.bytes));
    schemes_ = ParseUserSchemes(user.bytes);
    std::vector<uint8_t>().swap(user.bytes);
    hist.bytes.clear();
    lib.bytes.clear();

    selectedHistory_ = selectedFavourite_ = selectedScheme_ = -1;
    deletedFavourite_.reset();
}

std::string Library::LoadSettingsText() {
    LoadedFile& f = stored_[std::size_t(StoredKind::Settings)];
    f = LoadStoredFile(f.path, kIniMaxBytes);
    std::string text(f.bytes.begin(), f.bytes.end());
    f.bytes.clear();
    return text;
}

void Library::SetSettingsBaseline(const std::string& text) {
    LoadedFile& f = stored_[std::size_t(StoredKind::Settings)];
    f.startHash = ContentHash(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    f.startSize = text.size();
}

std::vector<std::string> Library::Refusals(const UiTextStore& texts) const {
    std::vector<std::string> lines;
    for (const LoadedFile& f : stored_)
        if (f.outcome == LoadOutcome::Refused) lines.push_back(FillIn(texts.Get("sFileNotRead"), {f.path, f.reason}));
    return lines;
}

std::string Library::Save(const std::string& iniText, std::time_t now, const UiTextStore& texts) {
    const std::vector<uint8_t> contents[4] = {history_.ToBytes(), favourites_.ToBytes(), SerializeUserSchemes(schemes_),
                                              std::vector<uint8_t>(iniText.begin(), iniText.end())};
    // Settings first, then the lists; every file is attempted whatever happened to the others,
    // and the user hears about all of them at once.
    std::string report;
    auto note = [&report](const std::string& line) {
        if (!report.empty()) report += "\n";
        report += line;
    };
    for (StoredKind kind :
         {StoredKind::Settings, StoredKind::History, StoredKind::Favourites, StoredKind::UserSchemes}) {
        LoadedFile& f = stored_[std::size_t(kind)];
        const SaveOutcome out = SaveStoredFile(f, contents[std::size_t(kind)], now);
        if (!out.ok)
            note(FillIn(texts.Get("sCannotWriteFile"), {f.path, out.error}));
        else if (out.where == SaveWhere::BesideUnread)
            note(FillIn(texts.Get("sSavedBesideUnread"), {f.path, out.writtenPath}));
        else if (out.where == SaveWhere::BesideChanged)
            note(FillIn(texts.Get("sSavedBesideChanged"), {f.path, out.writtenPath}));
    }
    return report;
}

// ---------------------------------------------------------------- history and favourites

void Library::SelectHistory(std::ptrdiff_t index) {
    selectedHistory_ = index >= 0 && std::size_t(index) < history_.Count() ? index : -1;
}

void Library::SelectFavourite(std::ptrdiff_t index) {
    selectedFavourite_ = index >= 0 && std::size_t(index) < favourites_.Count() ? index : -1;
}

void Library::AppendHistory(const CaptureRecord& record) {
    const std::size_t before = history_.Count();
    vireo::AppendHistory(history_, record);
    // A full history dropped its oldest record to make room: every entry moved down by one.
    if (history_.Count() == before && before > 0) selectedHistory_ = AfterRemoval(selectedHistory_, 0);
}

void Library::ClearHistory() {
    history_.Clear();
    selectedHistory_ = -1;
}

void Library::AppendFavourite(const CaptureRecord& record) { vireo::AppendFavourite(favourites_, record); }

bool Library::DeleteFavourite(std::ptrdiff_t index) {
    if (index < 0 || std::size_t(index) >= favourites_.Count()) return false;
    deletedFavourite_ = DeletedRecord{std::size_t(index), favourites_.At(std::size_t(index))};
    favourites_.Delete(index);
    selectedFavourite_ = AfterRemoval(selectedFavourite_, std::size_t(index));
    return true;
}

bool Library::UndoFavouriteDelete() {
    if (!deletedFavourite_) return false;
    const std::size_t place = favourites_.Insert(deletedFavourite_->place, deletedFavourite_->record);
    deletedFavourite_.reset();
    selectedFavourite_ = std::ptrdiff_t(place);
    return true;
}

bool Library::RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name) {
    return favourites_.Rename(index, utf8Name);
}

void Library::ClearFavourites() {
    favourites_.Clear();
    selectedFavourite_ = -1;
    deletedFavourite_.reset();
}

FavouritesMenuState Library::FavouritesMenu() const {
    const bool selected = selectedFavourite_ >= 0;
    return {selected, selected, CanUndoFavouriteDelete()};
}

}  // namespace vireo
