// Which language the game speaks, from the environment as gettext reads it.
#include "engine/core/Language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Case {
    const char* why;
    std::map<std::string, std::string> env;
    const char* language;
};

TEST(Language, ChosenFromTheEnvironmentAsGettextDoes) {
    const Case cases[] = {
        {"nothing set", {}, "en"},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"a bare language code", {{"LANG", "fi"}}, "fi"},
        {"a country the catalog does not name", {{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {"a modifier", {{"LANG", "ca_ES.UTF-8@valencia"}}, "ca"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {"LC_ALL over both",
         {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}},
         "ru"},
        {"an empty variable is not set", {{"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, "nl"},
        {"the C locale is English", {{"LANG", "C"}}, "en"},
        {"C.UTF-8 too", {{"LANG", "C.UTF-8"}}, "en"},
        {"POSIX too", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {"the C locale outweighs LANGUAGE", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "en"},
        {"British English", {{"LANG", "en_GB.UTF-8"}}, "en"},
        {"a language the game does not speak", {{"LANG", "ja_JP.UTF-8"}}, "en"},
        {"LANGUAGE over the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es"}}, "es"},
        {"LANGUAGE's first known one",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:sv_SE:cs_CZ:fr"}},
         "cs"},
        {"LANGUAGE with nothing known falls to the locale",
         {{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "ja:ko"}},
         "it"},
        {"LANGUAGE without a locale", {{"LANGUAGE", ":pl:"}}, "pl"},
        {"upper case", {{"LANG", "DE_de"}}, "de"},
        {"a dash as browsers write it", {{"LANGUAGE", "pt-PT"}}, "pt"},
    };
    for (const Case& c : cases) {
        auto get = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::languageFromEnvironment(get), c.language) << c.why;
    }
}

TEST(Language, EveryLanguageIsFoundByItsCodeAndEnglishComesFirst) {
    ASSERT_FALSE(engine::languages().empty());
    EXPECT_STREQ(engine::languages().front().code, "en");
    for (const engine::LanguageInfo& l : engine::languages()) {
        ASSERT_EQ(engine::findLanguage(l.code), &l);
        EXPECT_EQ(engine::languageOfLocale(std::string(l.code) + "_XX.UTF-8"), l.code);
    }
    EXPECT_EQ(engine::findLanguage("xx"), nullptr);
    EXPECT_EQ(engine::languageOfLocale(""), "");
}

} // namespace
