#pragma once

#include "engine/core/Catalog.h"

#include <string>
#include <vector>

// The words drawn into pictures. Drawings ask for them in English; while a language's catalog is
// in use on the drawing thread they come back in that language, so the same drawing code makes
// every language's copy of a picture.
namespace picgen {

std::string words(const std::string& english);
// With its {1}, {2}, ... filled in.
std::string words(const std::string& english, const std::vector<std::string>& values);

// Draws in a language for as long as it lives (English with no catalog), and notes whether the
// drawing asked for any words at all: only such pictures have a copy per language.
class WordsInUse {
public:
    WordsInUse(const engine::Catalog* catalog, std::string language);
    ~WordsInUse();
    WordsInUse(const WordsInUse&) = delete;
    WordsInUse& operator=(const WordsInUse&) = delete;
    bool asked() const { return asked_; }

private:
    friend std::string words(const std::string&);
    const engine::Catalog* catalog_;
    std::string language_;
    bool asked_ = false;
    WordsInUse* outer_;
};

} // namespace picgen
