// One JSON object on one line, built field by field in insertion order:
// {"key": value, "key": value}. Strings are escaped; text that is not valid UTF-8 has each
// bad byte replaced by U+FFFD, so every line is valid JSON.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vireo::cli {

std::string JsonString(std::string_view text);

class JsonObject {
public:
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    JsonObject& Add(std::string_view key, int64_t number);
    JsonObject& Add(std::string_view key, int32_t number) { return Add(key, int64_t(number)); }
    JsonObject& Add(std::string_view key, uint64_t number);
    JsonObject& Add(std::string_view key, double number);
    JsonObject& Add(std::string_view key, bool value);
    JsonObject& AddNull(std::string_view key);
    JsonObject& Add(std::string_view key, std::span<const int32_t> numbers);
    // A value that is already JSON (a nested object or array).
    JsonObject& AddRaw(std::string_view key, std::string_view json);
    std::string Str() const { return text_ + "}"; }

private:
    void Key(std::string_view key);
    std::string text_ = "{";
    bool first_ = true;
};

}  // namespace vireo::cli
