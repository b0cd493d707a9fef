/*
 * Works out what the ring can stand on, moves it, and turns presses into touches that the gesture
 * plays. The ring's position is kept only as the point at_: each query rebuilds the list of
 * choices and takes the one nearest that point as current. While a thing is carried, the list
 * comes from places_, fixed at the pick-up. Keys and the scan both move through step(), while
 * tick() lets the ring follow its choice before the scan counts time. at_ outlives hide(), so the
 * ring comes back near where it stood.
 */
#include "engine/core/FocusRing.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A node's box in design space.
Rect worldBox(const Node& n) {
    // The bounding box is already in the parent's space, so the parent's transform is the one to
    // apply, not the node's own.
    const Node* parent = n.getParent();
    return parent ? parent->nodeToWorldTransform().applyToRect(n.getBoundingBox())
                  : n.getBoundingBox();
}

bool shownOnScreen(const Node& n) {
    for (const Node* a = &n; a; a = a->getParent())
        if (!a->isVisible())
            return false;
    return true;
}

Vec2 centre(const Rect& r) {
    return {r.midX(), r.midY()};
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Rect around(Vec2 c, float side) {
    return {c.x - side / 2, c.y - side / 2, side, side};
}

void fill(DrawList& list, float x0, float y0, float x1, float y1, Color4B colour) {
    DrawCommand c;
    // The corners go row by row, not round the edge: both at y0, then both at y1.
    c.kind = DrawCommand::Kind::Fill;
    c.corners[0] = {x0, y0};
    c.corners[1] = {x1, y0};
    c.corners[2] = {x0, y1};
    c.corners[3] = {x1, y1};
    c.color = colour;
    list.add(c);
}

// A frame `width` thick just inside r.
void frame(DrawList& list, const Rect& r, float width, Color4B colour) {
    // The first two strips run the full width and the side strips fit between them, so a
    // translucent colour is not laid twice at the corners.
    fill(list, r.minX(), r.minY(), r.maxX(), r.minY() + width, colour);
    fill(list, r.minX(), r.maxY() - width, r.maxX(), r.maxY(), colour);
    fill(list, r.minX(), r.minY() + width, r.minX() + width, r.maxY() - width, colour);
    fill(list, r.maxX() - width, r.minY() + width, r.maxX(), r.maxY() - width, colour);
}

Vec2 direction(KeyCode key) {
    switch (key) {
    case KeyCode::Left:
        return {-1, 0};
    case KeyCode::Right:
        return {1, 0};
    case KeyCode::Up:
        return {0, 1};
    // Stands for Down; step() deals with Next and Previous before it asks for a direction.
    default:
        return {0, -1};
    }
}

} // namespace

std::optional<Rect> FocusRing::thingAt(Node& root, Vec2 p, const Node* except) {
    std::optional<Rect> found;
    root.walk([&](Node& n) {
        auto* sprite = dynamic_cast<Sprite*>(&n);
        if (!sprite || sprite == except || !sprite->isRunning() || !shownOnScreen(*sprite) ||
            sprite->getDisplayedOpacity() == 0)
            return;
        const Rect b = worldBox(*sprite);
        // The limit is on area, 160000, not on a side: a strip 1000 by 100 still counts as a
        // thing.
        if (b.isEmpty() || !b.containsPoint(p) || b.size.width * b.size.height > kMaxThingArea)
            return;
        found = b; // drawing order: the last one is on top
    });
    return found;
}

