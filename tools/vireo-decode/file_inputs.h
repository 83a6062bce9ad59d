// The file inputs of vireo-decode besides the sampler stream: text files of level lists,
// capture files (.wir) and record lists ("history", "lib").
#pragma once

#include <string>
#include <string_view>

#include "capture_source.h"

namespace vireo::cli {

// One capture per line: integers in microseconds separated by blanks or commas, first level a
// burst; blank lines and lines starting with '#' are skipped; a line of more than 1024 values
// keeps its first 1024. A line that is not such a list is reported on stderr as
// "FILE:LINE: ..." and skipped. Returns the number of malformed lines.
int ReadTextCaptures(std::string_view bytes, const std::string& source, CaptureSink& sink);

// A capture file: a 5-byte header (not checked) and one record; a short file fills what it
// covers. Returns false (with a reason) when the file holds no record at all.
bool ReadCaptureFileInput(std::string_view bytes, const std::string& source, CaptureSink& sink, std::string& error);

// A record list: back-to-back 4412-byte records. Trailing bytes that make no whole record are
// reported on stderr and ignored, as the program ignores them.
void ReadRecordListInput(std::string_view bytes, const std::string& source, CaptureSink& sink);

}  // namespace vireo::cli
