/*
 * Keeps a tree of nodes in which parents own children, and each node holds its own actions,
 * schedules and listeners. Linking or unlinking under a running parent sends onEnter or onExit
 * down the subtree; removal then cancels the subtree's work and hands it to the director to free
 * later. A node registers with the director when it gains work, and entries carry the tick they
 * were added in so that the step functions skip them until a later one. Drawing and walking share
 * one order, which depends on a child list that is sorted only when marked dirty.
 */
#include "engine/core/Node.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {
long gLiveNodes = 0;
// Grows across the whole process and is never reset, so a child taken out and added again sorts
// after siblings of equal z-order.
uint64_t gArrival = 0;
// Summed tick lengths can land a hair short of an interval; this slack lets the call come on that
// tick instead of one later.
constexpr double kTimeEpsilon = 1e-7;

uint64_t currentTick() {
    Director* d = Director::instance();
    return d ? d->tickIndex() : 0;
}
} // namespace

Node::Node() {
    ++gLiveNodes;
}

Node::~Node() {
    --gLiveNodes;
    // A slot of 0 or more means the director tracks this node, so it must be told before the
    // memory goes.
    if (Director* d = Director::instance()) {
        if (actionSlot_ >= 0)
            d->untrackActions(this);
        if (scheduleSlot_ >= 0)
            d->untrackSchedules(this);
    }
    // The child list is destroyed after this body, so clearing the links keeps child destructors
    // from seeing a half-destroyed parent.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

long Node::liveCount() {
    return gLiveNodes;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder, int tag) {
    if (!child || child->parent_)
        return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    // The default of -1 means no tag was given, so one set earlier with setTag survives.
    if (tag != -1)
        raw->tag_ = tag;
    raw->arrival_ = ++gArrival;
    children_.push_back(std::move(child));
    childrenSorted_ = false;
    // Comes last, so an onEnter override already finds its parent, order and tag in place.
    if (running_)
        raw->onEnter();
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    // Erasing keeps the order of the others, so the sorted flag stays valid. The child is out of
    // the list before onExit runs.
    children_.erase(it);
    owned->parent_ = nullptr;
    if (owned->running_)
        owned->onExit();
    return owned;
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> owned = detachChild(child);
    if (!owned)
        return;
    // Cancelling comes after onExit and covers the whole subtree. Without a director the subtree
    // is freed as this function returns.
    owned->cleanup();
    if (Director* d = Director::instance())
        d->releaseLater(std::move(owned));
}

void Node::removeAllChildren() {
    while (!children_.empty())
        removeChild(children_.back().get());
}

// Looks at direct children only. When tags repeat, the first in the current list order wins, and
// sorting can change which one that is.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag)
            return c.get();
    return nullptr;
}

void Node::sortChildren() {
    if (childrenSorted_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->zOrder_ != b->zOrder_)
            return a->zOrder_ < b->zOrder_;
        // Arrival numbers stay fixed when z changes, so a child moved from 0 to 1 and back regains
        // its old place. For z 0, 0, -1 with arrivals 5, 6, 7 the order becomes 7, 5, 6.
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

std::vector<Node*> Node::getChildren() {
    sortChildren();
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

Node* Node::getScene() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

// --- geometry -----------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (z == zOrder_)
        return;
    zOrder_ = z;
    if (parent_)
        parent_->childrenSorted_ = false;
}

namespace {

// The cosine and sine of turning clockwise by `degrees`. Whole quarter turns are exact: a
// button spun once round is upright again, and is drawn (and hides what it covers) as one.
std::pair<float, float> clockwise(float degrees) {
    // The remainder keeps the sign of its input, hence the added turn: -90 becomes 270, and 450
    // becomes 90.
    float turned = std::fmod(degrees, 360.0f);
    if (turned < 0)
        turned += 360.0f;
    if (turned == 0)
        return {1.0f, 0.0f};
    if (turned == 90)
        return {0.0f, -1.0f};
    if (turned == 180)
        return {-1.0f, 0.0f};
    if (turned == 270)
        return {0.0f, 1.0f};
    const float rad = -degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(rad), std::sin(rad)};
}

} // namespace

Affine Node::nodeToParentTransform() const {
    // Translate to the position, rotate (clockwise), scale, then move the anchor to the origin.
    const auto [cs, sn] = clockwise(rotation_);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Chosen so that the anchor lands on the position. With size 100 by 50, anchor (0.5, 0.5),
    // scale 2, no rotation and position (10, 20), the offset is (-90, -30), and local (50, 25)
    // maps to (10, 20).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point goes through this node's transform first
    // and the root's last. The camera squash is left out.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    Rect r = nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
    // With one scale at zero the box could still have length along the other axis; both sizes are
    // zeroed so it counts as empty.
    if (scaleX_ == 0 || scaleY_ == 0)
        r.size = {0, 0};
    return r;
}

uint8_t Node::getDisplayedOpacity() const {
    int o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action)
        return nullptr;
    Action* raw = action.get();
    // Stamped before start, which runs at once; stepActions then passes over the action for the
    // rest of this tick.
    raw->addedTick = currentTick();
    raw->start(this);
    actions_.push_back(std::move(action));
    if (actionSlot_ < 0)
        if (Director* d = Director::instance())
            d->trackActions(this);
    return raw;
}

