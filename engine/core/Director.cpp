/*
 * Keeps the stack of scenes and moves the game on by a fixed step per frame. Replacing, pushing
 * and popping go through apply(), which acts at once or, while a transition runs, keeps the latest
 * request for finishTransition(). tick() steps the tracked nodes and particles, then the
 * transition, and buildFrame() turns the state it leaves into draw lists. A touch is offered to
 * listeners when it begins, and its later events go to those that claimed it. Objects released
 * during a tick stay alive until its end, because the tick works on raw node pointers.
 */
#include "engine/core/Director.h"
#include "engine/core/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"

#include <algorithm>

namespace engine {

namespace {
Director* gDirector = nullptr;
// Slack for summed steps: thirty steps of 1/60 may add up to a hair under 0.5, and without it a
// half-second transition could run one tick too long.
constexpr double kTimeEpsilon = 1e-7;

// Drops empty slots and nodes with nothing left to run, keeping the others in order.
template <class Has> void compact(std::vector<Node*>& nodes, int Node::*slot, Has hasWork) {
    // Works in place: with A, null, B (nothing to run) and C, the list becomes A, C; C's slot goes
    // from 3 to 1 and B's to -1.
    size_t out = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node* n = nodes[i];
        if (!n)
            continue;
        if (!hasWork(n)) {
            n->*slot = -1;
            continue;
        }
        // The slot has to follow the node to its new place, since the untrack methods clear
        // whatever entry the slot points at.
        n->*slot = static_cast<int>(out);
        nodes[out++] = n;
    }
    nodes.resize(out);
}
} // namespace

Director* Director::instance() {
    return gDirector;
}

Director::Director(Trace& trace) : trace_(trace) {
    gDirector = this;
}

// The global pointer is cleared only after shutdown(), and only if it still points here: a
// director made later has already taken it over.
Director::~Director() {
    shutdown();
    if (gDirector == this)
        gDirector = nullptr;
}

void Director::shutdown() {
    // Scenes go while the director is still reachable from the nodes' destructors.
    transition_.reset();
    pending_.reset();
    // Top scene first, one at a time. Unlike end(), nothing here calls exit() on a scene before it
    // is destroyed.
    while (!stack_.empty())
        stack_.pop_back();
    touches_.clear();
    // flushReleased() does nothing while this is set, so it has to be cleared for the released
    // objects to be freed here.
    inTick_ = false;
    flushReleased();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0)
        interval_ = seconds;
}

// --- scenes -------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

// Starts the first scene. With a scene already on the stack this becomes a replace without a
// transition, and after end() the scene is simply dropped.
void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene || ended_)
        return;
    if (!stack_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(std::move(scene));
    enter(stack_.back().get());
    traceScene("run");
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition t) {
    if (scene)
        apply({Request::Op::Replace, std::move(scene), t});
}

void Director::pushScene(std::unique_ptr<Scene> scene, Transition t) {
    if (scene)
        apply({Request::Op::Push, std::move(scene), t});
}

void Director::popScene() {
    apply({Request::Op::Pop, nullptr, {}});
}

void Director::apply(Request r) {
    if (ended_) {
        if (r.scene)
            releaseLater(std::move(r.scene));
        return;
    }
    // A duration of zero or less counts as no transition, which also keeps buildFrame() from
    // dividing by zero.
    bool animated = r.t.kind != TransitionKind::None && r.t.duration > 0;

    if (r.op == Request::Op::Pop && transition_ && transition_->covered) {
        // Popping while the pushed scene is still coming in: show the scene below at once.
        std::unique_ptr<Scene> top = std::move(stack_.back());
        stack_.pop_back();
        // The scene below needs no enter(): it is still running, because a covered scene is exited
        // only in finishTransition().
        exit(top.get());
        releaseLater(std::move(top));
        transition_.reset();
        touches_.clear();
        traceScene("pop");
        return;
    }
    // Only one request is kept. If A is waiting when B arrives, A's scene is released without ever
    // being entered.
    if (transition_) {
        // One change at a time: the latest request waits for the running transition.
        if (pending_ && pending_->scene)
            releaseLater(std::move(pending_->scene));
        pending_ = std::move(r);
        return;
    }
    // Touches do not carry over to another scene: with their entries gone, later moves and lifts
    // of the same fingers find nothing in dispatchToClaims().
    touches_.clear();

    switch (r.op) {
    case Request::Op::Replace:
    case Request::Op::Push: {
        bool push = r.op == Request::Op::Push;
        if (stack_.empty()) {
            stack_.push_back(std::move(r.scene));
            enter(stack_.back().get());
            traceScene("run");
            return;
        }
        if (push) {
            Scene* below = stack_.back().get();
            // Without a transition the scene below leaves before the new one enters. With one,
            // both run until finishTransition() exits the covered scene.
            if (!animated)
                exit(below);
            stack_.push_back(std::move(r.scene));
            enter(stack_.back().get());
            if (animated)
                transition_ = ActiveTransition{r.t, 0, nullptr, below, tickIndex_};
            traceScene("push");
        } else {
            std::unique_ptr<Scene> old = std::move(stack_.back());
            stack_.back() = std::move(r.scene);
            if (animated) {
                enter(stack_.back().get());
                // The transition now owns the old scene, which goes on running and being drawn
                // until the end. The stack holds only the new one, so getRunningScene() already
                // returns that.
                transition_ = ActiveTransition{r.t, 0, std::move(old), nullptr, tickIndex_};
            } else {
                exit(old.get());
                releaseLater(std::move(old));
                enter(stack_.back().get());
            }
            traceScene("replace");
        }
        return;
    }
    case Request::Op::Pop: {
        // Popping the last scene ends the director instead of leaving an empty stack.
        if (stack_.size() <= 1) {
            end();
            return;
        }
        std::unique_ptr<Scene> top = std::move(stack_.back());
        stack_.pop_back();
        exit(top.get());
        releaseLater(std::move(top));
        enter(stack_.back().get());
        traceScene("pop");
        return;
    }
    }
}

