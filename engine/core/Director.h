#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/FocusRing.h"
#include "engine/core/Input.h"
#include "engine/core/KeyGesture.h"
#include "engine/core/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Scene;
class ParticleSystem;
class Trace;

struct Transition {
    TransitionKind kind = TransitionKind::None;
    double duration = 0;
    bool backwards = false;

    static Transition none() { return {}; }
    static Transition fade(double seconds) { return {TransitionKind::Fade, seconds, false}; }
    static Transition pageTurn(double seconds, bool backwards) {
        return {TransitionKind::PageTurn, seconds, backwards};
    }
};

// The scene manager: the scene stack, transitions, the fixed-step frame loop, and input
// dispatch. One frame: the clock moves on; when animating, one tick runs scheduled
// call-backs, then actions, then particles.
class Director {
public:
    explicit Director(Trace& trace);
    ~Director();
    // The director of the current engine, or null.
    static Director* instance();

    // --- configuration ------------------------------------------------------------------------
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    View* getView() { return view_; }
    void setView(View* view) { view_ = view; }
    View& ownView() { return ownView_; }

    // --- scenes -------------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, Transition t = {});
    void pushScene(std::unique_ptr<Scene> scene, Transition t = {});
    void popScene();
    void end();
    // Frees every scene now (the engine's own teardown).
    void shutdown();
    bool hasEnded() const { return ended_; }
    // The scene on top (the incoming one during a transition).
    Scene* getRunningScene() const;
    size_t stackDepth() const { return stack_.size(); }
    bool inTransition() const { return transition_.has_value(); }

    // --- frame loop ---------------------------------------------------------------------------
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame of the platform's loop.
    void frame();
    // One game tick of dt seconds (the frame calls it with the animation interval).
    void tick(double dt);
    void buildFrame(Frame& out);
    double clock() const { return clock_; }       // seconds of frames since start
    double gameTime() const { return gameTime_; } // seconds of ticks since start
    uint64_t tickIndex() const { return tickIndex_; }

    // --- input (design space) -----------------------------------------------------------------
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    // Cancels every touch held down, where it is (the game going to the background: a finger
    // lifted while the window is away never reaches it).
    void cancelAllTouches();
    // The focus ring takes its keys first; the rest go to the running scene's key listeners.
    void keyReleased(KeyCode key);
    // Fingers on the running scene right now (pressed and not yet lifted).
    size_t touchesDown() const { return touches_.size(); }
    bool isTouchDown(int id) const { return touches_.count(id) > 0; }
    // Keys for playing without a finger let go so far (not the back or menu key), the ring's
    // own too: a hint waits for a child who does nothing at all.
    uint64_t keysHeard() const { return keysHeard_; }
    FocusRing& focusRing() { return ring_; }
    // Taps and carries played for keys, through the same touches as a finger's.
    KeyGesture& keyGesture() { return gesture_; }

    // --- bookkeeping for nodes ----------------------------------------------------------------
    void releaseLater(std::unique_ptr<Node> node);
    void releaseLater(std::unique_ptr<class Action> action);
    void flushReleased();
    void trackActions(Node* node);
    void untrackActions(Node* node);
    void trackSchedules(Node* node);
    void untrackSchedules(Node* node);
    void trackParticles(ParticleSystem* p);
    void untrackParticles(ParticleSystem* p);
    size_t runningActionNodes() const;
    // Nothing runs but endless loops: no transition or scene change under way, no finger down,
    // every running action repeats for ever and every particle system emits for ever or is
    // spent. A window may then show fewer frames a second; the ticks go on as ever.
    bool onlyIdleLoops() const;

private:
    struct ActiveTransition {
        Transition t;
        double elapsed = 0;
        std::unique_ptr<Scene> outgoing; // replace: the old scene, destroyed at the end
        Scene* covered = nullptr;        // push: the scene left underneath, paused at the end
        uint64_t startTick = 0;          // like an action, it first counts the next tick
    };
    struct Request {
        enum class Op { Replace, Push, Pop } op;
        std::unique_ptr<Scene> scene;
        Transition t;
    };
    struct Claim {
        std::weak_ptr<TouchListener> listener;
    };

    void apply(Request r);
    void finishTransition();
    void enter(Scene* s);
    void exit(Scene* s);
    void traceScene(const char* op);
    std::vector<std::shared_ptr<TouchListener>> collectListeners(Scene* s);
    void dispatchToClaims(int id, Vec2 p, int phase);

    Trace& trace_;
    View ownView_;
    View* view_ = &ownView_;
    bool displayStats_ = true;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    double clock_ = 0;
    double gameTime_ = 0;
    uint64_t tickIndex_ = 0;
    bool inTick_ = false;
    bool flushing_ = false;

    std::vector<std::unique_ptr<Scene>> stack_;
    std::optional<ActiveTransition> transition_;
    std::optional<Request> pending_;

    std::vector<Node*> actionNodes_;
    std::vector<Node*> scheduleNodes_;
    std::vector<ParticleSystem*> particles_;
    std::vector<std::unique_ptr<Node>> releasedNodes_;
    std::vector<std::unique_ptr<class Action>> releasedActions_;

    struct TouchState {
        std::vector<Claim> claims;
        Vec2 start, previous;
    };
    std::unordered_map<int, TouchState> touches_;
    uint64_t keysHeard_ = 0;
    KeyGesture gesture_{*this};
    FocusRing ring_{*this, trace_, gesture_};
};

} // namespace engine
