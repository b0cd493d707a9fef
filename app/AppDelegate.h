#pragma once

#include "engine/core/Application.h"

// The game's application object: the platform calls it once the process is up and when the
// app leaves or returns to the foreground.
class AppDelegate : public engine::Application {
public:
    // Every process starts with music wanted.
    AppDelegate();

    // Starts the ad client, sets up the display, counts the launch towards the daily bonus and
    // shows the splash. Always succeeds.
    bool applicationDidFinishLaunching() override;
    // Away and back only stop and restart the frame loop; the running scene stays as it was.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