std::vector<FocusChoice> FocusRing::choices() const {
    std::vector<FocusChoice> out;
    Scene* scene = director_.getRunningScene();
    if (!scene)
        return out;
    // A dialog that keeps the keys to itself keeps the ring inside it too.
    Node* root = scene;
    // Each swallowing node replaces the one found before, so the last in drawing order, the one on
    // top, becomes the root of both walks below.
    scene->walk([&root](Node& n) {
        if (n.isRunning())
            for (const auto& l : n.keyListeners())
                if (l->swallowKeys)
                    root = &n;
    });
    const Size area = director_.getView()->getDesignResolutionSize();
    const Rect screen{0, 0, area.width, area.height};
    auto onScreen = [&screen](const Rect& b) {
        // The comparisons are strict: a box that only touches the screen's edge is left out, one
        // showing a sliver is kept.
        return !b.isEmpty() && b.maxX() > screen.minX() && b.minX() < screen.maxX() &&
               b.maxY() > screen.minY() && b.minY() < screen.maxY();
    };
    root->walk([&](Node& n) {
        auto* item = dynamic_cast<MenuItemImage*>(&n);
        if (!item || !item->isRunning() || !item->isFocusable() || !item->isEnabled())
            return;
        const auto* menu = dynamic_cast<const Menu*>(item->getParent());
        if (!menu || !menu->isEnabled() || !shownOnScreen(*item))
            return;
        const Rect b = worldBox(*item);
        if (onScreen(b))
            out.push_back({b, {}});
    });
    std::vector<FocusChoice> named;
    root->walk([&named](Node& n) {
        if (n.isRunning())
            for (const auto& l : n.keyListeners())
                if (l->focusChoices)
                    l->focusChoices(named);
    });
    // A listener may name something that is already listed. A named box whose centre lies in a
    // listed one is dropped, so the ring does not stop twice at the same thing.
    for (const FocusChoice& c : named) {
        const Vec2 mid = centre(c.box);
        const bool known = std::any_of(out.begin(), out.end(), [mid](const FocusChoice& o) {
            return o.box.containsPoint(mid);
        });
        if (!known && onScreen(c.box))
            out.push_back(c);
    }
    // Reading order: rows from the top, each from the left.
    auto row = [&area](const FocusChoice& c) {
        // In an area 640 high, a centre at y 600 gives 40 / 80, row 0, and one at y 550 gives 90 /
        // 80, row 1. Fixed bands keep the sort's order consistent, which comparing height
        // differences pair by pair would not.
        return static_cast<int>(std::floor((area.height - c.box.midY()) / kRowHeight));
    };
    std::stable_sort(out.begin(), out.end(), [&row](const FocusChoice& a, const FocusChoice& b) {
        const int ra = row(a), rb = row(b);
        return ra != rb ? ra < rb : a.box.midX() < b.box.midX();
    });
    return out;
}

std::vector<FocusChoice> FocusRing::placeChoices() const {
    std::vector<FocusChoice> out;
    // The places keep the order their listener gave them; they are not sorted into reading order.
    for (Vec2 p : places_)
        out.push_back({around(p, kPlaceSide), {}});
    return out;
}

std::optional<size_t> FocusRing::current(const std::vector<FocusChoice>& options) const {
    if (!at_ || options.empty())
        return std::nullopt;
    // The choice the ring is on, or the one nearest where it stood when that one went.
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < options.size(); ++i) {
        const float d = distance(centre(options[i].box), *at_);
        // On a tie the earlier choice wins.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<Rect> FocusRing::box() const {
    if (!showing_)
        return std::nullopt;
    const std::vector<FocusChoice> options = carrying_ ? placeChoices() : choices();
    const std::optional<size_t> i = current(options);
    if (!i)
        return std::nullopt;
    const Rect b = options[*i].box;
    // A choice 40 wide gives 40 + 20 = 60, raised to 72; one 100 wide gives 120. The ring stays
    // centred on its choice either way.
    const float w = std::max(b.size.width + 2 * kPadding, kMinSide);
    const float h = std::max(b.size.height + 2 * kPadding, kMinSide);
    return Rect{b.midX() - w / 2, b.midY() - h / 2, w, h};
}

void FocusRing::moveTo(const FocusChoice& choice) {
    const Vec2 c = centre(choice.box);
    // Deliberate moves come through here and are traced; follow() sets at_ itself and leaves no
    // event.
    at_ = c;
    trace_.record("focus", {{"x", static_cast<int64_t>(std::lround(c.x))},
                            {"y", static_cast<int64_t>(std::lround(c.y))}});
}

void FocusRing::step(KeyCode key) {
    const std::vector<FocusChoice> options = carrying_ ? placeChoices() : choices();
    if (options.empty())
        return;
    const std::optional<size_t> cur = current(options);
    if (!cur) {
        // With no place to step from, the first key lands on an end of the list instead of
        // stepping past it. Arrows start at the front, like Next.
        moveTo(key == KeyCode::Previous ? options.back() : options.front());
        return;
    }
    const size_t n = options.size();
    if (key == KeyCode::Next || key == KeyCode::Previous) {
        // Adding n - 1 steps back without taking an unsigned index below zero: of 4 choices,
        // Previous from 0 gives (0 + 3) % 4 = 3.
        moveTo(options[(*cur + (key == KeyCode::Next ? 1 : n - 1)) % n]);
        return;
    }
    // An arrow: the nearest choice that way, counting a step aside twice.
    const Vec2 d = direction(key);
    const Vec2 from = centre(options[*cur].box);
    std::optional<size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 v = centre(options[i].box) - from;
        // The distance in the arrow's direction; choices level with the ring or behind it fail the
        // test below.
        const float along = v.x * d.x + v.y * d.y;
        if (i == *cur || along <= 1)
            continue;
        const float aside = std::abs(v.x * d.y - v.y * d.x);
        // For Right from (0, 0), a choice at (100, 0) scores 100 and one at (60, 30) scores 60 + 2
        // * 30 = 120, so the straighter one wins though it is farther.
        const float score = along + 2 * aside;
        if (score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best)
        moveTo(options[*best]);
}

