// The --container input of vireo-decode: a capture message's container as another program
// would send it to Vireo.
#pragma once

#include <string>

#include "capture_source.h"

namespace vireo::cli {

// Unpacks the container and unscrambles its payload into one new capture (as the program
// accepts it: name "Unknow", stamped now, the first 1024 levels). A payload too short to hold
// a level count gives the event "no-capture" for this source. With unpackPath set, the
// unpacked bytes are written there as well ("-": standard output). The container is read from
// the descriptor a chunk at a time, so neither it nor the unpacked bytes are held whole (except
// for an --unpack file, written at once at the end). False, with a reason, when the container is
// rejected, cannot be read to its end, or the unpacked bytes cannot be written.
bool ReadContainerInput(int fd, const std::string& source, const std::string& unpackPath, CaptureSink& sink,
                        std::string& error);

}  // namespace vireo::cli
