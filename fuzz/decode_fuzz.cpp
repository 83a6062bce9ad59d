// Standard and air-conditioner decoding of any levels with any coefficient (NaN, infinities and
// the float extremes included), one standard row chosen by the input and every row through the
// driver's automatic search, with averaging before it as a lane does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decode/air_conditioner.h"
#include "decode/averaging.h"
#include "decode/decode_driver.h"
#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "fuzz_capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const int row = 1 + in.Byte() % kProtocolRowCount;
    const uint8_t flags = in.Byte();
    const uint8_t countMode = in.Byte();
    const float stdCoefficient = in.AnyFloat();
    const float airCoefficient = in.AnyFloat();
    const std::string toleranceText = in.Text(12);
    const std::vector<int32_t> levels = in.Levels(kMaxLevels + 8);
    const int32_t n = int32_t(levels.size());

    static DecodeWorkspace ws;  // kept between runs, as the program keeps it between captures
    std::string text;
    if (DecodeStandard(ws, row, levels.data(), n, text, stdCoefficient)) {
        VIREO_FUZZ_CHECK(text.size() < std::size_t(kTextBufferSize));
    }
    for (int air = 1; air <= kAirRowCount; ++air) {
        AirGrid grid;
        if (!DecodeAirConditioner(ws.air, air, levels.data(), n, grid, airCoefficient)) VIREO_FUZZ_CHECK(grid.Empty());
    }

    // The lane's way: averaging with the tolerance text, then the driver with coefficient texts.
    Channel ch;
    ch.capture = fuzz::RecordOf(levels, countMode);
    ch.showAverage = (flags & 1) != 0;
    std::string tolerance = toleranceText;
    AverageChannel(ch, tolerance, nullptr);
    DecodeState st;
    st.options.stdCoefficientText = std::to_string(stdCoefficient);
    st.options.airCoefficientText = std::to_string(airCoefficient);
    st.options.stdAuto = (flags & 2) != 0;
    st.options.stdIndex = row - 1;
    st.options.portIndex = (flags >> 2) & 7;
    st.options.airIndex = (flags & 0x20) ? 1 : 0;
    DecodeChannel(st, ws, ch, "err", nullptr);
    VIREO_FUZZ_CHECK(ch.protocolRow >= 0 && ch.protocolRow <= kProtocolRowCount);
    return 0;
}
