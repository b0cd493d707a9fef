#pragma once

#include <string>

namespace engine {

// The object the platform calls at launch and when the app leaves or returns to the
// foreground. The game derives its application from this.
class Application {
public:
    virtual ~Application() = default;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    void openURL(const std::string& url);
};

} // namespace engine
