#pragma once

#include "engine/core/Layer.h"

#include <memory>
#include <string>

namespace engine {

// The root of what is on screen. `name` is the class of its layer, for the trace.
class Scene : public Node {
public:
    explicit Scene(std::string name);

    const std::string& name() const { return getName(); }

    // Builds a scene holding one freshly made layer of type L: constructed, initialised, and
    // added when init() succeeds (dropped otherwise, leaving an empty scene).
    template <class L, class... Args>
    static std::unique_ptr<Scene> withLayer(std::string name, Args&&... args) {
        auto scene = std::make_unique<Scene>(std::move(name));
        auto layer = std::make_unique<L>(std::forward<Args>(args)...);
        if (layer->init())
            scene->addChild(std::move(layer));
        return scene;
    }

    // The first child layer of type L, or null.
    template <class L> L* layer() const {
        for (size_t i = 0; i < getChildrenCount(); ++i)
            if (auto* l = dynamic_cast<L*>(getChildAt(i)))
                return l;
        return nullptr;
    }
};

} // namespace engine
