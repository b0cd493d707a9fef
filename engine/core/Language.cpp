/*
 * Matches locale names against a fixed table of languages and picks one from environment
 * variables. A locale is cut down to its lower-case language code, which counts only if the table
 * has it. Otherwise the result is an empty string, which sends the environment lookup on to its
 * next candidate and, after the last one, to English.
 */
#include "engine/core/Language.h"

#include <algorithm>
#include <cctype>

namespace engine {

const std::vector<LanguageInfo>& languages() {
    static const std::vector<LanguageInfo> all{
        {"en", "English"},  {"de", "Deutsch"},   {"fr", "Français"},   {"es", "Español"},
        {"it", "Italiano"}, {"pt", "Português"}, {"nl", "Nederlands"}, {"pl", "Polski"},
        {"ca", "Català"},   {"cs", "Čeština"},   {"fi", "Suomi"},      {"ru", "Русский"},
    };
    return all;
}

const LanguageInfo* findLanguage(std::string_view code) {
    for (const LanguageInfo& l : languages())
        if (code == l.code)
            return &l;
    return nullptr;
}

namespace {

// The encoding or modifier is cut off first, so "C.UTF-8" counts as "C".
bool isPlainLocale(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

// Empty parts are dropped, so "fr::de" gives "fr" and "de". The parts are views into the list,
// whose text must outlive them.
std::vector<std::string_view> split(std::string_view list, char by) {
    std::vector<std::string_view> parts;
    while (!list.empty()) {
        const size_t end = std::min(list.find(by), list.size());
        if (end > 0)
            parts.push_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return parts;
}

} // namespace

std::string languageOfLocale(std::string_view locale) {
    if (isPlainLocale(locale))
        return {};
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return findLanguage(code) ? code : std::string();
}

std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto read = [&getenv](const char* name) {
        const char* v = getenv(name);
        return std::string_view(v ? v : "");
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = read(name); !locale.empty())
            break;
    // Tested before LANGUAGE, so LANG=C with LANGUAGE=de still gives English. With no locale set
    // the name is empty, not plain, and the list is still read.
    if (isPlainLocale(locale))
        return "en";
    for (std::string_view wanted : split(read("LANGUAGE"), ':'))
        if (std::string code = languageOfLocale(wanted); !code.empty())
            return code;
    std::string code = languageOfLocale(locale);
    return code.empty() ? "en" : code;
}

} // namespace engine
