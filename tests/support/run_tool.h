// Runs one of the command-line tools as a separate program and keeps what it printed and how it
// ended, for the tests of the tools as programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vireo::test {

// How a tool run ended and what it printed.
struct ToolRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out, err;
    std::vector<std::string> lines;  // the complete lines of `out`, without their '\n'
};

// `s` as one single-quoted shell word.
std::string ShellQuote(const std::string& s);

// The complete lines of `s`: text after the last '\n' is not a line.
std::vector<std::string> SplitLines(const std::string& s);

// The tool of that name in the folder VIREO_BIN_DIR names; empty when the variable is not set.
std::filesystem::path ToolPath(const std::string& name);

// Runs `exe` with `args` (a shell command-line tail: quote what needs it) through the shell,
// stdout and stderr going to the files "stdout" and "stderr" in `scratch`, read back afterwards.
ToolRun RunTool(const std::filesystem::path& exe, const std::string& args, const std::filesystem::path& scratch);

}  // namespace vireo::test
