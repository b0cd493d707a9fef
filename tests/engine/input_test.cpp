/*
 * Sends touches and keys through a test driver into small scenes and checks which listeners hear
 * them and in what order. Most tests hang nodes under the fixture's layer, act through d and
 * compare a log or a press counter. The last one builds its own driver, because it needs an asset
 * folder with chosen contents.
 */
#include "EngineFixture.h"

#include "engine/core/Menu.h"
#include "engine/core/PictureIndex.h"

using namespace engine;

namespace {
// Writes what its listeners hear into one shared log, so the order across listeners can be
// compared. The listeners keep a pointer to the Recorder, which must therefore outlive the touches
// sent to them.
struct Recorder {
    std::vector<std::string> log;
    // claim is the answer given to the began event, swallow the flag on the listener. They are set
    // apart because swallowing takes effect only together with a claim.
    TouchListener listener(const std::string& name, bool claim, bool swallow) {
        TouchListener l;
        l.swallowTouches = swallow;
        l.onTouchBegan = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        l.onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l.onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        return l;
    }
};
} // namespace

TEST_F(EngineTest, TopmostListenerHearsFirstAndSwallows) {
    Recorder r;
    Node* low = layer->addChild(Node::create(), 1);
    Node* high = layer->addChild(Node::create(), 5);
    Node* sameZLater = layer->addChild(Node::create(), 1);
    low->addTouchListener(r.listener("low", true, true));
    high->addTouchListener(r.listener("high", false, true));
    sameZLater->addTouchListener(r.listener("later", true, true));
    // "high" hears the touch first but does not claim it, so it gets no further events and its
    // swallow flag blocks nobody. Of the two nodes at z 1 the one added later comes first; it
    // claims and swallows, leaving "low" with nothing.
    d.down({1, 1});
    d.move({2, 2});
    d.up({2, 2});
    EXPECT_EQ(r.log, (std::vector<std::string>{"high began", "later began", "later moved",
                                               "later ended"}));
}

TEST_F(EngineTest, NonSwallowingClaimLetsOthersHearToo) {
    Recorder r;
    layer->addChild(Node::create(), 2)->addTouchListener(r.listener("top", true, false));
    layer->addChild(Node::create(), 1)->addTouchListener(r.listener("bottom", true, true));
    d.tap({1, 1});
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"top began", "bottom began", "top ended", "bottom ended"}));
}

TEST_F(EngineTest, MenuPressesOnlyVisibleEnabledItems) {
    int presses = 0;
    auto menu = Menu::create();
    MenuItemImage* item = menu->addItem(
        MenuItemImage::create("box.png", "box_p.png", [&](MenuItemImage*) { ++presses; }));
    item->setPosition({200, 200});
    Menu* m = layer->addChild(std::move(menu), 10);
    Recorder r;
    // The layer listens beneath the menu, so touches the menu does not take show up in the log.
    layer->enableTouches();
    layer->addTouchListener(r.listener("layer", true, true));

    d.down({200, 200});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getTexture(), item->pressedTexture());
    d.up({200, 200});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(item->getTexture(), item->normalTexture());

    d.down({200, 200}); // slides off before letting go: no press
    d.move({500, 500});
    EXPECT_FALSE(item->isSelected());
    d.up({500, 500});
    EXPECT_EQ(presses, 1);

    const std::function<void()> blockers[] = {
        [&] { item->setEnabled(false); }, [&] { item->setVisible(false); },
        [&] { m->setVisible(false); }, [&] { layer->setVisible(false); }};
    // All four switches are turned back on before each round, so a single blocker is in force at a
    // time.
    for (const auto& block : blockers) {
        item->setEnabled(true);
        item->setVisible(true);
        m->setVisible(true);
        layer->setVisible(true);
        block();
        d.tap({200, 200});
    }
    EXPECT_EQ(presses, 1);
    // A tap heard by the layer logs two entries, began and ended, so four equal two such taps. The
    // check is a lower bound.
    EXPECT_TRUE(r.log.size() >= 4); // the touches fell through to the layer
}

