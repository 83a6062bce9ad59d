/*
 * Formats a capture's matches from the remote index, either as a JSON array or as a one-line table
 * note. It also builds the index from the default database folders plus any folders the user
 * gives. Each formatter queries the index itself, so calling both for one capture runs the search
 * twice.
 */
#include "identify_output.h"

#include <cstdio>
#include <span>

#include "json_writer.h"

namespace vireo::cli {

namespace {

std::vector<RemoteMatch> Matches(const RemoteIndex& index, const CaptureRecord& record) {
    // Only the capture's first LevelCount levels are searched, and at most five matches are asked
    // for.
    return index.Identify(std::span<const int32_t>(record.levels.data(), record.LevelCount()), 5);
}

}  // namespace

std::string RemotesJson(const RemoteIndex& index, const CaptureRecord& record) {
    std::string list = "[";
    for (const RemoteMatch& m : Matches(index, record)) {
        if (list.size() > 1) list += ", ";
        // The score is formatted with three decimals and added with AddRaw, so it lands as a JSON
        // number rather than a quoted string.
        char score[16];
        std::snprintf(score, sizeof score, "%.3f", m.score);
        list += JsonObject()
                    .Add("maker", m.maker)
                    .Add("model", m.model)
                    .Add("button", m.button)
                    .AddRaw("score", score)
                    .Str();
    }
    return list + "]";
}

std::string RemotesTableText(const RemoteIndex& index, const CaptureRecord& record) {
    const auto matches = Matches(index, record);
    // Only the best match, matches[0], is shown. An empty result gives "", so the caller can
    // append the note unconditionally.
    if (matches.empty()) return "";
    char score[16];
    std::snprintf(score, sizeof score, "%.3f", matches[0].score);
    return "  remote: " + matches[0].maker + " " + matches[0].model + " " + matches[0].button + " (" + score + ")";
}

RemoteIndex OpenRemoteIndex(const std::vector<std::string>& extraFolders) {
    std::vector<std::filesystem::path> folders = DefaultRemoteFolders();
    for (const std::string& f : extraFolders) {
        std::error_code ec;
        // A missing folder is warned about but still added, so the folder list passed to Open is
        // the same either way.
        if (!std::filesystem::is_directory(f, ec))
            std::fprintf(stderr, "vireo-decode: --identify-db %s: no such folder\n", f.c_str());
        folders.emplace_back(f);
    }
    RemoteIndex index = RemoteIndex::Open(folders, DefaultRemoteCacheFolder());
    const RemoteIndexStats& s = index.Stats();
    // An empty index is still returned and the run goes on; identification then simply finds no
    // remotes.
    if (index.Empty())
        std::fprintf(stderr,
                     "vireo-decode: no remote database: install lirc-compat-remotes or ir-keytable, or give "
                     "--identify-db DIR; captures are decoded without naming remotes\n");
    else
        std::fprintf(stderr, "vireo-decode: remote index: %zu remotes, %zu buttons from %zu files (%zu skipped)%s\n",
                     s.remotes, s.buttons, s.files, s.skipped, s.fromCache ? ", cached" : "");
    return index;
}

}  // namespace vireo::cli
