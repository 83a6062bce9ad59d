#include "identify/remote_import.h"

#include <algorithm>

#include "store/gbk_text.h"

namespace vireo {

std::vector<CaptureRecord> ImportRemote(const RemoteIndex& index, const std::string& maker, const std::string& model) {
    std::vector<CaptureRecord> out;
    for (const RemoteButton& b : index.Buttons(maker, model)) {
        CaptureRecord r;
        r.origin = 1;  // as every capture the program creates
        r.SetNameBytes(Utf8ToGbk(b.button));
        const std::size_t n = std::min(b.levels.size(), kMaxLevels);
        r.count = int32_t(n);
        std::copy_n(b.levels.begin(), n, r.levels.begin());
        out.push_back(r);
    }
    return out;
}

}  // namespace vireo