// Takes the transition out before anything else, so that exit() and the waiting request find none
// running; otherwise apply() would only put the request back in the queue.
void Director::finishTransition() {
    ActiveTransition t = std::move(*transition_);
    transition_.reset();
    if (t.outgoing) {
        exit(t.outgoing.get());
        releaseLater(std::move(t.outgoing));
    }
    if (t.covered)
        exit(t.covered);
    if (pending_) {
        Request r = std::move(*pending_);
        // Emptied before apply(), which may start a new transition; a request left here would be
        // run again when that one finished.
        pending_.reset();
        apply(std::move(r));
    }
}

void Director::end() {
    if (ended_)
        return;
    // Set before any scene is exited, so a scene change asked for from onExit() is turned away by
    // apply().
    ended_ = true;
    if (transition_ && transition_->outgoing)
        releaseLater(std::move(transition_->outgoing));
    transition_.reset();
    if (pending_ && pending_->scene)
        releaseLater(std::move(pending_->scene));
    pending_.reset();
    while (!stack_.empty()) {
        exit(stack_.back().get());
        releaseLater(std::move(stack_.back()));
        stack_.pop_back();
    }
    touches_.clear();
}

// The isRunning() tests here and in exit() make both harmless to repeat, so a scene that is
// already running is not entered twice.
void Director::enter(Scene* s) {
    if (s && !s->isRunning())
        s->onEnter();
}

void Director::exit(Scene* s) {
    if (s && s->isRunning())
        s->onExit();
}

// Call it after the stack has changed: the name recorded is that of the scene now on top, which
// for a pop is the one uncovered.
void Director::traceScene(const char* op) {
    Scene* s = getRunningScene();
    ring_.sceneChanged();
    trace_.record("scene", {{"op", std::string(op)}, {"name", s ? s->name() : std::string()}});
}

// --- frame loop ---------------------------------------------------------------------------

void Director::frame() {
    if (!ended_) {
        // This clock runs on while animation is stopped; gameTime_ moves only in tick(). Both
        // count steps, not measured time: at 1/60, sixty frames make one second.
        clock_ += interval_;
        if (animating_)
            tick(interval_);
    }
    // Runs after the end too, so the scenes released by end() are still freed.
    flushReleased();
}

void Director::tick(double dt) {
    if (ended_)
        return;
    // A key's gesture moves on as a finger's touches would arrive: before the tick.
    gesture_.tick(dt);
    if (!transition_ && getRunningScene())
        ring_.tick(dt);
    // From here until it is cleared, releaseLater() only collects: a call-back may release the
    // very node being stepped.
    inTick_ = true;
    ++tickIndex_;
    gameTime_ += dt;

    // The count is taken first, so nodes added by a call-back wait for the next tick. Nodes
    // removed meanwhile leave a null entry, so the indexes stay valid.
    size_t n = scheduleNodes_.size();
    for (size_t i = 0; i < n; ++i) {
        Node* node = scheduleNodes_[i];
        if (node && node->running_ && !node->paused_)
            node->stepSchedules(dt, tickIndex_);
    }
    // Read after the schedules have run, so a node tracked by one of their call-backs is already
    // part of this pass.
    n = actionNodes_.size();
    for (size_t i = 0; i < n; ++i) {
        Node* node = actionNodes_[i];
        if (node && node->running_ && !node->paused_)
            node->stepActions(dt, tickIndex_);
    }
    for (size_t i = 0; i < particles_.size(); ++i)
        if (!particles_[i]->isPaused())
            particles_[i]->update(dt);

    // A transition begun during tick 11 has startTick 11 and first advances in tick 12; one begun
    // between ticks 10 and 11 has startTick 10 and advances in 11.
    if (transition_ && transition_->startTick != tickIndex_) {
        transition_->elapsed += dt;
        if (transition_->elapsed >= transition_->t.duration - kTimeEpsilon)
            finishTransition();
    }

    // Compacting reads the nodes, so it has to come before flushReleased() frees any of them.
    compact(actionNodes_, &Node::actionSlot_, [](Node* n) { return !n->actions_.empty(); });
    compact(scheduleNodes_, &Node::scheduleSlot_, [](Node* n) { return !n->schedules_.empty(); });
    inTick_ = false;
    flushReleased();
}

