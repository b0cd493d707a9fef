/*
 * Leaves a scene for home by raising the caller's guard, starting the fade and letting a timed
 * action on the old layer lower it.
 */
#include "effects/BackToHome.h"

#include "app/PrivateMessage.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"

using namespace engine;

void fadeBackToHome(Layer& layer, std::unique_ptr<Scene> (*makeHome)(), bool& guard,
                    std::function<void()> onGuardDropped) {
    guard = true;
    privateMessage("showSlot1");
    director().replaceScene(makeHome(), Transition::fade(1.0));
    // guard is captured by reference, so it must outlive the delay; the callback is copied.
    layer.runAction(act::sequence(act::delay(1.0), act::call([&guard, onGuardDropped] {
                                      guard = false;
                                      if (onGuardDropped)
                                          onGuardDropped();
                                  })));
}
