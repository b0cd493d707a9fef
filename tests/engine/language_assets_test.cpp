// A language's own copies of pictures and sounds, in its folder of the pack, stand in for the
// English ones of the same name; where the language has none, the English file is used.
#include "tests/engine/EngineFixture.h"

#include "engine/core/Texture.h"

namespace {

struct LocalPack {
    LocalPack() {
        path = std::filesystem::temp_directory_path() /
               ("tiptoe-language-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        writePngHeader(path / "sign.png", 100, 50);
        writePngHeader(path / "lang/de/sign.png", 100, 50);
        writePngHeader(path / "plain.png", 20, 20);
        std::ofstream(path / "hello.mp3") << "mp3";
        std::filesystem::create_directories(path / "lang/de");
        std::ofstream(path / "lang/de/hello.mp3") << "mp3";
        std::ofstream(path / "click.mp3") << "mp3";
    }
    ~LocalPack() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(LanguageAssets, TheLanguagesOwnFileIsLookedUpBeforeTheEnglishOne) {
    LocalPack pack;
    engine::TestDriver d(pack.path);
    engine::Assets& assets = d.engine().assets();
    const engine::Texture* english = d.engine().textures().addImage("sign.png");
    EXPECT_EQ(english->path, (pack.path / "sign.png").string());

    assets.setLanguage("de");
    const struct {
        const char* asked;
        const char* used;
    } cases[] = {
        {"sign.png", "lang/de/sign.png"},   {"plain.png", "plain.png"}, // no German copy: the
                                                                        // English one
        {"hello.mp3", "lang/de/hello.mp3"}, {"click.mp3", "click.mp3"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assets.localName(c.asked), c.used) << c.asked;

    // Pictures are kept apart per language: the German sign is another texture.
    const engine::Texture* german = d.engine().textures().addImage("sign.png");
    EXPECT_NE(german, english);
    EXPECT_EQ(german->path, (pack.path / "lang/de/sign.png").string());
    EXPECT_TRUE(german->loaded);
    // Sounds are played and traced under the name of the file that plays.
    d.engine().audio().playEffect("hello.mp3");
    d.engine().audio().playEffect("click.mp3");
    EXPECT_EQ(d.trace().count("sound", "file", "lang/de/hello.mp3"), 1);
    EXPECT_EQ(d.trace().count("sound", "file", "click.mp3"), 1);
    EXPECT_EQ(d.platform().startedEffects.front(), (pack.path / "lang/de/hello.mp3").string());

    assets.setLanguage("en");
    EXPECT_EQ(assets.localName("sign.png"), "sign.png");
    EXPECT_EQ(d.engine().textures().addImage("sign.png"), english);
    EXPECT_EQ(assets.misses(), 0);
}

} // namespace
