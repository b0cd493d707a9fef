/*
 * Erases the store first and resets the running game only once that has worked, so a failure
 * returns before music, play count or scene is touched.
 */
#include "app/FreshStart.h"

#include "app/GentleBreak.h"
#include "app/MusicState.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Splash.h"
#include "state/DailyBonus.h"
#include "state/ParentSettings.h"

#include <string>

using namespace engine;

bool startAfresh(const std::function<void()>& onceErased) {
    // The grown-up's own choices stay: a fresh start is for the child (a younger sibling's turn).
    const auto grownUps = [](const std::string& key) { return key.starts_with(parents::kPrefix); };
    if (!settings().startAfresh(grownUps)) {
        trace().record("parents", {{"op", std::string("reset_failed")}});
        return false;
    }
    // The callback is empty by default, and calling an empty std::function would throw.
    if (onceErased)
        onceErased();
    trace().record("parents", {{"op", std::string("reset")}});
    setMusicState(1);
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    // The engine keeps running, so play is counted from the present game time.
    gentle_break::restartCount();
    countLaunchTowardsBonus();
    director().replaceScene(Scene_Splash::createScene(), Transition::fade(1.0));
    return true;
}
