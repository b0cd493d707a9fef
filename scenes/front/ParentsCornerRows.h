#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// What the grown-ups' corner shows, row by row. The corner lays the rows out itself (a picture,
// a caption with a smaller line under it, the control at the right), so a new setting is one
// more entry in the table in ParentsCornerRows.cpp. Captions, details and choices are written
// in English here and shown in the family's language (every catalog in po/ has them).

struct CornerChoice {
    int value;           // what the store keeps
    std::string caption; // what the grown-up reads on the button
};

struct CornerRow {
    enum Kind {
        Switch,     // on (1) or off (0)
        Choices,    // one of a few values, side by side
        FreshStart, // the fresh start's two-step button
        Cycle,      // one of many values on one button: a tap moves to the next
    };
    int page = 0;     // which tab it stands under
    std::string icon; // a badge picture, 56 x 56
    std::string caption;
    std::string detail; // what it does, in a smaller line under the caption ("": none)
    Kind kind = Switch;
    std::string key{}; // its key in the store (every one begins "parent_")
    int byDefault = 0; // what a store without the key reads: the game as it always was
    std::vector<CornerChoice> choices{}; // a Choices row's values, left to right (four fit best)
    std::function<void(int value)> changed{}; // after the grown-up picks a new value
    // A Cycle row's button words for a value, shown as they are (a language's own name);
    // and its detail line for a value, in English ("": the row's detail).
    std::function<std::string(int value)> nameOf{};
    std::function<std::string(int value)> detailOf{};
};

inline constexpr int kCornerPages = 2;
// The tabs' names, left to right.
const std::array<std::string, kCornerPages>& cornerPageNames();

// Every row, in the order they stand on their pages, top down (five to a page; the fresh start
// takes its page's bottom slot).
const std::vector<CornerRow>& cornerRows();
// The row that sets `key` ("": the fresh start's), or nullptr.
const CornerRow* cornerRow(const std::string& key);
