#include "ui/help_document.h"

#include <filesystem>
#include <system_error>

namespace vireo {

std::optional<std::string> ResolveHelpDocument(const std::string& folder, const std::string& helpFile) {
    namespace fs = std::filesystem;
    if (folder.empty() || helpFile.empty()) return std::nullopt;
    const fs::path name(helpFile);
    if (name.is_absolute()) return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    // Links are resolved before the check, so one that points outside is refused as well.
    const fs::path target = fs::canonical(base / name, ec);
    if (ec || !fs::is_regular_file(target, ec) || ec) return std::nullopt;
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end(); ++b, ++t)
        if (t == target.end() || *t != *b) return std::nullopt;
    return target.string();
}

}  // namespace vireo