void FocusRing::press() {
    if (carrying_) {
        const std::vector<FocusChoice> places = placeChoices();
        if (const std::optional<size_t> i = current(places))
            gesture_.putDown(centre(places[*i].box));
        // Cleared while the gesture still plays the journey: an active gesture with carrying_
        // false is what makes keys and scan wait.
        carrying_ = false;
        places_.clear();
        return;
    }
    const std::vector<FocusChoice> options = choices();
    const std::optional<size_t> i = current(options);
    if (!i)
        return;
    const FocusChoice& choice = options[*i];
    if (choice.places.empty()) {
        gesture_.tap(choice.touchPoint());
        return;
    }
    gesture_.pickUp(choice.touchPoint());
    // If nothing claimed the touch there is nothing in hand, and the ring stays among the ordinary
    // choices.
    if (!gesture_.holding())
        return;
    carrying_ = true;
    places_ = choice.places;
    // placeChoices() reads places_, so that is filled first. It cannot be empty here, because a
    // choice without places was tapped above.
    moveTo(placeChoices().front());
}

bool FocusRing::key(KeyCode key) {
    scanWaited_ = 0; // the child did something: the scan gives them its whole time again
    switch (key) {
    case KeyCode::Next:
    case KeyCode::Previous:
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
        // While a key's tap or carry plays, the ring waits for it.
        if (!gesture_.active() || carrying_) {
            showing_ = true;
            step(key);
        }
        // Taken even when the ring did not move, so the key does not go on to the scene in the
        // middle of a gesture.
        return true;
    case KeyCode::Press:
        if (!showing_ || (!carrying_ && !current(choices())))
            return false;
        if (!gesture_.active() || carrying_)
            press();
        return true;
    case KeyCode::Back:
        if (!carrying_)
            return false;
        gesture_.cancel();
        // at_ still lies over a place, so the ring settles on the ordinary choice nearest to it.
        carrying_ = false;
        places_.clear();
        return true;
    default:
        return false;
    }
}

void FocusRing::scanStep() {
    if (gesture_.active() && !carrying_)
        return;
    showing_ = true;
    step(KeyCode::Next);
}

void FocusRing::setScanInterval(double seconds) {
    scan_ = seconds > 0 ? seconds : 0;
    scanWaited_ = 0;
}

void FocusRing::follow() {
    const std::vector<FocusChoice> options = carrying_ ? placeChoices() : choices();
    // The centre nearest the old one is taken to be the same thing, moved. With no choices left,
    // at_ keeps its last value.
    if (const std::optional<size_t> i = current(options))
        at_ = centre(options[*i].box);
}

void FocusRing::tick(double dt) {
    // A hidden ring still ticks while scanning is on, since the scan is what brings it up.
    if (!showing_ && scan_ <= 0)
        return;
    const std::optional<Vec2> before = at_;
    if (showing_)
        follow();
    if (scan_ <= 0)
        return;
    // A thing moving past under the ring holds it there, for the switch to catch it.
    const bool moving = before && at_ && distance(*before, *at_) > 0.5f;
    if (moving || (gesture_.active() && !carrying_)) {
        scanWaited_ = 0;
        return;
    }
    scanWaited_ += dt;
    // The slack absorbs rounding in the summed dt, so a 2 second wait at 60 ticks a second ends on
    // tick 120, not 121.
    if (scanWaited_ >= scan_ - 1e-7) {
        scanWaited_ = 0;
        scanStep();
    }
}

void FocusRing::hide() {
    showing_ = false;
    // Only a thing still held goes back; a tap or a put-down already under way plays to its end.
    if (carrying_)
        gesture_.cancel();
    carrying_ = false;
    places_.clear();
}

void FocusRing::sceneChanged() {
    // showing_ is left as it is, but without at_ box() gives nothing until the next step places
    // the ring.
    at_.reset();
    carrying_ = false;
    places_.clear();
}

void FocusRing::draw(DrawList& list) const {
    const std::optional<Rect> b = box();
    if (!b)
        return;
    // Dark outside, bright inside: one of the two always stands out from what is behind.
    constexpr Color4B kDark{20, 20, 40, 235};
    constexpr Color4B kBright{255, 214, 0, 255};
    // Three frames, each inside the last: a ring 72 wide leaves 72 - 14 = 58 for the bright one
    // and 58 - 12 = 46 for the thin dark rim.
    frame(list, *b, kOuterWidth, kDark);
    const Rect inner{b->minX() + kOuterWidth, b->minY() + kOuterWidth,
                     b->size.width - 2 * kOuterWidth, b->size.height - 2 * kOuterWidth};
    frame(list, inner, kInnerWidth, kBright);
    const Rect rim{inner.minX() + kInnerWidth, inner.minY() + kInnerWidth,
                   inner.size.width - 2 * kInnerWidth, inner.size.height - 2 * kInnerWidth};
    frame(list, rim, 2, kDark);
}

} // namespace engine
