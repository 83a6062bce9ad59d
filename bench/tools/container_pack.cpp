// container_pack: makes the inputs of bench/container_vs_classic.sh with our own encoder, which
// is fast enough to pack megabytes in a second (the classic program's encoder takes minutes).
//
//   bench_container_pack IN CLASSIC_OUT CONTAINER_OUT
//
// CLASSIC_OUT is the classic program's file (the unpacked size, 32-bit little-endian, then the
// bit stream); CONTAINER_OUT is our container (the magic followed by the same bytes).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "store/container.h"
#include "store/lzhuf_encoder.h"

namespace {

bool WriteAll(const char* path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_container_pack IN CLASSIC_OUT CONTAINER_OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench_container_pack: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<uint8_t> container = vireo::PackContainer(data);
    const auto classic = std::span(container).subspan(vireo::kContainerMagic.size());
    if (!WriteAll(argv[2], classic) || !WriteAll(argv[3], container)) {
        std::fprintf(stderr, "bench_container_pack: cannot write the output\n");
        return 1;
    }
    return 0;
}
