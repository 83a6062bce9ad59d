#include "store/lzhuf_encoder.h"

#include <algorithm>
#include <cstring>

#include "store/capture_record.h"
#include "store/container.h"
#include "store/lzhuf_tree.h"

namespace vireo {

namespace {

using namespace lzhuf;

class BitWriter {
public:
    // Appends the low n bits of v (n <= 32), most significant first.
    void Put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc_ = uint8_t((acc_ << 1) | ((v >> i) & 1u));
            if (++count_ == 8) {
                out_.push_back(acc_);
                acc_ = 0;
                count_ = 0;
            }
        }
    }
    std::vector<uint8_t> Finish() {
        if (count_ > 0) out_.push_back(uint8_t(acc_ << (8 - count_)));
        count_ = 0;
        acc_ = 0;
        return std::move(out_);
    }

private:
    std::vector<uint8_t> out_;
    uint8_t acc_ = 0;
    int count_ = 0;
};

class Encoder {
public:
    explicit Encoder(std::span<const uint8_t> data) {
        // The bytes as the decoder's ring sees them before the first output byte: 60 bytes that
        // are never written (we never refer to them), 4036 spaces, then the data. A match of
        // distance d at position p copies from p - d - 1.
        text_.assign(kRingSize, ' ');
        text_.insert(text_.end(), data.begin(), data.end());
        head_.assign(kHashSize, -1);
        prev_.assign(text_.size(), -1);
    }

    std::vector<uint8_t> Run() {
        const int begin = kRingSize, end = static_cast<int>(text_.size());
        // Index the spaces so runs of spaces at the start can match them.
        for (int p = kFirstUsable; p < begin; ++p) Insert(p);
        int p = begin;
        while (p < end) {
            int maxLen = std::min(kMaxMatch, end - p);
            int bestLen = 0, bestPos = -1;
            if (maxLen > kThreshold) FindMatch(p, maxLen, bestLen, bestPos);
            if (bestLen > kThreshold) {
                PutSymbol(bestLen + 253);
                PutPosition(unsigned(p - bestPos - 1));
                for (int k = 0; k < bestLen; ++k) Insert(p + k);
                p += bestLen;
            } else {
                PutSymbol(text_[p]);
                Insert(p);
                ++p;
            }
        }
        return bits_.Finish();
    }

private:
    static constexpr int kHashBits = 15;
    static constexpr int kHashSize = 1 << kHashBits;
    static constexpr int kChainLimit = 256;
    static constexpr int kFirstUsable = kRingSize - kInitialFill;  // 60

    unsigned Hash(int p) const {
        uint32_t v = uint32_t(text_[p]) | (uint32_t(text_[p + 1]) << 8) | (uint32_t(text_[p + 2]) << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    void Insert(int p) {
        if (p + 2 >= static_cast<int>(text_.size())) return;
        unsigned h = Hash(p);
        prev_[p] = head_[h];
        head_[h] = p;
    }

    void FindMatch(int p, int maxLen, int& bestLen, int& bestPos) const {
        const int lowest = std::max(kFirstUsable, p - kRingSize);
        const uint8_t* cur = text_.data() + p;
        int chain = kChainLimit;
        for (int q = head_[Hash(p)]; q >= lowest && chain-- > 0; q = prev_[q]) {
            const uint8_t* cand = text_.data() + q;
            if (cand[bestLen] != cur[bestLen]) continue;  // cannot beat the best so far
            int len = 0;
            while (len < maxLen && cand[len] == cur[len]) ++len;
            if (len > bestLen) {
                bestLen = len;
                bestPos = q;
                if (len == maxLen) break;
            }
        }
    }

    void PutSymbol(int symbol) {
        // The path from the root to the leaf: each node's bit is its place in its pair.
        uint8_t path[kTableSize];
        int n = 0;
        for (int k = tree_.Parent(symbol + kTableSize); k != kRoot; k = tree_.Parent(k)) path[n++] = uint8_t(k & 1);
        while (n > 0) bits_.Put(path[--n], 1);
        tree_.Update(symbol);
    }

    void PutPosition(unsigned d) {
        const PositionTables& t = Positions();
        unsigned upper = d >> 6;
        bits_.Put(t.prefix[upper], t.prefixLength[upper]);
        bits_.Put(d & 63u, 6);
    }

    std::vector<uint8_t> text_;
    std::vector<int> head_, prev_;
    Tree tree_;
    BitWriter bits_;
};

}  // namespace

std::vector<uint8_t> LzhufEncode(std::span<const uint8_t> data) {
    if (data.empty()) return {};
    return Encoder(data).Run();
}

std::vector<uint8_t> PackContainer(std::span<const uint8_t> data) {
    std::vector<uint8_t> out(kContainerHeaderSize);
    std::memcpy(out.data(), kContainerMagic.data(), kContainerMagic.size());
    PutU32(out.data() + kContainerMagic.size(), static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> stream = LzhufEncode(data);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

}  // namespace vireo
