/*
 * Builds, caches and queries the index of remote buttons. Build walks every regular file under the
 * folders in a fixed order and reads each through ReadRemoteFile. Add packs each button's levels
 * into one shared vector, and Build then gives each entry a coded key, a timing array and a
 * decoder row key. Finish fills the lookup tables from the entries, whether they were just built
 * or read back by Deserialise. Open hashes the folders' file names, sizes and times into a stamp
 * and reuses a cache file carrying the same stamp; otherwise it builds the index and writes a new
 * cache. Identify scores entries by coded key, by row key and by level-by-level closeness, then
 * keeps the best button of each remote.
 */
#include "identify/remote_index.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include <unistd.h>

#include "decode/decode_driver.h"
#include "decode/decode_workspace.h"
#include "interchange/coded_signal.h"

namespace vireo {

namespace fs = std::filesystem;

namespace {

// Changes whenever what the index holds for a file changes, so an older cache is built again.
constexpr char kCacheMagic[] = "vireo-remote-index 7\n";
// Levels whose counts differ by more than this are no timing match.
constexpr int kCountSlack = 2;
// How close (mean ratio of the shorter to the longer level) a timing match must be.
constexpr double kTimingMatchMin = 0.85;

// Every key in the index goes through this mix: the cache stamp, the cache file name and both
// match keys. Changing it therefore leaves existing cache files unmatched, and they are built
// again.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

// The length is mixed in after the bytes, so mixing "ab" then "c" gives a different hash from "a"
// then "bc".
uint64_t MixText(uint64_t h, std::string_view s) {
    for (char c : s) h = Mix(h, uint8_t(c));
    return Mix(h, s.size());
}

// Returns 0 for no description; the final `| 1` makes every real key odd, so it can never be the 0
// that Entry and Identify read as "none".
uint64_t CodedKey(const std::optional<CodedSignal>& c) {
    if (!c) return 0;
    // The toggle bit changes from press to press: the same button either way.
    uint64_t h = Mix(Mix(Mix(1, uint64_t(c->kind)), uint64_t(c->bits)), c->value & ~c->toggleMask);
    for (uint8_t b : c->longBits) h = Mix(h, b);
    return h | 1;
}

// Decodes with the standard rows as a new capture is decoded: every row in turn.
class RowDecoder {
public:
    // Runs the same decoder as a fresh capture, on at most kMaxLevels levels. A protocolRow of 0
    // means no row accepted the levels, which gives key 0. Otherwise the row, custom code and key
    // code are mixed, seeded with 2.
    uint64_t Key(std::span<const int32_t> levels) {
        Channel ch;
        const std::size_t n = std::min(levels.size(), kMaxLevels);
        ch.capture.count = int32_t(n);
        std::copy_n(levels.begin(), n, ch.capture.levels.begin());
        DecodeChannel(state_, workspace_, ch, "", nullptr);
        if (ch.protocolRow == 0) return 0;
        return Mix(Mix(Mix(2, uint64_t(ch.protocolRow)), uint64_t(uint32_t(ch.customCode))),
                   uint64_t(uint32_t(ch.keyCode))) |
               1;
    }

private:
    // Both are changed by each decode, which is why Identify, a const method, keeps its own
    // thread_local decoder.
    DecodeState state_;
    DecodeWorkspace workspace_;
};

// Little-endian fields of the cache file.
void Put32(std::string& out, uint32_t v) {
    // Lowest byte first; Reader::U32 reads the same order back.
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
void Put64(std::string& out, uint64_t v) {
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}
// Levels take one to five bytes each, seven bits a byte, lowest first: most fit two.
void PutVar(std::string& out, uint32_t v) {
    while (v >= 0x80) {
        out += char((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += char(v);
}
// A 32-bit length and then the raw bytes, with no terminator.
void PutText(std::string& out, std::string_view s) {
    Put32(out, uint32_t(s.size()));
    out += s;
}

// A cursor over the cache bytes. Each getter returns false rather than read past the end, and
// Deserialise then drops the whole cache.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool U32(uint32_t& v) {
        // at_ never passes the end, so the subtraction cannot wrap.
        if (b_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t lo, hi;
        if (!U32(lo) || !U32(hi)) return false;
        v = uint64_t(hi) << 32 | lo;
        return true;
    }
    // Reads at most five bytes (shifts 0 to 28); a fifth byte that still has its continuation bit
    // set fails.
    bool Var(uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ == b_.size()) return false;
            const uint8_t byte = uint8_t(b_[at_++]);
            v |= uint32_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool Text(std::string& s) {
        uint32_t n;
        if (!U32(n) || b_.size() - at_ < n) return false;
        s.assign(b_.substr(at_, n));
        at_ += n;
        return true;
    }
    // Deserialise requires every byte to be consumed, so trailing bytes also reject a cache.
    bool Done() const { return at_ == b_.size(); }

private:
    std::string_view b_;
    std::size_t at_ = 0;
};

// The error_code overload makes a missing or unreadable folder a skip, not an exception.
std::vector<fs::path> ExistingFolders(const std::vector<fs::path>& folders) {
    std::vector<fs::path> out;
    for (const fs::path& f : folders) {
        std::error_code ec;
        if (fs::is_directory(f, ec)) out.push_back(f);
    }
    return out;
}

// Every regular file under the folders, in a stable order.
std::vector<fs::path> FilesUnder(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : ExistingFolders(folders)) {
        std::error_code ec;
        std::vector<fs::path> here;
        // increment(ec) ends the walk of this folder at its first error, keeping the files found
        // so far.
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            std::error_code fe;
            if (it->is_regular_file(fe)) here.push_back(it->path());
        }
        // Sorted within each folder, with the folders in the given order. This order fixes entry
        // indexes, which break score ties in Identify, and it also fixes the stamp.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

// Slots that are zero on both sides are skipped, and a slot that is zero on only one side counts
// with ratio 0. Example: two slots compared, 560/600 and 1690/1690, give about 0.967. It returns
// 1.0 when every slot is empty.
double TimingCloseness(const std::array<int32_t, 8>& a, const std::array<int32_t, 8>& b) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0 && b[i] == 0) continue;
        ++n;
        if (a[i] > 0 && b[i] > 0) sum += double(std::min(a[i], b[i])) / double(std::max(a[i], b[i]));
    }
    return n ? sum / n : 1.0;
}

}  // namespace

// The field order must match Entry::timing, which Serialise writes as it stands. No description
// gives all zeros and codedKey 0.
std::array<int32_t, 8> RemoteIndex::Timing(std::span<const int32_t> levels, uint64_t& codedKey) {
    const auto c = DescribeCoded(levels);
    codedKey = CodedKey(c);
    if (!c) return {};
    return {c->header.pulse, c->header.space, c->one.pulse, c->one.space,
            c->zero.pulse,   c->zero.space,   c->plead,     c->ptrail};
}

// An empty piece is skipped: "a::b" gives a and b. A set but empty variable gives no folders at
// all.
std::vector<fs::path> DefaultRemoteFolders() {
    // A system that keeps its databases elsewhere (or a test that wants none) names them.
    if (const char* env = std::getenv("VIREO_REMOTE_DATABASES")) {
        std::vector<fs::path> out;
        std::string_view list(env);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (colon != 0) out.emplace_back(list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        return out;
    }
    return {"/usr/share/lirc/remotes", "/lib/udev/rc_keymaps"};
}

fs::path DefaultRemoteCacheFolder() {
    // Empty variables count as unset; the temporary folder is the last resort.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "vireo";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache" / "vireo";
    return fs::temp_directory_path() / "vireo-cache";
}

// kCacheMagic is mixed in first, so a new cache format also makes every old stamp differ.
uint64_t RemoteIndex::FolderStamp(const std::vector<fs::path>& folders) {
    uint64_t h = MixText(3, kCacheMagic);
    for (const fs::path& folder : folders) h = MixText(h, fs::absolute(folder).string());
    for (const fs::path& file : FilesUnder(folders)) {
        std::error_code ec;
        h = MixText(h, file.string());
        h = Mix(h, uint64_t(fs::file_size(file, ec)));
        h = Mix(h, uint64_t(fs::last_write_time(file, ec).time_since_epoch().count()));
    }
    return h;
}

// Buttons with no levels are dropped here.
void RemoteIndex::Add(const RemoteButton& b) {
    if (b.levels.empty()) return;
    // Files that name the same remote (a keymap in two folders, a remote split over files) make
    // one remote.
    const std::string id = b.maker + '\0' + b.model;
    // The NUL separator keeps maker "ab" with model "c" apart from maker "a" with model "bc". A
    // name seen before returns its existing remote number.
    auto [it, added] = remoteIds_.emplace(id, uint32_t(remotes_.size()));
    if (added) remotes_.emplace_back(b.maker, b.model);
    const uint32_t remote = it->second;
    Entry e;
    e.remote = remote;
    e.button = b.button;
    e.carrierHz = b.carrierHz;
    e.code = b.code;
    // The entry holds only a slice of levels_, at levelsAt and levelCount long.
    e.levelsAt = uint32_t(levels_.size());
    e.levelCount = uint32_t(b.levels.size());
    levels_.insert(levels_.end(), b.levels.begin(), b.levels.end());
    entries_.push_back(std::move(e));
}

// Rebuilds every table from entries_ alone, so it serves both Build and Deserialise. Counts are
// clamped into the bucket at kMaxLevels. A remote counts only if some entry refers to it.
void RemoteIndex::Finish() {
    byCoded_.clear();
    byRow_.clear();
    byCount_.assign(kMaxLevels + 1, {});
    // Holds only the entries without a coded key, which are the only ones a coded capture still
    // needs to compare by timing.
    byCountRaw_.assign(kMaxLevels + 1, {});
    byCoded_.reserve(entries_.size());
    byRow_.reserve(entries_.size());
    std::vector<bool> used(remotes_.size(), false);
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.codedKey) byCoded_.emplace(e.codedKey, i);
        if (e.rowKey) byRow_.emplace(e.rowKey, i);
        byCount_[std::min<std::size_t>(e.levelCount, kMaxLevels)].push_back(i);
        if (!e.codedKey) byCountRaw_[std::min<std::size_t>(e.levelCount, kMaxLevels)].push_back(i);
        used[e.remote] = true;
    }
    stats_.remotes = std::size_t(std::count(used.begin(), used.end(), true));
    stats_.buttons = entries_.size();
}

