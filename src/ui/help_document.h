// Where the help document named by HelpFile lies. The help command opens it with the desktop's
// viewer, so the name from the language file must never lead anywhere but to a regular file
// inside the program's folder: an empty name, an absolute path, a way out through ".." or a
// link pointing outside, a folder or a missing file all give nothing, and nothing is opened.
#pragma once

#include <optional>
#include <string>

namespace vireo {

// The canonical path of folder/helpFile when it is a regular file inside folder.
std::optional<std::string> ResolveHelpDocument(const std::string& folder, const std::string& helpFile);

}  // namespace vireo