TEST_F(EngineTest, MenuCallbackMayRemoveTheMenu) {
    auto menu = Menu::create();
    Menu* m = layer->addChild(std::move(menu));
    // The callback removes the menu that owns the item being pressed, so the engine must survive
    // losing both while it still handles the touch. The count is read after a further step and
    // does not demand instant removal.
    MenuItemImage* item = m->addItem(
        MenuItemImage::create("box.png", "", [&](MenuItemImage*) { m->removeFromParent(); }));
    item->setPosition({50, 50});
    d.tap({50, 50});
    d.step();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(EngineTest, BackKeyReachesEveryKeyListenerOfTheRunningScene) {
    std::vector<KeyCode> heard;
    layer->addKeyListener({[&](KeyCode k) { heard.push_back(k); }});
    layer->addChild(Node::create())->addKeyListener({[&](KeyCode k) { heard.push_back(k); }});
    d.back();
    d.director().keyReleased(KeyCode::Other);
    // Two keys and two listeners give four entries, grouped by key. Both listeners write the same
    // value, so their order is not checked.
    EXPECT_EQ(heard,
              (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, KeyCode::Other, KeyCode::Other}));
}

TEST_F(EngineTest, SwallowingKeyListenerOnTopHearsTheKeyAlone) {
    std::vector<std::string> heard;
    auto listen = [&](Node* n, std::string name, bool swallow) {
        // name is copied because the listener outlives this call.
        n->addKeyListener({[&heard, name](KeyCode) { heard.push_back(name); }, swallow});
    };
    listen(layer, "scene", false);
    Node* lowDialog = layer->addChild(Node::create(), 5);
    Node* topDialog = layer->addChild(Node::create(), 9);
    // The top dialog registers before the low one, so z order, 9 over 5, and not the order of
    // registration must decide.
    listen(topDialog, "top", true);
    listen(lowDialog, "low", true);
    d.back();
    EXPECT_EQ(heard, std::vector<std::string>{"top"});

    // Once the top one is gone, the next swallower down takes over; with none, all hear again.
    heard.clear();
    topDialog->removeFromParent();
    d.back();
    lowDialog->removeFromParent();
    d.back();
    EXPECT_EQ(heard, (std::vector<std::string>{"low", "scene"}));
}

// A button whose picture is missing is drawn as nothing but keeps the size the pack's index
// gives it, so the child can still press it; without an index entry it stays empty.
TEST(MenuItemWithoutItsPicture, KeepsItsIndexedSizeAndCanBePressed) {
    ScratchFolder assets{std::filesystem::temp_directory_path() /
                         ("tiptoe-menu-assets-" + std::to_string(::getpid()))};
    std::filesystem::create_directories(assets.path);
    // The index must be on disk before the driver starts; the temporary stream closes at the end
    // of this statement. Only gone.png gets an entry, and none of the pictures exists.
    std::ofstream(assets.path / engine::PictureIndex::kFileName)
        << engine::PictureIndex::line("gone.png", {{120, 60}, {0, 0, 120, 60}, false, {}, {}, {}})
        << '\n';
    engine::TestDriver d(assets.path);
    auto scene = std::make_unique<engine::Scene>("TestScene");
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    d.run(std::move(scene));

    int presses = 0;
    auto menu = engine::Menu::create();
    auto* item = menu->addChild(engine::MenuItemImage::create(
        "gone.png", "gone_p.png", [&](engine::MenuItemImage*) { ++presses; }));
    item->setPosition({300, 200});
    auto* unlisted = menu->addChild(engine::MenuItemImage::create("unlisted.png", "", nullptr));
    layer->addChild(std::move(menu));

    EXPECT_EQ(item->getContentSize(), engine::Size(120, 60));
    EXPECT_EQ(unlisted->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(d.trace().count("missing", "file", "gone.png"), 1);
    // The box spans 240 to 360 across and 170 to 230 upwards.
    d.tap({350, 225}); // inside the 120 x 60 box around (300, 200)
    d.step();
    EXPECT_EQ(presses, 1);
    engine::Frame f;
    d.director().buildFrame(f);
    EXPECT_EQ(f.scene.size(), 0u); // nothing to draw
}
