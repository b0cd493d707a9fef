// Sound effects: copies of one sound asked for in the same tick start once, so they do not
// stack up and clip; the trace still shows every request.

#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Sounds : public EngineTest {
protected:
    // How many times the back end was asked to start the file.
    long started(const std::string& file) {
        const auto& all = d.platform().startedEffects;
        return std::count_if(all.begin(), all.end(), [&](const std::string& path) {
            return std::filesystem::path(path).filename() == file;
        });
    }
};

} // namespace

TEST_F(Sounds, OneSoundAskedForManyTimesInATickStartsOnce) {
    // From a tick's actions, as when five shoes appear together.
    for (int i = 0; i < 5; ++i)
        layer->runAction(act::call([] { audio().playEffect("click.mp3"); }));
    layer->runAction(act::call([] { audio().playEffect("pop.mp3"); }));
    d.step();
    EXPECT_EQ(started("click.mp3"), 1);
    EXPECT_EQ(started("pop.mp3"), 1); // a different sound is not held back
    EXPECT_EQ(d.trace().count("sound", "file", "click.mp3"), 5);

    // The next tick may start it again.
    layer->runAction(act::call([] { audio().playEffect("click.mp3"); }));
    d.step();
    EXPECT_EQ(started("click.mp3"), 2);
}

TEST_F(Sounds, ASoundStoppedInItsTickCanStartAgain) {
    d.step();
    audio().playEffect("click.mp3");
    audio().playEffect("click.mp3");
    audio().stopAllEffects();
    audio().playEffect("click.mp3");
    EXPECT_EQ(started("click.mp3"), 2);
}
