#include "app/history_labels.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "app/library_results.h"
#include "store/record_list.h"

namespace vireo {

namespace {
// FNV-1a over the levels in use: equal captures share their reading.
uint64_t CaptureKey(const CaptureRecord& rec) {
    uint64_t h = 1469598103934665603ull;
    const std::size_t n = rec.LevelCount();
    auto mix = [&h](uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(uint32_t(n));
    for (std::size_t i = 0; i < n; ++i) mix(uint32_t(rec.levels[i]));
    return h;
}

std::string Reading(const CaptureRecord& rec) {
    const LibraryDecodes d = DecodeWithLibrary(std::span<const int32_t>(rec.levels.data(), rec.LevelCount()));
    // The protocols first: a remote's key is what a history entry is looked up by.
    if (!d.protocols.empty()) return ProtocolMatchText(d.protocols.front());
    if (!d.brands.empty()) return d.brands.front().brand;
    return {};
}

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

const std::string& HistoryLabels::Of(const CaptureRecord& rec) {
    const uint64_t key = CaptureKey(rec);
    auto it = byCapture_.find(key);
    if (it == byCapture_.end()) {
        // A long run sees many captures; the history holds at most kHistoryLimit of them.
        if (byCapture_.size() >= 8 * kHistoryLimit) byCapture_.clear();
        it = byCapture_.emplace(key, Reading(rec)).first;
    }
    return it->second;
}

std::string HistoryLabels::EntryText(std::size_t i, const CaptureRecord& rec) {
    std::string text = HistoryItemText(i, rec);
    const std::string& reading = Of(rec);
    if (!reading.empty()) text += "  " + reading;
    return text;
}

bool PassesHistoryFilter(std::string_view entryText, std::string_view filter) {
    std::string hay(entryText);
    std::transform(hay.begin(), hay.end(), hay.begin(), Lower);
    std::size_t pos = 0;
    while (pos < filter.size()) {
        const std::size_t end = std::min(filter.find(' ', pos), filter.size());
        std::string word(filter.substr(pos, end - pos));
        std::transform(word.begin(), word.end(), word.begin(), Lower);
        if (!word.empty() && hay.find(word) == std::string::npos) return false;
        pos = end + 1;
    }
    return true;
}

}  // namespace vireo