void Director::buildFrame(Frame& out) {
    out.scene.clear();
    out.outgoing.clear();
    out.transition = TransitionKind::None;
    out.progress = 0;
    out.backwards = false;
    if (view_) {
        Size d = view_->getDesignResolutionSize();
        out.scene.setBounds({0, 0, d.width, d.height});
        out.outgoing.setBounds({0, 0, d.width, d.height});
    }
    if (transition_) {
        out.transition = transition_->t.kind;
        out.progress = static_cast<float>(
            std::clamp(transition_->elapsed / transition_->t.duration, 0.0, 1.0));
        out.backwards = transition_->t.backwards;
        // A replace has an outgoing scene and a push a covered one; either is drawn into the
        // second list.
        Scene* from = transition_->outgoing ? transition_->outgoing.get() : transition_->covered;
        if (from)
            from->visit(out.outgoing, Affine{}, 255);
    }
    if (Scene* s = getRunningScene())
        s->visit(out.scene, Affine{}, 255);
    if (!transition_)
        ring_.draw(out.scene);
}

// --- input --------------------------------------------------------------------------------

std::vector<std::shared_ptr<TouchListener>> Director::collectListeners(Scene* s) {
    std::vector<std::shared_ptr<TouchListener>> out;
    s->walk([&out](Node& n) {
        if (n.isRunning())
            for (auto& l : n.touchListeners())
                out.push_back(l);
    });
    // What is drawn on top hears first.
    std::reverse(out.begin(), out.end());
    return out;
}

void Director::touchBegan(int id, Vec2 p) {
    Scene* s = getRunningScene();
    if (ended_ || transition_ || !s)
        return;
    // A finger takes over from the keys.
    if (id != KeyGesture::kTouchId) {
        ring_.hide();
        gesture_.cancel();
    }
    // An id that is already down starts afresh, and its earlier claims are dropped.
    touches_[id] = TouchState{{}, p, p};
    Touch t{id, p, p, p};
    for (auto& l : collectListeners(s)) {
        if (!l->onTouchBegan || !l->onTouchBegan(t))
            continue;
        // Looked up again after each handler, because a scene change made there empties touches_
        // and would leave an older iterator dangling.
        auto it = touches_.find(id);
        if (it == touches_.end())
            break; // the scene changed under the touch
        it->second.claims.push_back({l});
        // Swallowing counts only for a listener that claimed the touch; one that declined lets it
        // through to those below.
        if (l->swallowTouches)
            break;
    }
    flushReleased();
}

// Phase 0 is a move, 1 a lift and 2 a cancel.
void Director::dispatchToClaims(int id, Vec2 p, int phase) {
    auto it = touches_.find(id);
    if (it == touches_.end() || ended_ || transition_)
        return;
    // Built before `previous` is updated: for a touch begun at x 10 and moved to 20 and then 35,
    // the last event carries start 10 and previous 20.
    Touch t{id, p, it->second.start, it->second.previous, phase == 2};
    // A copy, since a handler may change the scene and so empty touches_ during the loop.
    std::vector<Claim> claims = it->second.claims;
    it->second.previous = p;
    // Erased before the handlers run, so isTouchDown() is already false for this finger inside
    // onTouchEnded and onTouchCancelled.
    if (phase != 0)
        touches_.erase(it);
    for (auto& c : claims) {
        // Claims do not keep a listener alive; one that has gone since the touch began is passed
        // over.
        auto l = c.listener.lock();
        if (!l)
            continue;
        if (phase == 0 && l->onTouchMoved)
            l->onTouchMoved(t);
        else if (phase == 1 && l->onTouchEnded)
            l->onTouchEnded(t);
        else if (phase == 2 && l->onTouchCancelled)
            l->onTouchCancelled(t);
    }
    flushReleased();
}

void Director::touchMoved(int id, Vec2 p) {
    dispatchToClaims(id, p, 0);
}
void Director::touchEnded(int id, Vec2 p) {
    dispatchToClaims(id, p, 1);
}
void Director::touchCancelled(int id, Vec2 p) {
    dispatchToClaims(id, p, 2);
}

