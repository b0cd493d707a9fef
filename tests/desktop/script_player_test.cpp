/*
 * Runs short input scripts through parseScript and ScriptPlayer and checks which input events come
 * out and before which frame. The play helper parses a script, steps a clock one frame at a time
 * and hands the player a Recorder, which stands in for the game and turns each callback into a
 * line of text. Each test then compares that log with an exact list, so order, touch ids and
 * positions all count.
 */
#include "engine/sdl/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using engine::Vec2;
using engine::sdl::parseScript;
using engine::sdl::ScriptPlayer;

namespace {

// Seconds in a script turn into frame numbers through this: 0.5 s is frame 30, 2 s is frame 120.
constexpr double kFrame = 1.0 / 60;

// Writes down what reached it, with the frame it arrived before.
struct Recorder : engine::sdl::InputSink {
    int frame = 0;
    std::vector<std::string> log;
    void note(const char* what, int id, Vec2 p) {
        std::ostringstream s;
        s << frame << " " << what << " " << id << " " << p.x << "," << p.y;
        log.push_back(s.str());
    }
    void down(int id, Vec2 p) override { note("down", id, p); }
    void move(int id, Vec2 p) override { note("move", id, p); }
    void up(int id, Vec2 p) override { note("up", id, p); }
    void back() override { log.push_back(std::to_string(frame) + " back"); }
    void background() override { log.push_back(std::to_string(frame) + " background"); }
    void foreground() override { log.push_back(std::to_string(frame) + " foreground"); }
    void key(engine::KeyCode k) override {
        log.push_back(std::to_string(frame) + " key " + std::to_string(static_cast<int>(k)));
    }
};

// The frames argument must reach past the script's last event, or the finished() check fails: a
// script ending at 2 s needs more than 120 frames, hence 130.
std::vector<std::string> play(const std::string& script, int frames) {
    std::istringstream in(script);
    auto parsed = parseScript(in, "t");
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns one.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.commands, kFrame);
    Recorder r;
    // The recorder's own counter drives the loop, so each logged line carries the frame whose
    // beforeFrame call caused it.
    for (r.frame = 0; r.frame < frames; ++r.frame)
        player.beforeFrame(r.frame * kFrame, r); // the clock a frame at a time, as the loop does
    EXPECT_TRUE(player.finished());
    return r.log;
}

} // namespace

TEST(ScriptPlayer, RunsLinesAtTheFrameOfTheirTime) {
    auto log = play("at 0.5 tap 548 250\nat 1.0 back\nat 1.0 background\nat 2 foreground\n", 130);
    // A tap presses and releases before the same frame, and two commands with the same time keep
    // their script order.
    std::vector<std::string> expected = {"30 down 1000 548,250", "30 up 1000 548,250", "60 back",
                                         "60 background", "120 foreground"};
    EXPECT_EQ(log, expected);
}

TEST(ScriptPlayer, DownMoveUpShareOneTouch) {
    auto log = play("at 0 down 1 2\nat 0.1 move 3 4\nat 0.2 up 5 6\nat 0.3 tap 7 8\n", 20);
    // The id stays 1000 from the press to its release; the tap that follows is a new touch and
    // gets 1001.
    std::vector<std::string> expected = {"0 down 1000 1,2", "6 move 1000 3,4", "12 up 1000 5,6",
                                         "18 down 1001 7,8", "18 up 1001 7,8"};
    EXPECT_EQ(log, expected);
}

TEST(ScriptPlayer, DragMovesEveryFrameAndReleasesAtItsEnd) {
    // 0.05 s is 3 frames: press, a move after each frame, release at the end point.
    auto log = play("at 0.1 drag 0 0 30 60 0.05\n", 12);
    // A third of the way per frame: 30 / 3 = 10 across and 60 / 3 = 20 down. The last move and the
    // release both come before frame 9.
    std::vector<std::string> expected = {"6 down 1000 0,0", "7 move 1000 10,20",
                                         "8 move 1000 20,40", "9 move 1000 30,60",
                                         "9 up 1000 30,60"};
    EXPECT_EQ(log, expected);
}

TEST(ScriptPlayer, KeysReachTheGameAtTheirFrameAndEscapeIsTheBackKey) {
    auto log = play("at 0.5 key space\nat 0.5 key tab\nat 1.0 key escape\n", 70);
    auto code = [](engine::KeyCode k) { return std::to_string(static_cast<int>(k)); };
    std::vector<std::string> expected = {"30 key " + code(engine::KeyCode::Press),
                                         "30 key " + code(engine::KeyCode::Next), "60 back"};
    EXPECT_EQ(log, expected);
}
