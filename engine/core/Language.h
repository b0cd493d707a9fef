#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A language the game speaks: its code ("de") and its name in its own words ("Deutsch"), as a
// grown-up looks for it in a list.
struct LanguageInfo {
    const char* code;
    const char* name;
};

// Every language the game has words for, English first. The order is what the grown-ups'
// corner stores (an index), so a new language goes at the end.
const std::vector<LanguageInfo>& languages();
// The language of that code, or null when the game has no words for it.
const LanguageInfo* findLanguage(std::string_view code);

// The language a locale name asks for: "de_AT.UTF-8" and "de" give "de", "pt-BR" gives "pt";
// empty for the C and POSIX locales and for a language the game does not speak.
std::string languageOfLocale(std::string_view locale);

// The language chosen from the environment the way gettext does: the first locale of
// LC_ALL, LC_MESSAGES and LANG that is set is the locale; an explicit C or POSIX locale means
// English; otherwise the first language of the list in LANGUAGE ("fr:de") that the game speaks,
// then the locale's own. English when nothing matches. Read from the variables only, so it
// works where the locale itself is not installed.
std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv);

} // namespace engine