void Director::cancelAllTouches() {
    // Listed apart because dispatchToClaims() erases from touches_, and sorted by id because a
    // hash map's order is not fixed.
    std::vector<std::pair<int, Vec2>> held;
    for (const auto& [id, state] : touches_)
        held.emplace_back(id, state.previous);
    std::sort(held.begin(), held.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, at] : held)
        dispatchToClaims(id, at, 2);
    // Held through a transition, which hears no touches: forgotten all the same.
    touches_.clear();
}

void Director::keyReleased(KeyCode key) {
    Scene* s = getRunningScene();
    if (ended_ || transition_ || !s)
        return;
    // Counted before the ring sees the key, so keys the ring takes are included.
    if (key != KeyCode::Back && key != KeyCode::Menu)
        ++keysHeard_;
    if (ring_.key(key)) {
        flushReleased();
        return;
    }
    std::vector<std::shared_ptr<KeyListener>> listeners;
    std::shared_ptr<KeyListener> topSwallower;
    s->walk([&](Node& n) {
        if (n.isRunning())
            for (auto& l : n.keyListeners()) {
                listeners.push_back(l);
                if (l->swallowKeys)
                    topSwallower = l; // drawing order: the last one is on top
            }
    });
    // A swallower silences every other listener, including those drawn above it: with A, B
    // (swallowing) and C in drawing order, only B hears the key.
    if (topSwallower)
        listeners = {topSwallower};
    for (auto& l : listeners)
        if (l->onKeyReleased)
            l->onKeyReleased(key);
    flushReleased();
}

// --- bookkeeping --------------------------------------------------------------------------

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (node)
        releasedNodes_.push_back(std::move(node));
}

void Director::releaseLater(std::unique_ptr<Action> action) {
    if (action)
        releasedActions_.push_back(std::move(action));
}

// Destructors may release more objects, so it repeats until both lists are empty. A nested call
// returns at once and leaves the new objects to the outer loop.
void Director::flushReleased() {
    if (inTick_ || flushing_)
        return;
    flushing_ = true;
    while (!releasedNodes_.empty() || !releasedActions_.empty()) {
        auto actions = std::move(releasedActions_);
        auto nodes = std::move(releasedNodes_);
        releasedActions_.clear();
        releasedNodes_.clear();
        // Actions are destroyed before the nodes released alongside them.
        actions.clear();
        nodes.clear();
    }
    flushing_ = false;
}

// The node must not be in the list already: a second entry would take over the slot, and
// untrackActions() could no longer clear the first.
void Director::trackActions(Node* node) {
    node->actionSlot_ = static_cast<int>(actionNodes_.size());
    actionNodes_.push_back(node);
}

// Leaves a null entry instead of erasing, so other nodes' slots and a running tick's indexes stay
// right; compact() closes the gap. A slot of -1 is ignored.
void Director::untrackActions(Node* node) {
    if (node->actionSlot_ >= 0 && static_cast<size_t>(node->actionSlot_) < actionNodes_.size())
        actionNodes_[static_cast<size_t>(node->actionSlot_)] = nullptr;
    node->actionSlot_ = -1;
}

void Director::trackSchedules(Node* node) {
    node->scheduleSlot_ = static_cast<int>(scheduleNodes_.size());
    scheduleNodes_.push_back(node);
}

void Director::untrackSchedules(Node* node) {
    if (node->scheduleSlot_ >= 0 &&
        static_cast<size_t>(node->scheduleSlot_) < scheduleNodes_.size())
        scheduleNodes_[static_cast<size_t>(node->scheduleSlot_)] = nullptr;
    node->scheduleSlot_ = -1;
}

void Director::trackParticles(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end())
        particles_.push_back(p);
}

void Director::untrackParticles(ParticleSystem* p) {
    std::erase(particles_, p);
}

// Paused nodes, nodes marked as idle motion and paused particle systems do not count as activity.
// Scheduled call-backs are not looked at.
bool Director::onlyIdleLoops() const {
    if (transition_ || pending_ || !touches_.empty())
        return false;
    for (const Node* node : actionNodes_)
        if (node && node->running_ && !node->paused_ && !node->idleMotion_ &&
            !node->runsOnlyEndlessActions())
            return false;
    // A negative duration means endless emission. Any other system counts as busy until it has
    // stopped emitting and its last particle is gone.
    for (const ParticleSystem* p : particles_)
        if (!p->isPaused() && p->config().duration >= 0 &&
            (p->isActive() || p->getParticleCount() > 0))
            return false;
    return true;
}

// Counts tracked nodes, paused ones included; a node whose actions have run out still counts until
// the tick compacts the list.
size_t Director::runningActionNodes() const {
    return std::count_if(actionNodes_.begin(), actionNodes_.end(),
                         [](Node* n) { return n != nullptr; });
}

} // namespace engine
