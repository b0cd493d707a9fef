#pragma once

#include "engine/core/Sprite.h"

namespace engine {

// A bar that shows part of a picture: `percentage` of it, growing from `midpoint` in the
// directions that `barChangeRate` allows.
class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part of the picture, as fractions of its size.
    Rect shownFraction() const;

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    std::unique_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

} // namespace engine
