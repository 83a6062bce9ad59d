// The window's index of known remotes: the Debian databases and the user's identify folders,
// built once in the background (never on the capture road: building reads every file, asking
// takes microseconds), built again when the folders change, and asked for the remotes that send
// a capture. The identify panel, the channel menu's "which remote…" and the import share it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "identify/remote_index.h"

namespace vireo {

enum class IdentifyState {
    NotStarted,  // nothing asked for it yet
    Building,  // "building the index…"
    Ready,  // remotes to ask
    NoDatabase,  // no folder holds a remote: "no remote database found"
};

// The identify folders kept in ir.ini: one text, folders separated by ';' (a ';' or '\' in a
// folder's name written with a '\' before it).
std::string JoinIdentifyFolders(const std::vector<std::string>& folders);
std::vector<std::string> SplitIdentifyFolders(const std::string& text);

class RemoteIdentifier {
public:
    // defaults: the Debian databases (DefaultRemoteFolders()); the cache in cacheFolder.
    RemoteIdentifier(std::vector<std::filesystem::path> defaults, std::filesystem::path cacheFolder);
    ~RemoteIdentifier();  // waits for a build under way
    RemoteIdentifier(const RemoteIdentifier&) = delete;
    RemoteIdentifier& operator=(const RemoteIdentifier&) = delete;

    // Called on the builder's thread when a build is done (the caller hands it over to its own).
    void SetOnBuilt(std::function<void()> onBuilt);
    // The user's folders besides the defaults; a different list builds the index again (in the
    // background, once it was started). Returns whether the list changed.
    bool SetUserFolders(const std::vector<std::filesystem::path>& folders);
    // Starts the first build in the background; later calls do nothing.
    void Start();
    // Builds now on the calling thread unless an index is there or a build is under way (which
    // is waited for): for a caller that needs an answer at once.
    void WaitReady();

    IdentifyState State() const;
    // The index built last (null before the first build); it stays valid while held.
    std::shared_ptr<const RemoteIndex> Index() const;
    std::vector<std::filesystem::path> Folders() const;  // defaults, then the user's

    // The best remotes for these levels; empty unless Ready.
    std::vector<RemoteMatch> Identify(std::span<const int32_t> levels, std::size_t top = 5) const;

private:
    void Run();

    const std::vector<std::filesystem::path> defaults_;
    const std::filesystem::path cacheFolder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, built_;
    std::vector<std::filesystem::path> user_;
    std::shared_ptr<const RemoteIndex> index_;
    uint64_t wanted_ = 0;  // the folder list's generation asked for
    uint64_t done_ = 0;  // the generation index_ was built from
    bool started_ = false;
    bool building_ = false;
    bool stop_ = false;
    std::function<void()> onBuilt_;
    std::thread thread_;
};

}  // namespace vireo
