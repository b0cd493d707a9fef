#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property of a loader that must hold for every input: a failure stops the fuzzer like a
// crash, with the property named, and leaves the input behind as a reproducer.
inline void fuzzCheck(bool holds, const std::string& property) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", property.c_str());
        std::abort();
    }
}

// Loaders report damage on stderr; thousands of runs a second need not print it.
struct QuietCerr {
    QuietCerr();
};
