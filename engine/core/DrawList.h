#pragma once

#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace engine {

struct Texture;
class Label;

// One thing to draw, already in design space. Corners: 0 lower-left, 1 lower-right,
// 2 upper-left, 3 upper-right. A Shade is black at `color.a` over the whole play area: a back
// end may blend it, or darken the colours of everything before it to the same effect.
struct DrawCommand {
    enum class Kind : uint8_t { Quad, Text, Fill, Shade };
    Kind kind = Kind::Quad;
    bool additive = false;
    bool opaque = false;              // covers what is behind it completely: drawn without blending
    const Texture* texture = nullptr; // Quad
    const Label* label = nullptr;     // Text: the back end renders and caches its text
    Vec2 corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // texture rectangle, 0..1, v down from the top
    Color4B color;
    Rect cover; // an upright rectangle this command paints over completely; empty: none

    bool operator==(const DrawCommand&) const = default;
};

// A frame's commands in drawing order. It leaves out what would not show: commands wholly
// outside the play area, and the parts of earlier commands that a later one paints over (its
// `cover`). A translucent black picture over the whole play area becomes a Shade.
class DrawList {
public:
    void clear() {
        commands_.clear();
        boxes_.clear();
    }
    // The play area; until it is set, nothing is left out.
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    // Plain: every command kept as given (nothing left out, cut or turned into a shade), to
    // tell a drawing fault from what leaving things out does. Kept across clear().
    void setPlain(bool plain) { plain_ = plain; }
    bool plain() const { return plain_; }
    void add(const DrawCommand& c);
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Another list's commands, reusing this one's memory (to keep what a frame drew).
    void copyCommands(const DrawList& other) { commands_ = other.commands_; }
    size_t size() const { return commands_.size(); }

private:
    bool outside(const Rect& box) const;
    bool isShadeOverAll(const DrawCommand& c, const Rect& box) const;
    void hideUnder(const Rect& cover);

    std::vector<DrawCommand> commands_;
    std::vector<Rect> boxes_;               // each command's upright bounding box
    std::vector<DrawCommand> keptCommands_; // scratch for hideUnder
    std::vector<Rect> keptBoxes_;
    Rect bounds_;
    bool plain_ = false;
};

enum class TransitionKind : uint8_t { None, Fade, PageTurn };

// What the back end draws for one frame: the scene on top and, during a transition, the
// scene it replaces, with the transition's progress (0..1).
struct Frame {
    DrawList scene;
    DrawList outgoing;
    TransitionKind transition = TransitionKind::None;
    float progress = 0;
    bool backwards = false;
};

} // namespace engine
