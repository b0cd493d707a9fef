/*
 * Keeps a text's measured size up to date and turns it into a single text draw command. Creating
 * the label, changing its string or setting its box measures the text through the platform, and
 * drawing reuses that stored size without asking the font again. A font that is missing or will
 * not open leaves the size at zero, and nothing is drawn.
 */
#include "engine/core/Label.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile,
                                     float fontSize) {
    auto l = std::make_unique<Label>();
    Engine& e = Engine::current();
    l->fontFile_ = fontFile;
    l->fontPath_ = e.assets().fullPath(fontFile);
    l->fontSize_ = fontSize;
    l->fontOk_ = e.assets().check(fontFile);
    l->text_ = text;
    l->measure();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    measure();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    measure();
}

// Works from the unscaled text size and replaces any earlier scale on both axes: text 200 wide
// fitted to 150 gets 0.75, text 100 wide gets 1. A new string keeps the old scale, so call this
// again after setString().
void Label::fitWidth(float width) {
    const float wide = textSize_.width;
    setScale(wide > width && width > 0 ? width / wide : 1.0f);
}

void Label::measure() {
    textSize_ = {0, 0};
    if (fontOk_ && Engine::exists()) {
        auto size = Engine::current().platform().measureText(fontPath_, fontSize_, text_);
        if (size) {
            textSize_ = *size;
        } else {
            // There, but not a font the platform can open: a miss like a missing file.
            fontOk_ = false;
            Engine::current().assets().reportMissing(fontFile_);
        }
    }
    // The box counts only with both sides above zero; 300 x 0 still fits the text.
    if (dimensions_.width > 0 && dimensions_.height > 0)
        setContentSize(dimensions_);
    else
        setContentSize(textSize_);
}

void Label::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    if (!fontOk_ || text_.empty() || opacity == 0)
        return;
    Size cs = getContentSize();
    // The text box inside the content box, placed by the alignment.
    float w = textSize_.width, h = textSize_.height;
    // Text wider than the box sticks out of it: 140 centred in 100 starts at -20.
    float x0 = 0;
    if (alignment_ == TextHAlignment::Center)
        x0 = (cs.width - w) / 2;
    else if (alignment_ == TextHAlignment::Right)
        x0 = cs.width - w;
    float y0 = (cs.height - h) / 2;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.label = this;
    c.corners[0] = world.apply({x0, y0});
    c.corners[1] = world.apply({x0 + w, y0});
    c.corners[2] = world.apply({x0, y0 + h});
    c.corners[3] = world.apply({x0 + w, y0 + h});
    Color3B tint = getColor();
    c.color = {static_cast<uint8_t>(textColor_.r * tint.r / 255),
               static_cast<uint8_t>(textColor_.g * tint.g / 255),
               static_cast<uint8_t>(textColor_.b * tint.b / 255),
               static_cast<uint8_t>(textColor_.a * opacity / 255)};
    list.add(c);
}

} // namespace engine
