/*
 * Follows one touch across a menu's buttons and runs a button's callback if the finger lifts over
 * it. The touch listener keeps the pressed item in selectedItem_: the start of a touch picks it,
 * moves switch it to whatever item is under the finger, and the end or a cancel clears it. Items
 * can be removed in between, so the stored pointer is checked against the children before it is
 * used.
 */
#include "engine/core/Menu.h"
#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture,
                                                     const std::string& pressedPicture,
                                                     MenuCallback callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->normal_ = textures().addImage(normalPicture);
    item->pressed_ = pressedPicture.empty() ? item->normal_ : textures().addImage(pressedPicture);
    item->callback_ = std::move(callback);
    item->setTexture(item->normal_);
    item->setTextureRect({0, 0, item->normal_->size.width, item->normal_->size.height});
    // A button whose picture is missing draws nothing, but keeps the size the pack's index
    // gives it: a 0 x 0 play button could never be pressed.
    Size size = item->normal_->size;
    if (!item->normal_->loaded)
        size = Engine::current().assets().pictureSize(normalPicture).value_or(Size{});
    item->setContentSize(size);
    return item;
}

void MenuItemImage::selected() {
    selected_ = true;
    // A pressed picture that did not load leaves the normal one showing.
    if (pressed_ && pressed_->loaded)
        setTexture(pressed_);
}

void MenuItemImage::unselected() {
    selected_ = false;
    setTexture(normal_);
}

void MenuItemImage::activate() {
    if (enabled_ && callback_)
        callback_(this);
}

Menu::Menu() {
    TouchListener l;
    l.swallowTouches = true;
    l.onTouchBegan = [this](const Touch& t) {
        // Returning false leaves the touch unclaimed, so listeners after this menu can still have
        // it.
        if (!enabled_ || !shownOnScreen())
            return false;
        selectedItem_ = itemAt(t.location);
        if (!selectedItem_)
            return false;
        selectedItem_->selected();
        return true;
    };
    l.onTouchMoved = [this](const Touch& t) {
        // A menu hidden in mid-touch counts as having no item under the finger, so the pressed one
        // is let go.
        MenuItemImage* item = shownOnScreen() ? itemAt(t.location) : nullptr;
        if (item == selectedItem_)
            return;
        if (selectedItem_ && ownsItem(selectedItem_))
            selectedItem_->unselected();
        selectedItem_ = item;
        if (item)
            item->selected();
    };
    l.onTouchEnded = [this](const Touch& t) {
        MenuItemImage* item = selectedItem_;
        // Cleared before the callback runs, so the menu does not keep a pointer to an item the
        // callback removes.
        selectedItem_ = nullptr;
        if (!item || !ownsItem(item) || item != itemAt(t.location))
            return;
        // Comes before activate(), since the callback may remove the item.
        item->unselected();
        item->activate();
    };
    l.onTouchCancelled = [this](const Touch&) {
        if (selectedItem_ && ownsItem(selectedItem_))
            selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    addTouchListener(std::move(l));
}

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item, int zOrder) {
    return addChild(std::move(item), zOrder);
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) {
    Vec2 local = convertToNodeSpace(worldPoint);
    std::vector<Node*> kids = getChildren();
    // Goes from the last child to the first, so where two items overlap the later one gets the
    // touch.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

// The pressed item may have been removed since the touch began.
bool Menu::ownsItem(const MenuItemImage* item) const {
    // Compares addresses only and never looks inside the item, which may already be destroyed.
    for (size_t i = 0; i < getChildrenCount(); ++i)
        if (getChildAt(i) == item)
            return true;
    return false;
}

bool Menu::shownOnScreen() const {
    // One hidden ancestor is enough to hide the menu, so the walk goes up to the root.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

} // namespace engine
