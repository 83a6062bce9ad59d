// The news tab shows this version's release notes, read from the program's own files: the
// help folder beside language.ini holds "news-zh-CN.txt", "news-zh-TW.txt" and "news-en.txt",
// each a plain text of sections that start with a line "Vireo <version>" underlined by "=".
#pragma once

#include <string>
#include <string_view>

namespace vireo {

// The release-notes file of a language (0 simplified Chinese, 1 traditional, 2 English).
std::string ReleaseNotesFile(int language);
// The section of `version` ("5.0"), heading included, without the sections of other versions;
// empty when the text has none.
std::string ReleaseNotesSection(std::string_view text, std::string_view version);

}  // namespace vireo
