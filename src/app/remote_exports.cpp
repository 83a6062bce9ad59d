/*
 * Turns stored capture records into export captures: the name is converted from GBK to UTF-8 and
 * the levels are copied up to the record's level count; a lane adds its carrier and whether a
 * protocol row matched.
 */
#include "app/remote_exports.h"

#include "interchange/ir_text.h"
#include "store/gbk_text.h"

namespace vireo {

namespace {

ExportCapture FromRecord(const CaptureRecord& record) {
    ExportCapture c;
    const std::string name = GbkToUtf8(record.NameBytes());
    if (name != "Unknow") c.name = name;  // the name every new capture gets says nothing
    const std::size_t n = record.LevelCount();
    // Only the first LevelCount entries are copied; the rest of the record's level array is not
    // part of the capture.
    c.levels.assign(record.levels.begin(), record.levels.begin() + std::ptrdiff_t(n));
    return c;
}

}  // namespace

std::vector<ExportCapture> LaneExportCaptures(const Channel& lane) {
    if (lane.capture.LevelCount() == 0) return {};
    ExportCapture c = FromRecord(lane.capture);
    c.carrierHz = CarrierHzFromKHz(lane.carrierKHz);
    // A protocol row of 0 counts as not decoded.
    c.decoded = lane.protocolRow != 0;
    return {c};
}

std::vector<ExportCapture> FavouriteExportCaptures(const RecordList& favourites) {
    std::vector<ExportCapture> out;
    for (const CaptureRecord& r : favourites.Records())
        if (r.LevelCount() != 0) out.push_back(FromRecord(r));
    return out;
}

}  // namespace vireo
