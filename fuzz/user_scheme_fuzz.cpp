// The user-scheme file ("userdef") as found on disk, its schemes run by the decode driver on
// fuzzer levels with a coefficient text from the input; the file written back reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decode/decode_driver.h"
#include "decode/user_scheme.h"
#include "fuzz_capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const uint8_t countMode = in.Byte();
    const std::size_t schemeCount = in.Byte() % 4;
    const auto file = in.Bytes(schemeCount * kUserSchemeSize + in.Byte() % 8);
    const std::string coefficient = in.Text(16);
    const std::vector<int32_t> levels = in.Levels(kMaxLevels);

    std::vector<UserScheme> schemes = ParseUserSchemes(file);
    VIREO_FUZZ_CHECK(schemes.size() <= file.size() / kUserSchemeSize);
    const std::vector<uint8_t> written = SerializeUserSchemes(schemes);
    VIREO_FUZZ_CHECK(SerializeUserSchemes(ParseUserSchemes(written)) == written);
    for (const UserScheme& s : schemes) {
        FieldWidths widths;
        (void)ParseSplit(s.SplitText(), widths);
        VIREO_FUZZ_CHECK(widths.count <= FieldWidths::kCapacity);
    }

    static DecodeWorkspace ws;
    DecodeState st;
    st.schemes = std::move(schemes);
    st.options.userCoefficientText = coefficient;
    st.options.userAuto = (flags & 1) != 0;
    st.options.userIndex = int(flags >> 1) % 5 - 1;  // -1 (nothing selected) .. 3
    st.options.stdAuto = false;
    st.options.stdIndex = -1;
    Channel ch;
    ch.capture = fuzz::RecordOf(levels, countMode);
    DecodeChannel(st, ws, ch, "err", nullptr);
    (void)SelectedProtocolText(st);
    std::string name;
    (void)SelectedUserSchemeName(st, name);
    return 0;
}
