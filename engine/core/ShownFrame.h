#pragma once

#include "engine/core/DrawList.h"

#include <string>
#include <vector>

namespace engine {

// What the screen shows now, kept to tell whether the next frame would show the same: then it
// need not be drawn or presented at all, and a still scene costs nothing. Two frames are the
// same when their lists (after leaving out what does not show) hold the same commands, pictures,
// places, colours and shades, their texts the same words in the same font and size, and the
// platform's `overlay` (what it draws over the game) and the place of the play area in the
// window are the same too.
class ShownFrame {
public:
    // The frame drawn and presented, drawn over by `overlay`, with the play area at `viewport`.
    void remember(const Frame& frame, const std::string& overlay, const Rect& viewport);
    bool sameAs(const Frame& frame, const std::string& overlay, const Rect& viewport) const;
    // What the screen shows is not known (the window was exposed, the renderer lost its
    // targets): the next frame is drawn whole.
    void forget() { known_ = false; }

private:
    // The words of each text command, in order: a label keeps its place in memory when its
    // text changes.
    static void wordsOf(const Frame& frame, std::vector<std::string>& out);

    bool known_ = false;
    Frame frame_;
    std::string overlay_;
    Rect viewport_;
    std::vector<std::string> words_;
    mutable std::vector<std::string> scratch_;
};

} // namespace engine