void Node::stopAllActions() {
    Director* d = Director::instance();
    for (auto& a : actions_) {
        // An empty slot is an action stopped or finished earlier in a step that has not yet been
        // swept.
        if (!a)
            continue;
        a->cancel();
        // It may be the very action whose call-back is running: free it after the tick.
        if (d)
            d->releaseLater(std::move(a));
        else
            a.reset();
    }
    actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        // The slot is emptied, not erased, so the index in a stepActions loop further up the stack
        // stays right.
        if (a.get() == action) {
            a->cancel();
            if (Director* d = Director::instance())
                d->releaseLater(std::move(a));
            else
                a.reset();
        }
    }
}

size_t Node::getNumberOfRunningActions() const {
    return std::count_if(actions_.begin(), actions_.end(),
                         [](const auto& a) { return a && !a->isDone(); });
}

bool Node::runsOnlyEndlessActions() const {
    // An empty list, or one holding only finished actions, also gives true.
    return std::all_of(actions_.begin(), actions_.end(), [](const auto& a) {
        return !a || a->isDone() || std::isinf(a->duration());
    });
}

void Node::stepActions(double dt, uint64_t tick) {
    // Goes by index because a step may run a call-back that adds actions and so moves the vector's
    // storage.
    for (size_t i = 0; i < actions_.size(); ++i) {
        Action* a = actions_[i].get();
        if (!a || a->addedTick == tick)
            continue;
        a->step(dt);
        // The step may have stopped this action or cleared the list, so the slot is compared
        // before the action is read again.
        if (i < actions_.size() && actions_[i].get() == a && a->isDone())
            actions_[i].reset();
        if (!running_ || paused_)
            break;
    }
    std::erase_if(actions_, [](const auto& a) { return !a; });
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// --- scheduler ----------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    for (auto& e : schedules_) {
        // A live entry with this key keeps its call-back and elapsed time and only takes the new
        // interval. Entries marked removed don't count, so unscheduling and scheduling again makes
        // a fresh one.
        if (!e->removed && e->key == key) {
            e->interval = snapSeconds(interval);
            return;
        }
    }
    auto e = std::make_unique<ScheduleEntry>();
    e->key = key;
    e->callback = std::move(callback);
    e->interval = snapSeconds(interval);
    e->addedTick = currentTick();
    schedules_.push_back(std::move(e));
    if (scheduleSlot_ < 0)
        if (Director* d = Director::instance())
            d->trackSchedules(this);
}

void Node::unschedule(const std::string& key) {
    // Only marks entries, since the call-back being removed may be the one running; stepSchedules
    // erases them at its end.
    for (auto& e : schedules_)
        if (e->key == key)
            e->removed = true;
}

void Node::unscheduleAllCallbacks() {
    for (auto& e : schedules_)
        e->removed = true;
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(schedules_.begin(), schedules_.end(),
                       [&](const auto& e) { return !e->removed && e->key == key; });
}

void Node::stepSchedules(double dt, uint64_t tick) {
    for (size_t i = 0; i < schedules_.size(); ++i) {
        // Entries are held by pointer, so this one stays put if its call-back schedules more and
        // the vector grows.
        ScheduleEntry* e = schedules_[i].get();
        if (e->removed || e->addedTick == tick)
            continue;
        e->elapsed += dt;
        if (e->interval <= 0) {
            e->elapsed = 0;
            e->callback(static_cast<float>(dt));
        } else {
            // At most a few catch-up calls per tick: a long interval never floods.
            for (int n = 0; n < 4 && !e->removed && e->elapsed >= e->interval - kTimeEpsilon; ++n) {
                // Taken off before the call, with any remainder carried over: at interval 0.1 and
                // 0.5 elapsed, four calls run and about 0.1 is left for the next tick.
                e->elapsed -= e->interval;
                e->callback(static_cast<float>(e->interval));
                if (!running_ || paused_)
                    break;
            }
        }
        if (!running_ || paused_)
            break;
    }
    std::erase_if(schedules_, [](const auto& e) { return e->removed; });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& c : children_)
        c->cleanup();
}

// --- running ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child's onEnter finds its parent already running.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->onExit();
}

// --- input --------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener listener) {
    // Shared ownership lets whoever holds a copy of the pointer keep the listener alive after
    // removeAllListeners.
    touchListeners_.push_back(std::make_shared<TouchListener>(std::move(listener)));
}

void Node::addKeyListener(KeyListener listener) {
    keyListeners_.push_back(std::make_shared<KeyListener>(std::move(listener)));
}

void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_)
        return;
    Affine world = parentWorld * nodeToParentTransform();
    if (cameraSpin_ != 1) {
        float ax = anchor_.x * contentSize_.width;
        // Squeezes x about the anchor, which stays still: with width 100, anchor 0.5 and spin 0.5,
        // x of 0, 50 and 100 become 25, 50 and 75. Children inherit it through the world
        // transform.
        Affine squash{cameraSpin_, 0, 0, 1, ax - cameraSpin_ * ax, 0};
        world = world * squash;
    }
    uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    sortChildren();
    // The index carries on from the first loop into the second, which puts this node's own drawing
    // between its negative and its other children.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(list, world, opacity);
    draw(list, world, opacity);
    for (; i < children_.size(); ++i)
        children_[i]->visit(list, world, opacity);
}

void Node::walk(const std::function<void(Node&)>& fn) {
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->walk(fn);
    fn(*this);
    for (; i < children_.size(); ++i)
        children_[i]->walk(fn);
}

void Node::draw(DrawList&, const Affine&, uint8_t) {}

} // namespace engine
