#include "support/run_tool.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vireo::test {

namespace fs = std::filesystem;

std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t a = 0, b;
    while ((b = s.find('\n', a)) != std::string::npos) {
        lines.push_back(s.substr(a, b - a));
        a = b + 1;
    }
    return lines;
}

fs::path WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

fs::path WriteWholeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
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
    r.out = ReadWholeFile(out);
    r.err = ReadWholeFile(err);
    r.lines = SplitLines(r.out);
    return r;
}

}  // namespace vireo::test
