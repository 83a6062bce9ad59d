// The air-conditioner grid in the interface language. The decoder writes its names and values in
// Chinese (the texts its result has always had); the window shows each cell through the UI text
// store, which holds a key for every one of those texts, so a language file translates them.
#pragma once

#include <string>
#include <string_view>

#include "ui/ui_text.h"

namespace vireo {

// The cell as the store's language writes it: a known name or value by its key, a time
// ("1小时30分") with the store's units, anything else (numbers, hex codes) unchanged.
std::string AirCellText(std::string_view cell, const UiTextStore& texts);

}  // namespace vireo
