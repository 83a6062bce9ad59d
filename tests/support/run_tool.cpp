/*
 * Runs a command-line tool through the shell with both output streams redirected into files in a
 * scratch folder, then reads them back and splits stdout into lines. ShellQuote protects the paths
 * placed on that command line.
 */
#include "support/run_tool.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/whole_file.h"

namespace vireo::test {

namespace fs = std::filesystem;

std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    // A quote inside ends the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t a = 0, b;
    // A string with no '\n' yields no lines, and so does an empty one.
    while ((b = s.find('\n', a)) != std::string::npos) {
        lines.push_back(s.substr(a, b - a));
        a = b + 1;
    }
    return lines;
}

fs::path ToolPath(const std::string& name) {
    const char* bin = std::getenv("VIREO_BIN_DIR");
    return bin ? fs::path(bin) / name : fs::path();
}

ToolRun RunTool(const fs::path& exe, const std::string& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout", err = scratch / "stderr";
    const std::string cmd =
        ShellQuote(exe.string()) + " " + args + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    r.lines = SplitLines(r.out);
    return r;
}

}  // namespace vireo::test
