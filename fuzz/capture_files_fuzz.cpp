// Capture files (.wir) and the history and favourites lists as read from disk, then shown in
// the lists and written back: a record list written and read again must give the same records.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_input.h"
#include "store/capture_file.h"
#include "store/record_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    const std::span<const uint8_t> bytes(data, size);

    const CaptureRecord file = CaptureFromFileBytes(bytes);
    VIREO_FUZZ_CHECK(file.LevelCount() <= kMaxLevels);
    (void)HistoryItemText(0, file);
    (void)TakenText(file);

    RecordList list;
    const std::size_t leftOver = list.FromBytes(bytes);
    VIREO_FUZZ_CHECK(leftOver == size % kRecordSize && list.Count() == size / kRecordSize);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        (void)HistoryItemText(i, list.At(i));
        (void)FavouriteItemText(i, list.At(i));
    }
    const std::vector<uint8_t> written = list.ToBytes();
    RecordList again;
    again.FromBytes(written);
    VIREO_FUZZ_CHECK(again.ToBytes() == written);

    // The list rules with the records read: the history keeps its limit, renames stay valid.
    RecordList history;
    for (const CaptureRecord& rec : list.Records()) AppendHistory(history, rec);
    VIREO_FUZZ_CHECK(history.Count() <= kHistoryLimit);
    if (!list.Empty()) {
        const std::string name = list.At(0).NameBytes();
        list.RenameBytes(0, name + name);
        VIREO_FUZZ_CHECK(list.At(0).name[kNameSize - 1] == '\0');
    }
    return 0;
}
