/*
 * Looks sentences up in the current catalog and falls back to the English, noting each miss once.
 */
#include "engine/core/Words.h"

namespace engine {

void Words::useEnglish() {
    language_ = "en";
    catalog_ = Catalog();
}

void Words::use(std::string language, Catalog catalog) {
    language_ = std::move(language);
    catalog_ = std::move(catalog);
}

std::string Words::operator()(const std::string& english) {
    if (language_ == "en")
        return english;
    if (const std::string* words = catalog_.find(english))
        return *words;
    // The set is not emptied when the language changes, so misses add up over the whole run.
    missing_.insert(english);
    return english;
}

std::string Words::operator()(const std::string& english, const std::vector<std::string>& values) {
    return fillIn((*this)(english), values);
}

} // namespace engine
