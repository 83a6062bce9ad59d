#include "app/language_folder.h"

#include <sys/stat.h>

#include "ui/language_file.h"

namespace vireo {

std::string LanguageFolder(const std::string& dataDir, const std::string& exeDir) {
    const std::string candidates[] = {dataDir, exeDir, exeDir.empty() ? std::string() : exeDir + "/../share/vireo"};
    for (const std::string& folder : candidates) {
        if (folder.empty()) continue;
        struct stat st {};
        // Anything by that name counts (the loader then says why it cannot use it).
        if (::stat((folder + "/" + std::string(kLanguageFileName)).c_str(), &st) == 0) return folder;
    }
    return dataDir;
}

}  // namespace vireo
