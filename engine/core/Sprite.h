#pragma once

#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace engine {

// A picture on screen. Its anchor is its centre.
class Sprite : public Node {
public:
    Sprite();
    static std::unique_ptr<Sprite> create(const std::string& pictureName);

    // Swaps the picture in place; the texture rectangle stays as it was.
    void setTexture(const Texture* texture);
    const Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& pixels);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;
    // The quad for `fraction` of the texture rectangle (0..1 in each axis), used by progress bars.
    void drawPart(DrawList& list, const Affine& world, uint8_t opacity, Rect fraction);

private:
    friend class ProgressTimer;
    const Texture* texture_ = nullptr;
    Rect textureRect_;
    bool flippedX_ = false;
};

} // namespace engine
