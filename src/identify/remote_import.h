// "Import this remote": every button of a remote of the index as a capture record, named by the
// button, ready to be added to the favourites or written as a capture file.
#pragma once

#include <string>
#include <vector>

#include "identify/remote_index.h"
#include "store/capture_record.h"

namespace vireo {

// The remote's buttons in file order; a button name is kept as GBK bytes (cut to the record's
// name field), levels beyond a record's 1024 are left out. Empty when the index has no such remote.
std::vector<CaptureRecord> ImportRemote(const RemoteIndex& index, const std::string& maker, const std::string& model);

}  // namespace vireo
