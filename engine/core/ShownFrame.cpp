/*
 * Keeps a copy of one frame's state and tells whether a later frame, with its overlay and
 * viewport, matches it. Until a first remember, sameAs answers false.
 */
#include "engine/core/ShownFrame.h"

#include "engine/core/Label.h"

namespace engine {

namespace {

bool sameLists(const DrawList& a, const DrawList& b) {
    return a.commands() == b.commands();
}

} // namespace

// The newlines keep the parts apart: without them size 1 with "23" and size 12 with "3" would both
// read "123".
void ShownFrame::wordsOf(const Frame& frame, std::vector<std::string>& out) {
    out.clear();
    for (const DrawList* list : {&frame.outgoing, &frame.scene})
        for (const DrawCommand& c : list->commands())
            if (c.kind == DrawCommand::Kind::Text && c.label)
                out.push_back(c.label->getFontPath() + '\n' +
                              std::to_string(c.label->getFontSize()) + '\n' + c.label->getString());
}

void ShownFrame::remember(const Frame& frame, const std::string& overlay, const Rect& viewport) {
    frame_.transition = frame.transition;
    frame_.progress = frame.progress;
    frame_.backwards = frame.backwards;
    frame_.scene.copyCommands(frame.scene);
    frame_.outgoing.copyCommands(frame.outgoing);
    overlay_ = overlay;
    viewport_ = viewport;
    // Taken as strings now, so a label whose text or font changes later still differs from what
    // was remembered.
    wordsOf(frame, words_);
    known_ = true;
}

bool ShownFrame::sameAs(const Frame& frame, const std::string& overlay,
                        const Rect& viewport) const {
    if (!known_ || frame.transition != frame_.transition || frame.progress != frame_.progress ||
        frame.backwards != frame_.backwards || overlay != overlay_ || viewport != viewport_ ||
        !sameLists(frame.scene, frame_.scene) || !sameLists(frame.outgoing, frame_.outgoing))
        return false;
    // Built last, only once everything else matches.
    wordsOf(frame, scratch_);
    return scratch_ == words_;
}

} // namespace engine
