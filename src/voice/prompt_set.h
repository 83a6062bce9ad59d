// The two sets of prompt recordings the program carries and which interface language uses
// which: Mandarin digits for Simplified and Traditional Chinese, English digits for English.
#pragma once

#include <array>
#include <string_view>

namespace vireo {

enum class PromptSet { Mandarin, English };

// The 17 recordings of a set.
inline constexpr std::array<std::string_view, 17> kPromptNames = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8",
                                                                  "S9", "SA", "SB", "SC", "SD", "SE", "SF", "SR"};

// languageIndex is the language box's index (0 Simplified Chinese, 1 Traditional Chinese,
// 2 English); an index outside 0..2 gets the Mandarin set, like the built-in Chinese texts.
inline PromptSet PromptSetForLanguage(int languageIndex) {
    return languageIndex == 2 ? PromptSet::English : PromptSet::Mandarin;
}

// The folder of a set among the program's resources (":/voice/zh/S0.wav").
inline std::string_view PromptSetFolder(PromptSet set) { return set == PromptSet::English ? "en" : "zh"; }

}  // namespace vireo
