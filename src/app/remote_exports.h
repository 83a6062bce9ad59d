// The captures of a lane or of the favourites as the tools that send signals take them (a LIRC
// configuration, Broadlink packets, IRremote / IRremoteESP8266 statements, ESPHome, Tasmota,
// irdb): the export menu's items write what this makes.
#pragma once

#include <string>
#include <vector>

#include "interchange/remote_formats.h"
#include "store/channel.h"
#include "store/record_list.h"

namespace vireo {

// The lane's capture, named after its record (UTF-8), with its measured carrier; empty when the
// lane holds nothing.
std::vector<ExportCapture> LaneExportCaptures(const Channel& lane);
// Every favourite, by its name; a favourite's carrier is left to the format's default.
std::vector<ExportCapture> FavouriteExportCaptures(const RecordList& favourites);

}  // namespace vireo
