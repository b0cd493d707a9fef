#pragma once

#include <string>
#include <vector>

namespace audiogen {

// A festival voice the voice lines are spoken with, and how festival wants its words.
struct Voice {
    std::string language; // "en", "ca", ...
    std::string package;  // the Debian package it comes in, for the error that it is missing
    std::vector<std::string> calls; // Scheme that picks it and sets its pace, one -eval each
    std::string encoding;           // what festival reads the words in (they are UTF-8 here)
};

// The English voice.
const Voice& englishVoice();
// The voices of other languages, one each: only those of Debian's main archive clear enough
// for a small child to follow. A language not listed speaks no lines at all.
const std::vector<Voice>& languageVoices();

} // namespace audiogen
