#pragma once

#include "engine/core/Types.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

struct Texture;
class Label;

// One thing to draw, already in design space. Corners: 0 lower-left, 1 lower-right,
// 2 upper-left, 3 upper-right.
struct DrawCommand {
    enum class Kind : uint8_t { Quad, Text, Fill };
    Kind kind = Kind::Quad;
    bool additive = false;
    bool opaque = false;              // covers what is behind it completely: drawn without blending
    const Texture* texture = nullptr; // Quad
    const Label* label = nullptr;     // Text: the back end renders and caches its text
    Vec2 corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // texture rectangle, 0..1, v down from the top
    Color4B color;
};

class DrawList {
public:
    void clear() { commands_.clear(); }
    // Commands wholly outside the bounds (the play area, once set) show nothing and are left out.
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    void add(const DrawCommand& c) {
        if (!bounds_.isEmpty() && outside(c))
            return;
        commands_.push_back(c);
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }

private:
    bool outside(const DrawCommand& c) const {
        float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
        for (const Vec2& p : c.corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return x1 <= bounds_.minX() || x0 >= bounds_.maxX() || y1 <= bounds_.minY() ||
               y0 >= bounds_.maxY();
    }

    std::vector<DrawCommand> commands_;
    Rect bounds_;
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
