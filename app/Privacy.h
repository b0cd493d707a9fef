#pragma once

// What the game does with a family's data, in one sentence: shown in the grown-ups' corner and
// written the same in the README and the software centre's listing (a test keeps them alike).
inline constexpr const char* kPrivacySentence =
    "Tiptoe collects nothing, sends nothing, shows no ads and works offline.";
