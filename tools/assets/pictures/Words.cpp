/*
 * Finds the words for a drawing through a per-thread pointer to the innermost live WordsInUse;
 * each constructor saves and replaces that pointer and each destructor puts it back, so nested
 * ones must end in reverse order, on the thread that made them.
 */
#include "Words.h"

#include <stdexcept>

namespace picgen {

namespace {
thread_local WordsInUse* current = nullptr;
}

WordsInUse::WordsInUse(const engine::Catalog* catalog, std::string language)
    : catalog_(catalog), language_(std::move(language)), outer_(current) {
    current = this;
}

WordsInUse::~WordsInUse() {
    current = outer_;
}

std::string words(const std::string& english) {
    if (!current)
        return english;
    // Set before any lookup, so drawings in plain English are noted too.
    current->asked_ = true;
    if (!current->catalog_)
        return english;
    if (const std::string* translated = current->catalog_->find(english))
        return *translated;
    // A picture half in English would be a picture in no language.
    throw std::runtime_error("the " + current->language_ + " catalog has no words for \"" +
                             english + "\"");
}

std::string words(const std::string& english, const std::vector<std::string>& values) {
    return engine::fillIn(words(english), values);
}

} // namespace picgen
