// The level's head-up display and the main menu as a player sees them at several window sizes:
// the screen list is built headless with the game's pixel font, and every element's rectangle is
// the union of the quads it put there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchLayer.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "tests/support/LevelFixture.hpp"
#include "tests/support/ScreenRects.hpp"

namespace {

using engine::UiRect;

// The window is used for the layout alone; the game itself runs in the fixture regardless of it.
struct WindowCase {
    const char* name;
    int width, height;
};

using test::Describe;
using test::Inside;
using test::Overlap;

// The screen as drawn in a window of the case's size.
struct Screen : test::ScreenRects {
    // The base class builds the screen list on construction, so a Screen is a picture of that
    // moment: make it after the last frame and the last change of text.
    Screen(engine::Scene& scene, const WindowCase& w) : test::ScreenRects(scene, w.width, w.height) {}
};

// Finds a component by its type and the name of its object. The first match wins, and null means
// there is none, so callers check before use.
template <class T>
T* Named(engine::Scene& scene, const std::string& name) {
    for (T* t : scene.FindObjectsOfType<T>())
        if (t->Object().Name() == name) return t;
    return nullptr;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class HudLayoutTest : public testing::TestWithParam<WindowCase> {};

// Brings banner, error line, wall sign and full counters onto the screen together, then compares
// their rectangles pair by pair. The crowded moment is built on purpose: elements that rarely meet
// in play would otherwise go unchecked.
TEST_P(HudLayoutTest, BannerErrorLineSignAndCountersKeepApart) {
    test::LevelFixture f;
    f.Frames(2);
    // At a wall, whose sign stands highest of all; the camera catches up.
    f.Teleport(f.Wall(2).Object().Position().x);
    // The camera trails the hero, so it gets 120 frames to arrive before the banner's time starts
    // with the wave.
    f.Frames(120);
    f.Tap(engine::Key::K);  // the wave starts: its banner
    f.Frames(30);
    game::GAMEController& gc = f.Level();
    ASSERT_EQ(gc.waveText->text, "Wave 1");
    // Called while the banner is up, so both messages are on the screen at once.
    gc.SignError(gc.NOT_ENOUGH_MONEY);
    // The widest the counters get in a long game.
    gc.goldText->SetText("x 9999");
    gc.incomeText->SetText("+120");
    gc.farmersText->SetText("12");
    gc.soldiersText->SetText("24");
    gc.archersText->SetText("12/20");
    gc.spearsText->SetText("3");
    // Fast forward brings up SpeedText, which has to be visible for the drawn check on the list
    // below.
    gc.SpeedTime();
    // One frame is enough to bring the changes to the screen and too short for the banner and the
    // error line to leave it.
    f.Frames(1);

    engine::Scene& scene = f.Scene();
    const Screen screen(scene, GetParam());
    const UiRect area = screen.canvas.area;

    const engine::ScreenText* banner = gc.waveText;
    const engine::ScreenText* error = gc.signErrorText;
    // An element that isn't drawn has no quads to measure, and its overlap checks would pass
    // without saying anything. Hence the asserts before the rectangles are used.
    ASSERT_TRUE(screen.Drawn(banner));
    ASSERT_TRUE(screen.Drawn(error));
    std::vector<const engine::Behaviour*> signs;
    for (const engine::WorldText* w : scene.FindObjectsOfType<engine::WorldText>())
        if (screen.Drawn(w)) signs.push_back(w);
    ASSERT_FALSE(signs.empty()) << "the wall's sign should show";

    // Order matters: the five panels come first, at 0 to 4, and the texts follow from 5. The code
    // below relies on it, with hud[0] as the gold plate, hud[4] as the life bar and the comparison
    // of texts starting at 5.
    std::vector<std::pair<std::string, const engine::Behaviour*>> hud;
    for (const char* name : {"GoldBack", "GoldIcon", "LifeBack", "LifeIcon", "LifeBar"})
        if (auto* p = Named<engine::Panel>(scene, name)) hud.emplace_back(name, p);
    for (const char* name : {"GoldText", "IncomeText", "FarmersTextLabel", "FarmersText", "SoldiersTextLabel", "SoldiersText",
                             "ArchersTextLabel", "ArchersText", "SpearsTextLabel", "SpearsText", "LifeText", "WaveLabel",
                             "SpeedText"})
        if (auto* t = Named<engine::ScreenText>(scene, name)) hud.emplace_back(name, t);
    // 5 panels and 13 texts. The loops above pass over a name they can't find, so a renamed or
    // missing element shows up in this count.
    ASSERT_EQ(hud.size(), 18u);
    for (const auto& [name, b] : hud) ASSERT_TRUE(screen.Drawn(b)) << name;

    const UiRect bannerRect = screen.Of(banner), errorRect = screen.Of(error);
    EXPECT_TRUE(Inside(bannerRect, area)) << Describe(bannerRect);
    EXPECT_TRUE(Inside(errorRect, area)) << Describe(errorRect);
    EXPECT_FALSE(Overlap(bannerRect, errorRect));
    // Signs are placed in the world and move across the screen with the camera, so they are held
    // against the messages and each HUD element as well.
    for (const engine::Behaviour* s : signs) {
        const UiRect sign = screen.Of(s);
        EXPECT_FALSE(Overlap(bannerRect, sign)) << "banner " << Describe(bannerRect) << " sign " << Describe(sign);
        EXPECT_FALSE(Overlap(errorRect, sign)) << "error " << Describe(errorRect) << " sign " << Describe(sign);
        for (const auto& [name, b] : hud)
            EXPECT_FALSE(Overlap(screen.Of(b), sign)) << name << " " << Describe(screen.Of(b)) << " sign " << Describe(sign);
    }
    // Inside is asked of each element too, since one pushed off the screen would overlap nothing
    // and pass the other two checks.
    for (const auto& [name, b] : hud) {
        const UiRect r = screen.Of(b);
        EXPECT_TRUE(Inside(r, area)) << name << " " << Describe(r);
        EXPECT_FALSE(Overlap(bannerRect, r)) << name << " " << Describe(r) << " banner " << Describe(bannerRect);
        EXPECT_FALSE(Overlap(errorRect, r)) << name << " " << Describe(r);
    }
    // The on-screen touch keys, once shown, cover none of the HUD: the player must read what they press beside.
    const auto* touch = f.engine.Service<engine::TouchLayer>();
    ASSERT_NE(touch, nullptr);
    // A key's rectangle is in fractions of the canvas area, so it is scaled to pixels first: in an
    // area 1280 wide that starts at 0, an x of 0.85 becomes 1088.
    for (const engine::TouchButton& key : touch->Buttons()) {
        const UiRect k{area.x + key.rect.x * area.width, area.y + key.rect.y * area.height, key.rect.width * area.width,
                       key.rect.height * area.height};
        for (const auto& [name, b] : hud)
            EXPECT_FALSE(Overlap(k, screen.Of(b))) << "touch key " << key.name << " " << Describe(k) << " over " << name << " "
                                                   << Describe(screen.Of(b));
    }
    // The texts of the HUD do not run into each other (the panels behind them are meant to).
    for (size_t i = 5; i < hud.size(); ++i)
        for (size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(Overlap(screen.Of(hud[i].second), screen.Of(hud[j].second)))
                << hud[i].first << " " << Describe(screen.Of(hud[i].second)) << " and " << hud[j].first << " "
                << Describe(screen.Of(hud[j].second));
    // The life number sits in the middle of the bar's full length, the gold and income on their plate.
    const UiRect bar = screen.Of(hud[4].second), number = screen.Of(Named<engine::ScreenText>(scene, "LifeText"));
    // The bar's own rectangle shrinks with life, so its full length comes from the layout's 250
    // units times the canvas scale: 375 pixels at a scale of 1.5.
    const float fullBar = 250 * screen.canvas.scale;
    // Tests the width alone: the number is given the bar's own y and height, so the vertical part
    // can't fail here and is left to the centre check below.
    EXPECT_TRUE(Inside({number.x, bar.y, number.width, bar.height}, {bar.x, bar.y, fullBar, bar.height})) << Describe(number);
    // Allows two canvas units plus one pixel, because glyph widths and rounding keep a text from
    // sitting exactly in the middle.
    EXPECT_NEAR(number.x + number.width / 2, bar.x + fullBar / 2, 2 * screen.canvas.scale + 1);
    // Vertically a quarter of the bar's height is allowed, as the rectangle covers the drawn
    // glyphs and not a full line of text.
    EXPECT_NEAR(number.y + number.height / 2, bar.y + bar.height / 2, bar.height * 0.25f) << Describe(number);
    EXPECT_TRUE(Inside(screen.Of(gc.incomeText), screen.Of(hud[0].second)));
}

// Two windows at 16:9, one slightly taller at 9:5, one at 4:3 and one very wide, so both spare
// height and spare width occur.
INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayoutTest,
                         testing::Values(WindowCase{"Hd720", 1280, 720}, WindowCase{"FullHd", 1920, 1080},
                                         WindowCase{"Small900x500", 900, 500}, WindowCase{"Square1024x768", 1024, 768},
                                         WindowCase{"Wide2560x1080", 2560, 1080}),
                         [](const auto& i) { return std::string{i.param.name}; });

class MainMenuLayoutTest : public testing::TestWithParam<WindowCase> {};

// Gathers the texts, the title and the buttons of the menu as named rectangles, then checks that
// each is on the page and that no two overlap. The three kinds are measured in different ways, so
// they are first brought into the same screen pixels.
TEST_P(MainMenuLayoutTest, TextsAndButtonsFitTheScreenWithoutOverlap) {
    test::LevelFixture f(5, "MainMenu");
    f.Frames(2);
    engine::Scene& scene = f.Scene();
    const Screen screen(scene, GetParam());
    const UiRect pageRect = screen.canvas.area;
    std::vector<std::pair<std::string, UiRect>> parts;
    for (const char* name : {"Hint", "Keys"}) {
        const engine::ScreenText* t = Named<engine::ScreenText>(scene, name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_TRUE(screen.Drawn(t)) << name;
        parts.emplace_back(name, screen.Of(t));
    }
    // The game's name is drawn in the world picture: its rectangle on the screen.
    engine::GameObject* title = scene.Find("Title");
    ASSERT_NE(title, nullptr);
    const engine::SpriteFrame* mark = title->Get<engine::SpriteRenderer>().sprite;
    ASSERT_NE(mark, nullptr);
    // The title belongs to the camera's picture and not to the canvas, so its place comes from the
    // camera's layout. The scale mode given here must be the one the picture is drawn with, or the
    // rectangle would be off.
    const engine::ViewLayout layout =
        engine::Camera::Main(scene)->Layout(GetParam().width, GetParam().height, engine::ScaleMode::SharpFill);
    const engine::Vec2 at{title->Position().x, title->Position().y};
    const float ppu = layout.pixelsPerUnit;
    // World y grows upward and screen y downward, so the top edge lies at y plus the pivot and the
    // bottom edge at y minus the rest of the height. For a mark 64 pixels wide with its pivot at
    // 32 and 32 pixels per unit, the left edge is 1 unit left of the object and the right edge 1
    // unit right.
    const engine::Vec2 topLeft = layout.WorldToScreen({at.x - mark->pivotX / ppu, at.y + mark->pivotY / ppu});
    const engine::Vec2 bottomRight =
        layout.WorldToScreen({at.x + (mark->w - mark->pivotX) / ppu, at.y - (mark->h - mark->pivotY) / ppu});
    parts.emplace_back("name", UiRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    for (const engine::Button* b : scene.FindObjectsOfType<engine::Button>()) {
        // Taken from the button's own layout and not from its quads, so a label that runs over the
        // edge can't widen the rectangle it is checked against.
        const UiRect button = b->Rect(screen.canvas);
        parts.emplace_back(b->label, button);
        // The label's glyphs (the quads of the button off its fill and frame) stay inside it.
        for (const engine::DrawQuad& q : screen.list.quads)
            if (q.source == b && q.page != engine::SOLID_PAGE)
                for (const engine::DrawVertex& v : q.v) {
                    EXPECT_GE(v.x, button.x) << b->label;
                    EXPECT_LE(v.x, button.x + button.width) << b->label;
                    EXPECT_GE(v.y, button.y) << b->label;
                    EXPECT_LE(v.y, button.y + button.height) << b->label;
                }
    }
    // Starting j after i compares each pair once and no part with itself.
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].second, pageRect)) << parts[i].first << " " << Describe(parts[i].second);
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
}

// Goes down to 640 by 360, smaller than the sizes for the HUD, since this menu holds long lines of
// text.
INSTANTIATE_TEST_SUITE_P(WindowSizes, MainMenuLayoutTest,
                         testing::Values(WindowCase{"Hd720", 1280, 720}, WindowCase{"FullHd", 1920, 1080},
                                         WindowCase{"Small900x500", 900, 500}, WindowCase{"Small800x600", 800, 600},
                                         WindowCase{"Tiny640x360", 640, 360}),
                         [](const auto& i) { return std::string{i.param.name}; });

// The intro (its line and the skip button) and the game-over screen: every text and button on the
// screen, none over another.
struct FrontCase {
    const char* name;
    const char* scene;
    // Chooses the moment within a scene that changes with time: the intro is looked at after 2 s
    // for the logo and after 8.5 s for the line with the skip button.
    double seconds;  // run before looking
    WindowCase window;
};
class FrontScreenLayoutTest : public testing::TestWithParam<FrontCase> {};

// Takes whatever texts and buttons the scene has instead of a list of names, so an element added
// later is checked without a change here.
TEST_P(FrontScreenLayoutTest, TextsAndButtonsFitTheScreenWithoutOverlap) {
    const FrontCase& c = GetParam();
    test::LevelFixture f(5, c.scene);
    f.Seconds(c.seconds);
    engine::Scene& scene = f.Scene();
    const Screen screen(scene, c.window);
    std::vector<std::pair<std::string, UiRect>> parts;
    // Texts that aren't drawn at this moment are left out: they take no place on the screen and
    // would give no useful rectangle.
    for (const engine::ScreenText* t : scene.FindObjectsOfType<engine::ScreenText>())
        if (screen.Drawn(t)) parts.emplace_back(t->Object().Name(), screen.Of(t));
    for (const engine::Button* b : scene.FindObjectsOfType<engine::Button>())
        parts.emplace_back(b->Object().Name(), b->Rect(screen.canvas));
    // With fewer than two parts there would be no pair to compare, and an empty screen would pass.
    ASSERT_GE(parts.size(), 2u);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].second, screen.canvas.area)) << parts[i].first << " " << Describe(parts[i].second);
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FrontScreenLayoutTest,
    testing::Values(FrontCase{"LogoHd720", "Intro", 2, {"Hd720", 1280, 720}},
                    FrontCase{"IntroWithSkipHd720", "Intro", 8.5, {"Hd720", 1280, 720}},
                    FrontCase{"IntroWithSkip800x600", "Intro", 8.5, {"Small800x600", 800, 600}},
                    FrontCase{"IntroWithSkipTiny", "Intro", 8.5, {"Tiny640x360", 640, 360}},
                    FrontCase{"GameOverHd720", "GameOver", 1, {"Hd720", 1280, 720}},
                    FrontCase{"GameOver800x600", "GameOver", 1, {"Small800x600", 800, 600}}),
    [](const auto& i) { return std::string{i.param.name}; });

