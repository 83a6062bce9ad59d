// The eight colours of the waveform view and the list of sixteen colours their combo boxes
// offer. Colours are 24-bit values written 0x00BBGGRR (low byte red), as the settings store
// them by index.
#pragma once

#include <array>
#include <cstdint>

namespace vireo {

inline constexpr int kPaletteSize = 16;

// clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
// clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite.
inline constexpr std::array<uint32_t, kPaletteSize> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// The item texts of the colour combo boxes: the names older versions stored and showed.
inline constexpr std::array<const char*, kPaletteSize> kPaletteNames = {
    "clBlack",  "clMaroon", "clGreen", "clOlive",  "clNavy", "clPurple",  "clTeal", "clGray",
    "clSilver", "clRed",    "clLime",  "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite"};

struct ViewColours {
    uint32_t background = kPalette[15];  // white
    uint32_t grid = kPalette[1];  // maroon
    uint32_t wave = kPalette[9];  // red
    uint32_t font = kPalette[0];  // black: values, durations, ruler times, bit labels
    uint32_t ruler = kPalette[1];  // ruler line and ticks, bit-label boxes
    uint32_t markers = kPalette[1];  // marker lines A and B and their letters
    uint32_t keyword = kPalette[0];  // status-line labels
    uint32_t hint = kPalette[11];  // yellow: background of the hover hint
};

// Palette colour of an index, or `fallback` for an index outside 0..15 (a hand-edited settings
// file can leave a combo box without a selection).
inline uint32_t PaletteColour(int index, uint32_t fallback) {
    return (index >= 0 && index < kPaletteSize) ? kPalette[std::size_t(index)] : fallback;
}

inline constexpr uint8_t RedOf(uint32_t c) { return uint8_t(c); }
inline constexpr uint8_t GreenOf(uint32_t c) { return uint8_t(c >> 8); }
inline constexpr uint8_t BlueOf(uint32_t c) { return uint8_t(c >> 16); }

}  // namespace vireo
