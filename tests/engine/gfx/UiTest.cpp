/*
 * Drives buttons and panels in a test scene without a window. Pointer samples go through
 * UiSystem::Process, which finds the button under them by way of the canvas and updates its hover,
 * press and click state; keyboard-style use goes through FocusNext, FocusPrev and Activate.
 * UiSystem remembers presses and focus between calls, so the tests depend on the order of their
 * steps. The fixture records each button's clicks by name. The last test builds a draw list and
 * measures the pieces of a sliced panel.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::Anchor;
using engine::Button;
using engine::InputEvent;
using engine::PointerSample;
using engine::UiCanvas;
using engine::UiSystem;

// A component with one method that can be called by name, which lets a test see whether a button
// reached its target.
class Target : public engine::Behaviour {
public:
    int opened = 0;
    void OpenMenu() { ++opened; }
    ENGINE_CALLS()
};
const engine::CallTable& Target::Calls() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // text here is what a button's callName has to match.
    static const auto table = engine::MakeCalls<Target>({{"OpenMenu", &Target::OpenMenu}});
    return table;
}

// Samples made without an id share pointer -1, so a down and an up made this way belong together.
PointerSample Pointer(InputEvent::Type type, float x, float y, long long id = -1) {
    PointerSample p;
    p.type = type;
    p.pointer = id;
    p.x = x;
    p.y = y;
    return p;
}

class UiFixture : public testing::Test {
protected:
    Button& MakeButton(const char* name, Anchor anchor, engine::Vec2 offset, engine::Vec2 size, int focusOrder = 0) {
        auto& b = t.Scene().CreateObject(name).Add<Button>();
        b.anchor = anchor;
        b.offset = offset;
        b.size = size;
        b.focusOrder = focusOrder;
        // The handler keeps the name pointer, not a copy of the text, so callers must pass strings
        // that outlive the button, such as literals. It also holds the fixture's address.
        b.onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    test::TestEngine t;
    UiSystem ui;
    std::vector<std::string> clicks;
    // A 1920x1080 window: 1.5 window pixels per reference pixel.
    UiCanvas canvas = UiCanvas::For({0, 0, 1920, 1080});
};

// Only x and y of expected are compared. The size is the same for each case, so the table leaves
// it 0.
struct PlaceCase {
    const char* name;
    Anchor anchor;
    engine::Vec2 offset;
    engine::UiRect expected;
};
class PlaceTest : public UiFixture, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, AnchoredRectanglesScaleWithTheCanvas) {
    const engine::UiRect r = canvas.Place(GetParam().anchor, GetParam().offset, {100, 40});
    EXPECT_FLOAT_EQ(r.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(r.y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(r.width, 150);
    EXPECT_FLOAT_EQ(r.height, 60);
}

// The 100x40 rectangle becomes 150x60 and offsets grow by 1.5 too. BottomRight gives x = 1920 -
// 150 - 30 = 1740 and y = 1080 - 60 - 15 = 1005. Center gives (1920 - 150) / 2 = 885, and Bottom
// gives y = 1080 - 60 - 36 = 984.
INSTANTIATE_TEST_SUITE_P(Anchors, PlaceTest,
                         testing::Values(PlaceCase{"TopLeft", Anchor::TopLeft, {20, 10}, {30, 15, 0, 0}},
                                         PlaceCase{"BottomRight", Anchor::BottomRight, {-20, -10}, {1740, 1005, 0, 0}},
                                         PlaceCase{"Center", Anchor::Center, {0, 0}, {885, 510, 0, 0}},
                                         PlaceCase{"Bottom", Anchor::Bottom, {0, -24}, {885, 984, 0, 0}}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST_F(UiFixture, CanvasInsideALetterboxStartsAtItsCorner) {
    // The scale here is 800 / 1280 = 0.625, so an offset of 10 becomes 6.25. The area's own corner
    // is added after scaling, which puts y at 81.25.
    const UiCanvas boxed = UiCanvas::For({0, 75, 800, 450});
    const auto r = boxed.Place(Anchor::TopLeft, {10, 10}, {100, 40});
    EXPECT_NEAR(r.x, 6.25f, 1e-4f);
    EXPECT_NEAR(r.y, 75 + 6.25f, 1e-4f);
}

TEST_F(UiFixture, HitTestFindsTheTopmostInteractableButton) {
    auto& under = MakeButton("under", Anchor::TopLeft, {0, 0}, {200, 200});
    auto& over = MakeButton("over", Anchor::TopLeft, {50, 50}, {50, 50});
    // In window pixels the small button spans 75 to 150 and the large one 0 to 300, so (100, 100)
    // lies in both. With equal order the button created later wins.
    EXPECT_EQ(UiSystem::HitTest(t.Scene(), {100, 100}, canvas), &over);
    EXPECT_EQ(UiSystem::HitTest(t.Scene(), {10, 10}, canvas), &under);
    EXPECT_EQ(UiSystem::HitTest(t.Scene(), {301, 10}, canvas), nullptr);  // 200 reference = 300 pixels
    // A disabled button doesn't block the pointer: the hit falls through to the one below.
    over.interactable = false;
    EXPECT_EQ(UiSystem::HitTest(t.Scene(), {100, 100}, canvas), &under);
    over.interactable = true;
    under.order = 5;  // drawn on top now
    EXPECT_EQ(UiSystem::HitTest(t.Scene(), {100, 100}, canvas), &under);
}

struct ClickCase {
    const char* name;
    std::vector<PointerSample> events;
    int clicks;
};
class ClickTest : public UiFixture, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    MakeButton("b", Anchor::TopLeft, {0, 0}, {100, 100});  // 150x150 pixels
    // The whole gesture arrives in one call, so samples must be handled one by one in order.
    // Looking at just the final state would miss the first of two taps.
    ui.Process(t.Scene(), GetParam().events, canvas);
    EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().clicks);
}

constexpr auto DOWN = InputEvent::Type::PointerDown, UP = InputEvent::Type::PointerUp, MOVE = InputEvent::Type::PointerMove;
// The button ends at pixel 150, so x = 400 is outside. SlidOffAndBack shows that leaving the
// button drops the press for good, even if the release is on it. OtherFingerReleases shows that
// the release must come from the pointer that pressed.
INSTANTIATE_TEST_SUITE_P(
    Pointers, ClickTest,
    testing::Values(ClickCase{"Tap", {Pointer(DOWN, 50, 50), Pointer(UP, 52, 50)}, 1},
                    ClickCase{"ReleasedOutside", {Pointer(DOWN, 50, 50), Pointer(UP, 400, 50)}, 0},
                    ClickCase{"SlidOffAndBack", {Pointer(DOWN, 50, 50), Pointer(MOVE, 400, 50), Pointer(UP, 50, 50)}, 0},
                    ClickCase{"PressedElsewhere", {Pointer(DOWN, 400, 50), Pointer(UP, 50, 50)}, 0},
                    ClickCase{"OtherFingerReleases", {Pointer(DOWN, 50, 50, 1), Pointer(UP, 50, 50, 2)}, 0},
                    ClickCase{"TwoTaps", {Pointer(DOWN, 5, 5), Pointer(UP, 5, 5), Pointer(DOWN, 5, 5), Pointer(UP, 5, 5)}, 2}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST_F(UiFixture, TouchButtonEventsAreLeftToTheTouchLayer) {
    MakeButton("b", Anchor::TopLeft, {0, 0}, {100, 100});
    auto down = Pointer(DOWN, 50, 50), up = Pointer(UP, 50, 50);
    down.onTouchButton = up.onTouchButton = true;
    // The false result tells the caller that the UI took none of these samples.
    EXPECT_FALSE(ui.Process(t.Scene(), {down, up}, canvas));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFixture, PressedLookWhileHeldAndHoverFromTheMouse) {
    auto& b = MakeButton("b", Anchor::TopLeft, {0, 0}, {100, 100});
    // Each call continues from the state the last one left: hover first, then press, then release
    // and leave.
    ui.Process(t.Scene(), {Pointer(MOVE, 10, 10)}, canvas);
    EXPECT_TRUE(b.Hovered());
    EXPECT_EQ(b.CurrentColor(), b.hoverColor);
    ui.Process(t.Scene(), {Pointer(DOWN, 10, 10)}, canvas);
    EXPECT_EQ(b.CurrentColor(), b.pressedColor);
    ui.Process(t.Scene(), {Pointer(UP, 10, 10), Pointer(MOVE, 500, 500)}, canvas);
    EXPECT_FALSE(b.Hovered());
    b.interactable = false;
    EXPECT_EQ(b.CurrentColor(), b.disabledColor);
}

TEST_F(UiFixture, ButtonCallsItsTargetByName) {
    auto& target = t.Scene().CreateObject("Menu").Add<Target>();
    auto& b = MakeButton("b", Anchor::TopLeft, {0, 0}, {100, 100});
    // The target is held as a handle and the method as text; both are resolved when the click
    // happens.
    b.target = target.Object().GetHandle();
    b.callName = "OpenMenu";
    ui.Process(t.Scene(), {Pointer(DOWN, 10, 10), Pointer(UP, 10, 10)}, canvas);
    EXPECT_EQ(target.opened, 1);
    b.interactable = false;
    // A direct Click obeys interactable as well, so the count stays at 1.
    b.Click();
    EXPECT_EQ(target.opened, 1);
}

TEST_F(UiFixture, FocusMovesThroughInteractableButtonsInFocusOrderAndWraps) {
    // Buttons are created out of order on purpose, so creation order can't pass for focus order.
    // The disabled one shares order 2 with "second" and must be skipped.
    MakeButton("third", Anchor::TopLeft, {0, 0}, {10, 10}, 3);
    MakeButton("first", Anchor::TopLeft, {0, 20}, {10, 10}, 1);
    MakeButton("off", Anchor::TopLeft, {0, 40}, {10, 10}, 2).interactable = false;
    MakeButton("second", Anchor::TopLeft, {0, 60}, {10, 10}, 2);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        ui.FocusNext(t.Scene());
        seen.push_back(ui.Focused(t.Scene())->Object().Name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third", "first"}));
    // Focus is on "first" after the wrap, so one step back must wrap the other way to "third".
    ui.FocusPrev(t.Scene());
    EXPECT_EQ(ui.Focused(t.Scene())->Object().Name(), "third");
    EXPECT_TRUE(ui.Focused(t.Scene())->Focused());
    EXPECT_TRUE(ui.Activate(t.Scene()));
    EXPECT_EQ(clicks, std::vector<std::string>{"third"});
}

// The pictures of a button's states: a press by key shows the pressed one for a moment, also in a
// paused game, and a state without a picture of its own shows the normal one.
TEST_F(UiFixture, StatePicturesFollowMouseKeyAndDisabling) {
    // The frames stay empty because only their addresses are compared.
    const engine::SpriteFrame normal, highlighted, pressed, disabled;
    auto& b = MakeButton("b", Anchor::TopLeft, {0, 0}, {100, 100});
    b.SetLooks(&normal, &highlighted, &pressed, &disabled);
    EXPECT_EQ(b.CurrentSprite(), &normal);
    ui.Process(t.Scene(), {Pointer(MOVE, 10, 10)}, canvas);
    EXPECT_EQ(b.CurrentSprite(), &highlighted);
    // The pointer has to leave first; otherwise hovering alone would explain the highlighted
    // picture below.
    ui.Process(t.Scene(), {Pointer(MOVE, 500, 500)}, canvas);
    ui.FocusNext(t.Scene());
    EXPECT_EQ(b.CurrentSprite(), &highlighted) << "the focused button looks highlighted too";
    // With time scale 0 game time stands still, so the pressed picture can go away again only if
    // its timer runs on unscaled time.
    t.engine.GetTime().SetScale(0);
    EXPECT_TRUE(ui.Activate(t.Scene()));
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(b.CurrentSprite(), &pressed);
    t.RunFrames(3, 0.02);
    EXPECT_EQ(b.CurrentSprite(), &pressed) << "still pressed after 0.06 s";
    t.RunFrames(5, 0.02);
    EXPECT_EQ(b.CurrentSprite(), &highlighted) << "back to the focus look after 0.16 s";
    b.interactable = false;
    EXPECT_EQ(b.CurrentSprite(), &disabled);
    // Without a disabled picture the button falls back to the normal one.
    b.disabledSprite = nullptr;
    EXPECT_EQ(b.CurrentSprite(), &normal);
}

TEST_F(UiFixture, FocusOnAHiddenButtonIsDropped) {
    auto& only = MakeButton("only", Anchor::TopLeft, {0, 0}, {10, 10});
    ui.FocusNext(t.Scene());
    only.Object().SetActive(false);
    // Focus is checked again when asked for, so no extra call is needed after hiding the object.
    // Activate then has nothing to click and returns false.
    EXPECT_EQ(ui.Focused(t.Scene()), nullptr);
    EXPECT_FALSE(ui.Activate(t.Scene()));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace

namespace {
TEST(PanelSlicing, CornersKeepTheirSizeWhileTheMiddleStretches) {
    test::TestEngine t;
    engine::SpriteFrame frame;
    frame.page = 0;
    frame.x = 100;
    frame.y = 50;
    frame.w = 24;
    frame.h = 24;
    auto& panel = t.Scene().CreateObject("Panel").Add<engine::Panel>();
    panel.sprite = &frame;
    panel.size = {300, 120};
    panel.sliceBorder = 8;
    panel.slicePixel = 2;
    engine::DrawList list;
    engine::ViewLayout layout;
    engine::UiCanvas canvas;  // the reference layout at scale 1
    engine::BuildScreenDrawList(t.Scene(), layout, canvas, engine::TextMeasure::Fallback(), nullptr, list);
    // A border above 0 cuts the picture into three by three pieces. Index 0 is a corner and index
    // 4 the centre.
    ASSERT_EQ(list.quads.size(), 9u);
    const engine::DrawQuad& corner = list.quads[0];
    EXPECT_FLOAT_EQ(corner.v[1].x - corner.v[0].x, 16);  // 8 sprite pixels at 2 a pixel
    const engine::DrawQuad& middle = list.quads[4];
    // The two corners take 16 each from the width of 300, which leaves 268 for the middle.
    EXPECT_FLOAT_EQ(middle.v[1].x - middle.v[0].x, 300 - 32);
    panel.sliceBorder = 0;
    // Starting from an empty list makes the count below belong to the second build alone.
    list = {};
    engine::BuildScreenDrawList(t.Scene(), layout, canvas, engine::TextMeasure::Fallback(), nullptr, list);
    EXPECT_EQ(list.quads.size(), 1u);  // stretched whole
}
}  // namespace
