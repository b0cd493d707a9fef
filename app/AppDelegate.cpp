#include "app/AppDelegate.h"

#include "app/ChosenLanguage.h"
#include "app/GentleBreak.h"
#include "app/SwitchScan.h"
#include "app/MusicState.h"
#include "app/SoundSwitches.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Splash.h"
#include "state/DailyBonus.h"
#include "state/KeyRanges.h"
#include "state/ParentSettings.h"

AppDelegate::AppDelegate() {
    setMusicState(1);
    // Before anything reads or sets a key: a store edited by hand is pulled into range.
    if (engine::Engine::exists()) {
        applyKeyRanges(engine::settings());
        parents::applyRanges(engine::settings());
        applySoundSwitches(engine::audio());
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The ad client is up before any scene can ask it for an interstitial.
    engine::ads().init();

    engine::Director& director = engine::director();
    director.setDisplayStats(false);
    // The view is the platform's; the game only sets how the design space fits it.
    engine::View* view = director.getView();
    view->setDesignResolutionSize(engine::kDesignSize.width, engine::kDesignSize.height,
                                  engine::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0f / 60);
    director.setView(view);

    chosen_language::start();
    countLaunchTowardsBonus();
    gentle_break::restartCount();
    switch_scan::apply();

    director.runWithScene(Scene_Splash::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
}
