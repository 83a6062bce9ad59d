// --identify: the remotes that send a capture, as a JSON list and as a note on a table line;
// and opening the index of remote files the run uses.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "identify/remote_index.h"
#include "store/capture_record.h"

namespace vireo::cli {

// [{"maker": ..., "model": ..., "button": ..., "score": ...}, ...], best first, at most five.
std::string RemotesJson(const RemoteIndex& index, const CaptureRecord& record);
// "  remote: MAKER MODEL BUTTON (SCORE)" for the best, or "" when none matches.
std::string RemotesTableText(const RemoteIndex& index, const CaptureRecord& record);

// The index of the installed databases and the given folders (cached); says on stderr what it
// holds, and when there is nothing to search that identification works without a database.
RemoteIndex OpenRemoteIndex(const std::vector<std::string>& extraFolders);

}  // namespace vireo::cli
