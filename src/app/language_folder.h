// Where language.ini and the help documents are looked up: the data directory first (a
// portable copy keeps everything there), then the program's own folder, then the installed
// share directory beside it (<prefix>/share/vireo for <prefix>/bin/vireo).
#pragma once

#include <string>

namespace vireo {

// The first of dataDir, exeDir and exeDir/../share/vireo that holds a language.ini; dataDir
// when none does (the texts then stay built in).
std::string LanguageFolder(const std::string& dataDir, const std::string& exeDir);

}  // namespace vireo
