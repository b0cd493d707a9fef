#pragma once

#include "engine/core/Sprite.h"

#include <functional>

namespace engine {

class MenuItemImage;
using MenuCallback = std::function<void(MenuItemImage* sender)>;

// A button drawn from a normal and a pressed picture. It belongs in a Menu, which handles the
// touches.
class MenuItemImage : public Sprite {
public:
    static std::unique_ptr<MenuItemImage> create(const std::string& normalPicture,
                                                 const std::string& pressedPicture,
                                                 MenuCallback callback);

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // A button the focus ring passes over (a link out of the game or the exit is not).
    void setFocusable(bool f) { focusable_ = f; }
    bool isFocusable() const { return focusable_; }
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }

    void selected();
    void unselected();
    void activate();

    const Texture* normalTexture() const { return normal_; }
    const Texture* pressedTexture() const { return pressed_; }

private:
    const Texture* normal_ = nullptr;
    const Texture* pressed_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool focusable_ = true;
};

// Holds menu items and turns touches on them into presses: a touch that begins on a visible,
// enabled item of a visible menu (ancestors visible too) is claimed and swallowed, the item
// shows its pressed picture while the touch stays on it, and its call-back runs when the
// touch ends on it.
class Menu : public Node {
public:
    Menu();
    static std::unique_ptr<Menu> create();

    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int zOrder = 0);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    MenuItemImage* itemAt(Vec2 worldPoint);
    bool shownOnScreen() const;
    bool ownsItem(const MenuItemImage* item) const;

    MenuItemImage* selectedItem_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