RemoteIndex RemoteIndex::Build(const std::vector<fs::path>& folders) {
    RemoteIndex index;
    RowDecoder decoder;
    for (const fs::path& file : FilesUnder(folders)) {
        ++index.stats_.files;
        const RemoteFileRead read = ReadRemoteFile(file);
        if (!read.readable) {
            ++index.stats_.skipped;
            continue;
        }
        for (const RemoteButton& b : read.buttons) {
            index.Add(b);
            Entry& e = index.entries_.back();
            // The span is taken after Add, because Add's insert may move levels_.
            const std::span<const int32_t> levels(index.levels_.data() + e.levelsAt, e.levelCount);
            e.timing = Timing(levels, e.codedKey);
            e.rowKey = decoder.Key(levels);
        }
    }
    index.Finish();
    return index;
}

RemoteIndex RemoteIndex::Open(const std::vector<fs::path>& folders, const fs::path& cacheFolder) {
    const uint64_t stamp = FolderStamp(folders);
    // The file name depends only on the absolute folder paths, seeded with 5. The same folders
    // therefore always use one cache file, and a stale one is overwritten.
    uint64_t names = 5;
    for (const fs::path& f : folders) names = MixText(names, fs::absolute(f).string());
    char leaf[40];
    // "remote-index-" (13 characters) plus 16 hex digits plus ".bin" is 33 characters with the
    // NUL, which fits in 40.
    std::snprintf(leaf, sizeof leaf, "remote-index-%016llx.bin", static_cast<unsigned long long>(names));
    const fs::path cache = cacheFolder / leaf;
    {
        std::ifstream in(cache, std::ios::binary);
        if (in) {
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Bytes that are damaged or in another format yield nullopt and fall through to a
            // rebuild.
            if (auto cached = Deserialise(bytes); cached && cached->stamp_ == stamp) {
                cached->stats_.fromCache = true;
                return std::move(*cached);
            }
        }
    }
    RemoteIndex index = Build(folders);
    index.stamp_ = stamp;
    std::error_code ec;
    fs::create_directories(cacheFolder, ec);
    // The cache is written to a per-process name and then renamed, so concurrent processes don't
    // write one temp file and a reader never opens half a cache.
    const fs::path temp = cache.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = index.Serialise();
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        // A failed write still returns the built index, just unsaved.
        if (!out) {
            fs::remove(temp, ec);
            return index;
        }
    }
    fs::rename(temp, cache, ec);
    if (ec) fs::remove(temp, ec);
    return index;
}

