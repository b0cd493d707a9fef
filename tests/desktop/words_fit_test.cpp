// Every language's words measured with the real fonts (SDL_ttf, as the window draws them): the
// grown-up gate's question and every word of the grown-ups' corner stay inside their panel,
// and no two of the corner's words run into each other.
#include "app/AppDelegate.h"
#include "app/GrownUpGate.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Language.h"
#include "engine/sdl/FontCache.h"
#include "game/GameTestSupport.h"
#include "scenes/front/ParentsCorner.h"
#include "scenes/front/Scene_Home.h"

#include "engine/core/Catalog.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace {

// A node's content rectangle on the screen, through every transform above it.
engine::Rect onScreen(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Affine world = node.nodeToWorldTransform();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0},
                                engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
        const engine::Vec2 p = world.apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

void visibleLabels(engine::Node& node, std::vector<engine::Label*>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(&node);
        label && shown(label) && !label->getString().empty())
        out.push_back(label);
    for (engine::Node* child : node.getChildren())
        visibleLabels(*child, out);
}

void visibleSprites(engine::Node& node, std::vector<engine::Sprite*>& out) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && shown(sprite))
        out.push_back(sprite);
    for (engine::Node* child : node.getChildren())
        visibleSprites(*child, out);
}

// Every word shown stays on the panel and off the other words of its line; a word either sits on a
// button (inside it) or keeps clear of it; and none is shrunk past reading. English is the layout's
// measure: it is never shrunk at all.
void expectWordsInTheirPlaces(ParentsCorner& corner, const std::string& language) {
    std::vector<engine::Label*> labels;
    visibleLabels(corner, labels);
    ASSERT_FALSE(labels.empty());
    std::vector<engine::Sprite*> sprites;
    visibleSprites(corner, sprites);
    const engine::Rect panel = onScreen(*corner.panel);
    for (size_t i = 0; i < labels.size(); ++i) {
        const engine::Label& label = *labels[i];
        const engine::Rect a = onScreen(label);
        EXPECT_GT(a.size.width, 0) << label.getString() << " not measured";
        EXPECT_TRUE(inside(a, panel)) << label.getString() << " leaves the panel";
        if (language == "en")
            EXPECT_EQ(label.getScaleX(), 1.0f) << label.getString();
        EXPECT_GE(label.getScaleX(), 0.6f) << label.getString() << " shrunk too far";
        // Words on one line keep apart; lines above one another are as far apart as the
        // layout puts them in every language (a language only changes how wide words are).
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const engine::Rect b = onScreen(*labels[j]);
            const bool oneLine =
                std::abs(a.midY() - b.midY()) < std::min(a.size.height, b.size.height) / 2;
            EXPECT_FALSE(oneLine && a.intersectsRect(b))
                << label.getString() << " runs into " << labels[j]->getString();
        }
        for (const engine::Sprite* sprite : sprites) {
            if (sprite == corner.panel || sprite == corner.shade)
                continue;
            const engine::Rect b = onScreen(*sprite);
            EXPECT_TRUE(inside(a, b) || !a.intersectsRect(b))
                << label.getString() << " runs over the edge of a picture at (" << b.midX() << ", "
                << b.midY() << ")";
        }
    }
}

class WordsFit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(WordsFit, TheGateAndTheCornerKeepEveryLanguagesWordsInside) {
    engine::sdl::FontCache fonts;
    for (const engine::LanguageInfo& language : engine::languages()) {
        SCOPED_TRACE(language.code);
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), {}, language.code);
        d.platform().measureWith = [&fonts](const std::string& path, float size,
                                            const std::string& text) {
            return fonts.measure(path, static_cast<int>(std::lround(size)), text);
        };
        AppDelegate app;
        d.launch(app);
        d.advanceTo(8.0);
        d.tap(Scene_Home::kParentsButtonSpot);
        GrownUpGate* gate = GrownUpGate::current();
        ASSERT_NE(gate, nullptr);
        ASSERT_GT(gate->question->getTextSize().width, 0) << "measured by the real font";
        EXPECT_TRUE(inside(onScreen(*gate->question), onScreen(*gate->panel)))
            << gate->question->getString();
        // Shrunk to fit, but still large enough to read.
        EXPECT_GE(gate->question->getScaleX(), 0.6f) << gate->question->getString();

        ASSERT_TRUE(gametest::answerGate(d));
        ParentsCorner* corner = ParentsCorner::current();
        ASSERT_NE(corner, nullptr);
        for (int page = 0; page < kCornerPages; ++page) {
            corner->showPage(page);
            expectWordsInTheirPlaces(*corner, language.code);
        }
        // The fresh start's second step says more in the same place.
        d.tap(ParentsCorner::controlSpot(""));
        ASSERT_TRUE(corner->resetAsked);
        expectWordsInTheirPlaces(*corner, language.code);
    }
}

} // namespace

namespace {

// Every letter of every catalog is in the font the game writes its words in: a missing one
// would show as an empty box.
TEST_F(WordsFit, TheGamesFontHasEveryLetterOfEveryCatalog) {
    const std::filesystem::path pack = engine::TestDriver::defaultAssetDir();
    TTF_Font* font = TTF_OpenFont((pack / "f_Raleway_Bold.ttf").c_str(), 22);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int checked = 0;
    for (const engine::LanguageInfo& language : engine::languages()) {
        if (std::string(language.code) == "en")
            continue;
        std::ifstream in(pack / engine::Assets::languageFolder(language.code) / "words.po");
        ASSERT_TRUE(in) << language.code;
        const engine::Catalog catalog = engine::Catalog::read(in);
        std::vector<std::string> shown;
        for (const auto& [english, words] : catalog.entries())
            shown.push_back(words);
        shown.push_back(language.name); // on the corner's language button
        for (const std::string& words : shown) {
            std::u32string letters;
            for (size_t i = 0; i < words.size();) {
                const auto b = static_cast<unsigned char>(words[i]);
                const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
                for (size_t k = 1; k < n && i + k < words.size(); ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(words[i + k]) & 0x3F);
                letters += cp;
                i += n;
            }
            for (char32_t cp : letters) {
                ++checked;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << language.code << ": no letter U+" << std::hex << static_cast<unsigned>(cp)
                    << " for \"" << words << "\"";
            }
        }
    }
    EXPECT_GT(checked, 1000);
    TTF_CloseFont(font);
}

} // namespace
