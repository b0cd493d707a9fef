#pragma once

#include "engine/core/Input.h"
#include "engine/core/KeyGesture.h"

#include <optional>
#include <vector>

namespace engine {

class Director;
class DrawList;
class Node;
class Trace;

// The ring a child moves over the scene's choices with keys, a gamepad or a switch, instead of
// a finger. Tab, Shift+Tab and the arrows bring it up and move it (in reading order, or to the
// nearest choice that way); Press presses what it is on, through the touch a finger would make.
// A thing carried is picked up by the first press; the ring then goes over the places it can
// be put, and the second press carries it there (Back lets it go back). A touch hides the ring.
// The choices are the enabled menu items on screen and what the key listeners name, inside the
// dialog on top when there is one. Each move is traced as a "focus" event at the ring's centre.
class FocusRing {
public:
    static constexpr float kPadding = 10;    // round the choice
    static constexpr float kMinSide = 72;    // a small thing still gets a big ring
    static constexpr float kPlaceSide = 120; // the ring round a place to put a thing
    static constexpr float kOuterWidth = 7;  // dark, for light backgrounds
    static constexpr float kInnerWidth = 6;  // bright, for dark ones
    static constexpr float kRowHeight = 80;  // choices this close in height read as one row
    static constexpr float kMaxThingArea = 400 * 400; // bigger is a background, not a thing

    FocusRing(Director& director, Trace& trace, KeyGesture& gesture)
        : director_(director), trace_(trace), gesture_(gesture) {}

    // Takes the ring's keys; false for a key it leaves to the scene's key listeners (Press with
    // no ring showing, Back with nothing held, the rest).
    bool key(KeyCode key);
    // A finger touched the screen.
    void hide();
    // A new scene: the ring starts again from its first choice.
    void sceneChanged();
    // Moves on by itself, as a switch scan does (brings the ring up when it is hidden).
    void scanStep();
    // One-switch scanning: the ring moves on by itself every `seconds` (0: never), so a single
    // switch (Press) chooses where it stands. It waits while the thing it is on moves (a
    // timed game's moving target), while a key's gesture plays, and starts its wait again at
    // every key.
    void setScanInterval(double seconds);
    double scanInterval() const { return scan_; }
    // Once a tick: the ring follows its choice as it moves, and the scan moves on.
    void tick(double dt);

    bool isShowing() const { return showing_; }
    // Holding a thing up, the ring over the places it can go.
    bool isCarrying() const { return carrying_; }
    // Where the ring stands, in design space; nothing while it is hidden or has no choice.
    std::optional<Rect> box() const;
    // What the ring can go round now, in reading order.
    std::vector<FocusChoice> choices() const;
    // The box of the picture a finger at p would be on: the topmost sprite on screen there
    // (not `except`, nor one as big as a background), in design space; nothing when there is none.
    static std::optional<Rect> thingAt(Node& root, Vec2 p, const Node* except = nullptr);

    void draw(DrawList& list) const;

private:
    std::optional<size_t> current(const std::vector<FocusChoice>& options) const;
    std::vector<FocusChoice> placeChoices() const;
    void moveTo(const FocusChoice& choice);
    void step(KeyCode key);
    void press();

    Director& director_;
    Trace& trace_;
    KeyGesture& gesture_;
    void follow();

    double scan_ = 0;
    double scanWaited_ = 0;
    bool showing_ = false;
    bool carrying_ = false;
    std::optional<Vec2> at_; // the centre of the choice the ring is on
    std::vector<Vec2> places_;
};

} // namespace engine
