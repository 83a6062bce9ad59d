// "Import this remote": every button of a remote of the index as a capture record, named by the
// button, ready to be added to the favourites or written as capture files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "identify/remote_index.h"
#include "store/capture_record.h"

namespace vireo {

// The remote's buttons in file order; a button name is kept as GBK bytes (cut to the record's
// name field), levels beyond a record's 1024 are left out. Empty when the index has no such remote.
std::vector<CaptureRecord> ImportRemote(const RemoteIndex& index, const std::string& maker, const std::string& model);

// Why a button did not become a record.
enum class ImportRefusal {
    TooLong,  // more levels than a capture record holds (1024)
    NoLevels,  // nothing to send
};

struct RemoteImport {
    std::vector<CaptureRecord> records;  // in file order
    std::vector<std::string> names;  // each record's button name whole (UTF-8), e.g. for a file name
    std::size_t generated = 0;  // of them, generated through the protocol library
    std::size_t namesCut = 0;  // names longer than a record's name field, cut
    struct Refused {
        std::string button;
        ImportRefusal why;
    };
    std::vector<Refused> refused;
};

// The import the window offers: a button the file gives as a protocol's code is generated
// through the protocol library (one frame, no repeats); LIRC's own timings and raw signals keep
// the levels the file gives. A button a record cannot hold is refused, not cut.
RemoteImport ImportRemoteButtons(const RemoteIndex& index, const std::string& maker, const std::string& model);

}  // namespace vireo
