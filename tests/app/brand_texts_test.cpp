// Every brand's setting names and choice words have a text of their own in every language of the
// shipped language file, and the choices of one setting stay told apart once translated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "aircon/aircon.h"
#include "app/library_results.h"
#include "ui/language_file.h"

namespace vireo {
namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("-0123456789.") == std::string::npos;
}

TEST(BrandTexts, EverySettingAndChoiceInEveryLanguage) {
    const char* source = std::getenv("VIREO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/resources/language.ini";
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE("language " + std::to_string(language));
        UiTextStore texts;
        ASSERT_EQ(LoadLanguage(texts, path, language).outcome, LanguageLoad::Loaded);
        std::set<std::string> shownBy;  // a language's text for a word, to see it is its own
        for (const aircon::BrandInfo& brand : aircon::AirconBrands()) {
            for (const aircon::SettingInfo& s : brand.settings) {
                EXPECT_TRUE(texts.Has("sAc_" + s.name) && !texts.Get("sAc_" + s.name).empty())
                    << brand.name << " " << s.name;
                std::vector<std::string> words = s.values;
                if (s.kind == "flag") words = {"on", "off"};
                std::set<std::string> shown;
                for (const std::string& word : words) {
                    if (IsNumber(word)) continue;
                    EXPECT_TRUE(texts.Has("sAcv_" + word) && !texts.Get("sAcv_" + word).empty())
                        << brand.name << " " << s.name << " " << word;
                    const std::string text =
                        BrandSettingValue({s.name, {aircon::SettingValue::Kind::Text, false, 0, word}}, texts);
                    EXPECT_TRUE(shown.insert(text).second)
                        << brand.name << " " << s.name << ": two choices show as " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vireo
