/*
 * Keeps an index of remotes that one background thread builds and rebuilds whenever the wanted
 * folder generation moves ahead of the one last built. SetUserFolders bumps wanted_ and wakes the
 * builder. Run builds outside the lock, then publishes the index with done_ set to the generation
 * it started from, calls onBuilt_ and wakes WaitReady. Readers copy the shared pointer under the
 * lock, so a held index stays alive across rebuilds.
 */
#include "app/remote_identifier.h"

#include <algorithm>

namespace vireo {

namespace fs = std::filesystem;

std::string JoinIdentifyFolders(const std::vector<std::string>& folders) {
    std::string out;
    for (const std::string& f : folders) {
        if (f.empty()) continue;
        if (!out.empty()) out += ';';
        for (char c : f) {
            // Escaping lets Split recover names that hold these characters: a folder a;b is
            // written a\;b.
            if (c == ';' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out;
}

std::vector<std::string> SplitIdentifyFolders(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash takes the next character literally; a lone backslash at the very end is kept
        // as an ordinary character.
        if (c == '\\' && i + 1 < text.size()) {
            cur += text[++i];
        } else if (c == ';') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

RemoteIdentifier::RemoteIdentifier(std::vector<fs::path> defaults, fs::path cacheFolder)
    : defaults_(std::move(defaults)), cacheFolder_(std::move(cacheFolder)) {}

RemoteIdentifier::~RemoteIdentifier() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // With onBuilt_ cleared under the lock, a build that publishes after this point calls
        // nothing.
        onBuilt_ = nullptr;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RemoteIdentifier::SetOnBuilt(std::function<void()> onBuilt) {
    std::lock_guard lock(mutex_);
    onBuilt_ = std::move(onBuilt);
}

bool RemoteIdentifier::SetUserFolders(const std::vector<fs::path>& folders) {
    {
        std::lock_guard lock(mutex_);
        if (folders == user_) return false;
        user_ = folders;
        // The new generation is what makes Run build again; a build already under way for an older
        // list finishes, leaves done_ behind wanted_, and another build follows.
        ++wanted_;
    }
    wake_.notify_all();
    return true;
}

void RemoteIdentifier::Start() {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void RemoteIdentifier::WaitReady() {
    Start();
    std::unique_lock lock(mutex_);
    // Returns once an index exists, was built from the latest folder list and no build runs, or
    // when stopping.
    built_.wait(lock, [this] { return stop_ || (index_ && done_ == wanted_ && !building_); });
}

void RemoteIdentifier::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Wakes for the first build (no index yet), for a newer folder generation, or to stop.
        wake_.wait(lock, [this] { return stop_ || !index_ || done_ != wanted_; });
        if (stop_) return;
        // Generation and folders are copied under the lock, so a change made during the unlocked
        // build starts another build rather than being lost.
        const uint64_t generation = wanted_;
        std::vector<fs::path> folders = defaults_;
        folders.insert(folders.end(), user_.begin(), user_.end());
        building_ = true;
        lock.unlock();
        auto index = std::make_shared<const RemoteIndex>(RemoteIndex::Open(folders, cacheFolder_));
        lock.lock();
        building_ = false;
        index_ = std::move(index);
        done_ = generation;
        // Told before the waiters wake: whoever waited for the build has been told of it too.
        if (std::function<void()> told = onBuilt_) {
            lock.unlock();
            told();
            lock.lock();
        }
        built_.notify_all();
    }
}

IdentifyState RemoteIdentifier::State() const {
    std::lock_guard lock(mutex_);
    if (!started_) return IdentifyState::NotStarted;
    // Building also covers a published index that is older than the folder list asked for.
    if (building_ || !index_ || done_ != wanted_) return IdentifyState::Building;
    return index_->Empty() ? IdentifyState::NoDatabase : IdentifyState::Ready;
}

std::shared_ptr<const RemoteIndex> RemoteIdentifier::Index() const {
    std::lock_guard lock(mutex_);
    return index_;
}

std::vector<fs::path> RemoteIdentifier::Folders() const {
    std::lock_guard lock(mutex_);
    std::vector<fs::path> out = defaults_;
    out.insert(out.end(), user_.begin(), user_.end());
    return out;
}

std::vector<RemoteMatch> RemoteIdentifier::Identify(std::span<const int32_t> levels, std::size_t top) const {
    const auto index = Index();
    if (!index || index->Empty()) return {};
    return index->Identify(levels, top);
}

}  // namespace vireo