// The layout is the magic, the stamp, the file and skip counts, the remotes as maker/model pairs,
// then each entry's fields in this order. Deserialise reads the same order, so changing it needs a
// new kCacheMagic. Remote and button counts are not stored, since Finish recounts them.
std::string RemoteIndex::Serialise() const {
    std::string out = kCacheMagic;
    Put64(out, stamp_);
    Put64(out, stats_.files);
    Put64(out, stats_.skipped);
    Put32(out, uint32_t(remotes_.size()));
    for (const auto& [maker, model] : remotes_) {
        PutText(out, maker);
        PutText(out, model);
    }
    Put32(out, uint32_t(entries_.size()));
    for (const Entry& e : entries_) {
        Put32(out, e.remote);
        PutText(out, e.button);
        Put32(out, e.carrierHz);
        Put32(out, e.levelCount);
        for (uint32_t i = 0; i < e.levelCount; ++i) PutVar(out, uint32_t(levels_[e.levelsAt + i]));
        Put64(out, e.codedKey);
        for (int32_t t : e.timing) Put32(out, uint32_t(t));
        Put64(out, e.rowKey);
        PutText(out, e.code);
    }
    return out;
}

std::optional<RemoteIndex> RemoteIndex::Deserialise(std::string_view bytes) {
    const std::size_t magic = std::strlen(kCacheMagic);
    if (bytes.substr(0, magic) != kCacheMagic) return std::nullopt;
    Reader r(bytes.substr(magic));
    RemoteIndex index;
    uint64_t files, skipped;
    uint32_t remotes, entries;
    if (!r.U64(index.stamp_) || !r.U64(files) || !r.U64(skipped) || !r.U32(remotes)) return std::nullopt;
    index.stats_.files = files;
    index.stats_.skipped = skipped;
    for (uint32_t i = 0; i < remotes; ++i) {
        std::string maker, model;
        if (!r.Text(maker) || !r.Text(model)) return std::nullopt;
        index.remotes_.emplace_back(std::move(maker), std::move(model));
    }
    // Every entry takes at least one byte, so a larger count cannot be real; checking this first
    // keeps reserve from being asked for a huge amount.
    if (!r.U32(entries) || entries > bytes.size()) return std::nullopt;  // each takes bytes
    index.entries_.reserve(entries);
    index.levels_.reserve(bytes.size() / 2);
    for (uint32_t i = 0; i < entries; ++i) {
        Entry e;
        // These bounds let later code index remotes_[e.remote] and the count buckets without
        // further checks.
        if (!r.U32(e.remote) || e.remote >= remotes || !r.Text(e.button) || !r.U32(e.carrierHz) ||
            !r.U32(e.levelCount) || e.levelCount == 0 || e.levelCount > kMaxLevels)
            return std::nullopt;
        e.levelsAt = uint32_t(index.levels_.size());
        for (uint32_t k = 0; k < e.levelCount; ++k) {
            uint32_t v;
            // Only levels from 1 to INT32_MAX are accepted.
            if (!r.Var(v) || v == 0 || v > uint32_t(INT32_MAX)) return std::nullopt;
            index.levels_.push_back(int32_t(v));
        }
        if (!r.U64(e.codedKey)) return std::nullopt;
        for (int32_t& t : e.timing) {
            uint32_t v;
            if (!r.U32(v)) return std::nullopt;
            t = int32_t(v);
        }
        if (!r.U64(e.rowKey) || !r.Text(e.code)) return std::nullopt;
        index.entries_.push_back(std::move(e));
    }
    if (!r.Done()) return std::nullopt;
    index.Finish();
    return index;
}

