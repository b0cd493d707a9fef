#pragma once

#include "engine/core/Input.h"
#include "engine/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class DrawList;
class Director;
using ActionPtr = std::unique_ptr<Action>;

// A scheduled member call-back: runs every `interval` seconds while its node runs.
struct ScheduleEntry {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;
    double elapsed = 0;
    uint64_t addedTick = 0;
    bool removed = false;
};

// The scene graph's building block. Parents own their children; the director frees a removed
// node at the end of the current tick or event, so a call-back may remove its own node.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree ------------------------------------------------------------------------------
    template <class T> T* addChild(std::unique_ptr<T> child, int zOrder = 0, int tag = -1) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder, tag);
        return raw;
    }
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildAt(size_t i) const { return children_[i].get(); }
    // Children in drawing order (z-order, then insertion).
    std::vector<Node*> getChildren();
    Node* getScene();

    // --- geometry ---------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; } // clockwise
    float getRotation() const { return rotation_; }
    // A draw-only squash along x, used by the orbit-camera spin; no effect on the box.
    void setCameraSpin(float cosine) { cameraSpin_ = cosine; }
    float getCameraSpin() const { return cameraSpin_; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle through this node's own transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- look -------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }

    // --- actions ----------------------------------------------------------------------------
    // The action's first step comes on the next tick.
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;
    // Every action still running repeats for ever (an idle loop: a breathing button).
    bool runsOnlyEndlessActions() const;
    // Whatever this node runs comes round again for as long as the game waits for the child
    // (a hint that shows every few seconds), so it counts as an idle loop, finite steps and all.
    void setIdleMotion(bool on) { idleMotion_ = on; }
    bool isIdleMotion() const { return idleMotion_; }
    // Pause and resume this node's actions and schedules; they keep their progress.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- scheduler --------------------------------------------------------------------------
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Stops the actions and schedules of this node and all its descendants.
    void cleanup();

    // --- running ----------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- input ------------------------------------------------------------------------------
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- drawing ----------------------------------------------------------------------------
    // Appends this node and its visible descendants in drawing order.
    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity);
    // Calls fn on this node and every descendant in drawing order (visible or not).
    void walk(const std::function<void(Node&)>& fn);
    uint8_t getDisplayedOpacity() const;

    // Live nodes in the process, for leak checks.
    static long liveCount();

protected:
    virtual void draw(DrawList& list, const Affine& world, uint8_t opacity);

private:
    friend class Director;
    friend class ActionManager;
    friend class Scheduler;

    void addChildNode(std::unique_ptr<Node> child, int zOrder, int tag);
    void sortChildren();
    std::unique_ptr<Node> detachChild(Node* child);
    void stepActions(double dt, uint64_t tick);
    void stepSchedules(double dt, uint64_t tick);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool childrenSorted_ = true;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float cameraSpin_ = 1;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;

    bool running_ = false;
    bool paused_ = false;
    bool idleMotion_ = false;

    std::vector<ActionPtr> actions_;
    int actionSlot_ = -1;
    std::vector<std::unique_ptr<ScheduleEntry>> schedules_;
    int scheduleSlot_ = -1;

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

} // namespace engine
