#pragma once

#include "engine/core/Node.h"

#include <string>

namespace engine {

enum class TextHAlignment : uint8_t { Left, Center, Right };

// A line of text in a font file from the asset folder; its size comes from the font's metrics.
class Label : public Node {
public:
    Label();
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile,
                                         float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c) { textColor_ = c; }
    Color4B getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment a) { alignment_ = a; }
    TextHAlignment getAlignment() const { return alignment_; }
    // Fixed box (0 x 0: fit the text).
    void setDimensions(float width, float height);
    const std::string& getFontFile() const { return fontFile_; }
    const std::string& getFontPath() const { return fontPath_; }
    float getFontSize() const { return fontSize_; }
    bool hasFont() const { return fontOk_; }
    Size getTextSize() const { return textSize_; }
    // Scales the label down, never up, so its text is at most `width` wide: a place laid out
    // for English keeps a longer language's words inside it.
    void fitWidth(float width);

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    void measure();

    std::string text_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment alignment_ = TextHAlignment::Center;
    // Used only when both sides are above 0; otherwise the content size is textSize_.
    Size dimensions_;
    Size textSize_;
    // Set from the asset check in create() and cleared when measuring fails.
    bool fontOk_ = false;
};

} // namespace engine