// The loss starts at the length difference, and each compared pair adds 1 minus the ratio of its
// shorter to its longer level. Example: {500,1000} against {500,800,600} has whole 3 and starting
// loss 1, plus 0 and 0.2, so 1.2 and a score of 0.6. With atLeast 0.85 the maxLoss is 0.45, the
// loop never runs, and the result is 0.
double RemoteIndex::Similarity(std::span<const int32_t> a, const Entry& e, double atLeast) const {
    const int32_t* b = levels_.data() + e.levelsAt;
    const std::size_t n = std::min<std::size_t>(a.size(), e.levelCount);
    const double whole = double(std::max<std::size_t>(a.size(), e.levelCount));
    if (n == 0) return 0;
    // Stops as soon as the levels compared so far have lost more than `atLeast` allows.
    const double maxLoss = (1.0 - atLeast) * whole;
    double loss = whole - double(n);
    for (std::size_t i = 0; i < n && loss <= maxLoss; ++i) {
        // Levels below 1 are read as 1, so a ratio never divides by zero.
        const double x = std::max(1, a[i]), y = std::max(1, b[i]);
        loss += 1.0 - std::min(x, y) / std::max(x, y);
    }
    return loss > maxLoss ? 0 : 1.0 - loss / whole;
}

// The score bands are: a coded match 0.9 to 0.99, a row-only match 0.88 to 0.97, and a timing
// match 0.68 to 0.8.
std::vector<RemoteMatch> RemoteIndex::Identify(std::span<const int32_t> levels, std::size_t top) const {
    if (entries_.empty() || levels.empty()) return {};
    std::unordered_map<uint32_t, double> score;  // entry -> its best score
    // The first offer creates a 0 score; later offers keep the highest.
    const auto offer = [&](uint32_t entry, double s) {
        double& best = score[entry];
        best = std::max(best, s);
    };
    // By codes: the same coded frame, the same row and codes; timing closeness orders equals.
    uint64_t coded = 0;
    const auto timing = Timing(levels, coded);
    if (coded) {
        auto [lo, hi] = byCoded_.equal_range(coded);
        for (auto it = lo; it != hi; ++it)
            offer(it->second, 0.9 + 0.09 * TimingCloseness(timing, entries_[it->second].timing));
    }
    thread_local RowDecoder decoder;
    if (const uint64_t row = decoder.Key(levels)) {
        auto [lo, hi] = byRow_.equal_range(row);
        for (auto it = lo; it != hi; ++it) {
            // An entry already matched by coded key gains 0.01, capped at 1, instead of being
            // scored again.
            if (const auto found = score.find(it->second); found != score.end())
                found->second = std::min(1.0, found->second + 0.01);  // both kinds of code agree
            else
                offer(it->second, 0.88 + 0.09 * Similarity(levels, entries_[it->second]));
        }
    }
    // By timings: buttons of about as many levels whose levels are close.
    // A capture with a coded description has met every coded button above, so only buttons
    // without one (raw codes of no known shape) are left to compare.
    const auto& pool = coded ? byCountRaw_ : byCount_;
    const int n = int(std::min(levels.size(), kMaxLevels));
    // Counts within two of the capture's own count, clamped to 1 and kMaxLevels; a 10-level
    // capture looks at buckets 8 to 12.
    for (int count = std::max(1, n - kCountSlack); count <= std::min<int>(int(kMaxLevels), n + kCountSlack); ++count) {
        for (uint32_t i : pool[count]) {
            const Entry& e = entries_[i];
            const int32_t first = levels_[e.levelsAt];
            // A cheap filter on the first level: 9000 against 8000 differs by 1000, within 9000/4,
            // so it passes.
            if (std::abs(first - levels[0]) > std::max(first, levels[0]) / 4) continue;
            const double s = Similarity(levels, e, kTimingMatchMin);
            if (s >= kTimingMatchMin) offer(i, 0.8 * s);
        }
    }
    // The best button of each remote, best remotes first.
    std::unordered_map<uint32_t, std::pair<double, uint32_t>> perRemote;
    for (const auto& [entry, s] : score) {
        auto& best = perRemote[entries_[entry].remote];
        // On equal scores the lower entry index, meaning the earlier file, wins.
        if (s > best.first || (s == best.first && entry < best.second)) best = {s, entry};
    }
    std::vector<std::pair<double, uint32_t>> ranked;
    for (const auto& [remote, best] : perRemote) ranked.push_back(best);
    // The entry index breaks ties, so the order does not depend on the unordered maps.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<RemoteMatch> out;
    for (std::size_t i = 0; i < ranked.size() && out.size() < top; ++i) {
        const Entry& e = entries_[ranked[i].second];
        out.push_back({remotes_[e.remote].first, remotes_[e.remote].second, e.button, ranked[i].first});
    }
    return out;
}

// A linear scan in entry order, which is file order. An unknown remote gives an empty list. The
// code field goes along for ImportRemoteButtons.
std::vector<RemoteButton> RemoteIndex::Buttons(const std::string& maker, const std::string& model) const {
    std::vector<RemoteButton> out;
    for (const Entry& e : entries_) {
        const auto& r = remotes_[e.remote];
        if (r.first != maker || r.second != model) continue;
        out.push_back({r.first, r.second, e.button, e.carrierHz,
                       std::vector<int32_t>(levels_.begin() + e.levelsAt, levels_.begin() + e.levelsAt + e.levelCount),
                       e.code});
    }
    return out;
}

}  // namespace vireo
