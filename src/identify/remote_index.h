// The index of known remotes: every button of every remote file in a set of folders, ready to
// say which remotes send a capture. Buttons are matched by their codes (the coded description of
// their first frame, and the protocol row of the decoder that accepts them) and, for remotes
// known only by raw timings, by how close their levels are to the capture's.
//
// Building reads every file; the result is kept in a cache file that is used again until a file
// in one of the folders is added, removed or changed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "identify/remote_files.h"

namespace vireo {

struct RemoteMatch {
    std::string maker, model, button;
    double score = 0;  // 0..1; a code match scores above 0.9, a timing match at most 0.8
};

struct RemoteIndexStats {
    std::size_t files = 0;  // files looked at
    std::size_t skipped = 0;  // files that could not be read as a remote (counted, left out)
    std::size_t remotes = 0;
    std::size_t buttons = 0;
    bool fromCache = false;
};

// The Debian databases of remotes where they are installed: LIRC's remote configurations and
// the kernel's keymaps; $VIREO_REMOTE_DATABASES (folders separated by ':', empty: none) instead
// when it is set.
std::vector<std::filesystem::path> DefaultRemoteFolders();
// $XDG_CACHE_HOME/vireo, else ~/.cache/vireo.
std::filesystem::path DefaultRemoteCacheFolder();

class RemoteIndex {
public:
    // Reads every file under the folders (recursively; folders that do not exist are left out).
    static RemoteIndex Build(const std::vector<std::filesystem::path>& folders);
    // The cached index of these folders when it is still current, else a new one, saved to the
    // cache folder for next time (an index that cannot be saved is still returned).
    static RemoteIndex Open(const std::vector<std::filesystem::path>& folders,
                            const std::filesystem::path& cacheFolder);

    bool Empty() const { return entries_.empty(); }
    const RemoteIndexStats& Stats() const { return stats_; }

    // The remotes that send these levels, best first, at most `top` of them, each with its best
    // button.
    std::vector<RemoteMatch> Identify(std::span<const int32_t> levels, std::size_t top = 5) const;

    // Every button of one remote, in file order, to import it.
    std::vector<RemoteButton> Buttons(const std::string& maker, const std::string& model) const;

    // The cache file's bytes, and an index read back from them (nullopt when they are damaged or
    // of another version).
    std::string Serialise() const;
    static std::optional<RemoteIndex> Deserialise(std::string_view bytes);

    // A stamp of the folders' files (names, sizes, times): a cache of another stamp is stale.
    static uint64_t FolderStamp(const std::vector<std::filesystem::path>& folders);

private:
    static constexpr int kTimingFields = 8;
    struct Entry {
        uint32_t remote = 0;  // index into remotes_
        std::string button;
        uint32_t carrierHz = 0;
        uint32_t levelsAt = 0, levelCount = 0;  // into levels_
        uint64_t codedKey = 0;  // 0: no coded description
        // The coded description's symbols (header, one, zero, lead, trail): how close two
        // remotes of the same codes are, whatever their bits and toggle state.
        std::array<int32_t, kTimingFields> timing{};
        uint64_t rowKey = 0;  // 0: no protocol row decodes it
        std::string code;  // RemoteButton::code
    };
    void Add(const RemoteButton& button);
    void Finish();  // builds the lookup tables
    // Mean ratio of the shorter to the longer level over both lengths; 0 once below `atLeast`.
    double Similarity(std::span<const int32_t> a, const Entry& e, double atLeast = 0) const;
    static std::array<int32_t, kTimingFields> Timing(std::span<const int32_t> levels, uint64_t& codedKey);

    std::vector<std::pair<std::string, std::string>> remotes_;  // maker, model
    std::unordered_map<std::string, uint32_t> remoteIds_;  // while building: maker NUL model -> remote
    std::vector<Entry> entries_;
    std::vector<int32_t> levels_;
    std::unordered_multimap<uint64_t, uint32_t> byCoded_, byRow_;
    std::vector<std::vector<uint32_t>> byCount_;  // entries by level count
    std::vector<std::vector<uint32_t>> byCountRaw_;  // those without a coded description
    RemoteIndexStats stats_;
    uint64_t stamp_ = 0;
};

}  // namespace vireo
