// The history and favourites on the workbench: what enters them, deleting, renaming, the one
// step of undo for a deleted favourite, and the entry each list shows selected.
#include "app/workbench.h"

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

void Workbench::SelectHistory(std::ptrdiff_t index) {
    selectedHistory_ = index >= 0 && std::size_t(index) < history_.Count() ? index : -1;
}

void Workbench::SelectFavourite(std::ptrdiff_t index) {
    selectedFavourite_ = index >= 0 && std::size_t(index) < favourites_.Count() ? index : -1;
}

void Workbench::AppendHistory(const CaptureRecord& record) {
    const std::size_t before = history_.Count();
    vireo::AppendHistory(history_, record);
    // A full history dropped its oldest record to make room: every entry moved down by one.
    if (history_.Count() == before && before > 0) selectedHistory_ = AfterRemoval(selectedHistory_, 0);
    listener_->HistoryChanged();
}

void Workbench::ClearHistory() {
    history_.Clear();
    selectedHistory_ = -1;
    listener_->HistoryChanged();
}

void Workbench::AppendFavourite(const CaptureRecord& record) {
    vireo::AppendFavourite(favourites_, record);
    listener_->FavouritesChanged();
}

bool Workbench::DeleteFavourite(std::ptrdiff_t index) {
    if (index < 0 || std::size_t(index) >= favourites_.Count()) return false;
    deletedFavourite_ = DeletedRecord{std::size_t(index), favourites_.At(std::size_t(index))};
    favourites_.Delete(index);
    selectedFavourite_ = AfterRemoval(selectedFavourite_, std::size_t(index));
    listener_->FavouritesChanged();
    return true;
}

bool Workbench::UndoFavouriteDelete() {
    if (!deletedFavourite_) return false;
    const std::size_t place = favourites_.Insert(deletedFavourite_->place, deletedFavourite_->record);
    deletedFavourite_.reset();
    selectedFavourite_ = std::ptrdiff_t(place);
    listener_->FavouritesChanged();
    return true;
}

bool Workbench::RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name) {
    if (!favourites_.Rename(index, utf8Name)) return false;
    listener_->FavouritesChanged();
    return true;
}

void Workbench::ClearFavourites() {
    favourites_.Clear();
    selectedFavourite_ = -1;
    deletedFavourite_.reset();
    listener_->FavouritesChanged();
}

}  // namespace vireo