// Looks for each entry as a piece of the text, so order and line breaks in the menu are free, but
// the wording must match exactly. A key that is changed in the menu has to be changed here too.
TEST(MainMenuKeys, ListEveryKeyTheLevelAnswersTo) {
    test::LevelFixture f(5, "MainMenu");
    const engine::ScreenText* keys = Named<engine::ScreenText>(f.Scene(), "Keys");
    ASSERT_NE(keys, nullptr);
    for (const char* key : {"A/D", "E: build", "T: train", "F: spear", "N: call soldiers", "M: call archers", "K: skip",
                            "1 2 3: powers", "I: encyclopedia", "Esc: pause", "Start: pause"})
        EXPECT_NE(keys->text.find(key), std::string::npos) << key;
}

// "trained/room at the range": before the range stands and after it is raised.
bool TrainedOfRoom(const std::string& s) {
    // Accepts digits, one slash, digits. In "12/20" the slash is at 2 with characters on both
    // sides, so it passes; "/20" fails for a slash at 0, "12/" for nothing after it, and "1/2/3"
    // for the second slash.
    const size_t slash = s.find('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < s.size() &&
           s.find_first_not_of("0123456789/") == std::string::npos && s.find('/', slash + 1) == std::string::npos;
}

TEST(HudTexts, ArcherCounterKeepsOneFormatFromTheStart) {
    test::LevelFixture f;
    f.Frames(2);
    game::GAMEController& gc = f.Level();
    EXPECT_EQ(gc.archersText->text, "0/0");
    ASSERT_NE(gc.archery, nullptr);
    // Builds the range as a player would, by walking up to it and pressing the build key; the wait
    // then covers the construction.
    f.WalkTo(gc.archery->Object().Position().x);
    f.Tap(engine::Key::E);
    f.Seconds(15);
    // The counter also reads 0/0 with no range standing, so the format check below would pass
    // without this.
    ASSERT_GT(gc.archery->level, 0) << "the range should be raised";
    EXPECT_TRUE(TrainedOfRoom(gc.archersText->text)) << gc.archersText->text;
    EXPECT_NE(gc.archersText->text, "0/0");  // room for archers now
}

TEST(HudTexts, LifeBarShowsTheLifeAsAWholeNumber) {
    test::LevelFixture f;
    f.Frames(2);
    game::GAMEController& gc = f.Level();
    const engine::ScreenText* life = Named<engine::ScreenText>(f.Scene(), "LifeText");
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->text, "1000");
    // The argument is damage and not the new life: 1000 - 250.5 leaves 749.5, which is rounded up.
    gc.SetHealth(250.5f);
    f.Frames(1);
    EXPECT_EQ(life->text, "750");  // 749.5 left: a part of a point still counts
    // Takes more than is left: 749.5 - 749.8 is -0.3, which must read as a plain 0 without a minus
    // sign. The text is read after one frame, before the game-over scene can replace the level.
    gc.SetHealth(749.8f);
    f.Frames(1);
    EXPECT_EQ(life->text, "0");
}

TEST(HudTexts, FastForwardShowsWhileTheGameRunsFast) {
    test::LevelFixture f;
    f.Frames(2);
    game::GAMEController& gc = f.Level();
    const engine::ScreenText* speed = Named<engine::ScreenText>(f.Scene(), "SpeedText");
    ASSERT_NE(speed, nullptr);
    // The text object exists from the start and is hidden by an alpha of 0, so colour and not
    // presence tells whether it shows.
    EXPECT_EQ(speed->color.a, 0);
    gc.SpeedTime();
    f.Frames(1);
    EXPECT_NE(speed->text.find("x1.8"), std::string::npos);
    // Just a lower bound, so the exact strength of the text may change without breaking the test.
    EXPECT_GT(speed->color.a, 0.4f);
    gc.NormalTime();
    f.Frames(1);
    EXPECT_EQ(speed->color.a, 0);
}

}  // namespace
