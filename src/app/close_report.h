// What the close had to report (a file that could not be written, content saved beside a kept
// file) is never shown in a box at close: the close may come from a logout or a signal, with no
// one to click. It is appended to the log "vireo.log" in the data folder and kept as the
// pending report "close-report", which the next start shows and removes.
#pragma once

#include <ctime>
#include <string>

namespace vireo {

inline constexpr const char* kLogFileName = "vireo.log";
inline constexpr const char* kCloseReportFileName = "close-report";

// Appends the report to the log and sets it as the pending report (after one still pending
// from an earlier close that was never shown). Nothing happens for an empty report. False
// when neither could be written.
bool RecordCloseReport(const std::string& dataDir, const std::string& report, std::time_t now);

// The pending report (empty when there is none), removed as it is taken.
std::string TakeCloseReport(const std::string& dataDir);

}  // namespace vireo
