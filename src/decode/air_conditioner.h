// The air-conditioner decoder. Such remote controls send the whole state of the unit (power,
// mode, temperature, fan, swing, timers) in one long frame; two built-in protocols turn it into
// a grid of setting names and values. It uses the standard engine's level readers, near tests and
// scaling in a context of its own (the workspace's `air`, so the codes the standard decode left
// stay intact), but has its own table, its own two decode loops and its own two field layouts,
// and writes no result text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/decoder_context.h"
#include "decode/protocol_table.h"

namespace vireo {

inline constexpr int kAirRowCount = 2;  // rows 1..2; row 0 is all zero and never offered
inline constexpr int kAirGridColumns = 6;
inline constexpr int kAirGridRows = 7;

// The result grid as plain texts: columns 0, 2 and 4 hold setting names, columns 1, 3 and 5 the
// value of the name to their left. Row 0 is the fixed header row and stays empty.
struct AirGrid {
    std::array<std::array<std::string, kAirGridRows>, kAirGridColumns> cells;  // [column][row]

    std::string& Cell(int column, int row) { return cells[std::size_t(column)][std::size_t(row)]; }
    const std::string& Cell(int column, int row) const { return cells[std::size_t(column)][std::size_t(row)]; }
    void Clear() {
        for (auto& column : cells)
            for (auto& cell : column) cell.clear();
    }
    bool Empty() const {
        for (const auto& column : cells)
            for (const auto& cell : column)
                if (!cell.empty()) return false;
        return true;
    }
};

// Row 0..2 of the air-conditioner table; any other number reads as the all-zero row 0.
const ProtocolDescriptor& AirProtocolRow(int row);
// "388" for row 1, "09NV" for row 2, "" otherwise.
std::string_view AirRowName(int row);

// Decodes levels[0..levelCount) with air-conditioner row 1..2 (0, nothing selected, always
// fails), timings scaled by coefficient. The grid is emptied first; on success it holds the
// settings and true is returned.
bool DecodeAirConditioner(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, AirGrid& grid,
                          float coefficient);

// The time text of m minutes: "1小时30分", "45分".
std::string AirTimeText(int minutes);

}  // namespace vireo
