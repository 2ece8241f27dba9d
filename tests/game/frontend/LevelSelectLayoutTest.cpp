// The save-slot screen as drawn at several window sizes, with the game's pixel font: every text of
// a card stays on its card and clear of the others, the cards, buttons and lines keep apart, and
// the popups hold their texts and buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputTypes.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"
#include "tests/support/ScreenRects.hpp"

namespace {

using engine::UiRect;
using namespace std::chrono_literals;

// The name becomes the last part of the test's name, so it must be unique in the list below and
// made of letters, digits or underscores. Width and height are the window's size.
struct WindowCase {
    const char* name;
    int width, height;
};

using test::Describe;
using test::Inside;
using test::Overlap;

// Each element's rectangle: the union of the quads it drew in a window of the case's size.
struct Screen : test::ScreenRects {
    Screen(engine::Scene& scene, const WindowCase& w) : test::ScreenRects(scene, w.width, w.height) {}
};

// The texts and pictures drawn under an object, by name.
std::vector<std::pair<std::string, UiRect>> Parts(const Screen& d, engine::GameObject& root) {
    // A depth-first walk that stops at an inactive object, so a hidden parent hides its whole
    // subtree. The lambda calls itself, which is why it is held in a std::function.
    std::vector<std::pair<std::string, UiRect>> out;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        // An object can add two entries, its text and its panel. The root's own panel is left out
        // because it lies behind all the others and would overlap every one; buttons are left out
        // because the callers measure them by their full rectangle. What drew no quads has no
        // rectangle to compare.
        for (const engine::Behaviour* b :
             {static_cast<const engine::Behaviour*>(o.TryGet<engine::ScreenText>()),
              static_cast<const engine::Behaviour*>(o.TryGet<engine::Panel>())})
            if (b && &b->Object() != &root && d.Drawn(b) && !dynamic_cast<const engine::Button*>(b))
                out.emplace_back(o.Name(), d.Of(b));
        for (engine::GameObject* c : o.Children()) walk(*c);
    };
    walk(root);
    return out;
}

// Compares each pair once: j starts after i, so nothing meets itself, and four parts make six
// comparisons. A failure does not stop the loop, so one run names all the colliding pairs.
void ExpectApart(const std::vector<std::pair<std::string, UiRect>>& parts, const std::string& where) {
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                << where << ": " << parts[i].first << " " << Describe(parts[i].second) << " and "
                << parts[j].first << " " << Describe(parts[j].second);
}

// Checks the vertices the button really drew on textured pages against its layout rectangle, with
// half a unit of slack on each side for rounding. It returns at the first vertex outside, so a
// label that runs over gives one failure and not one for every corner of every letter.
void ExpectLabelInside(const Screen& d, const engine::Button& b) {
    const UiRect r = b.Rect(d.canvas);
    for (const engine::DrawQuad& q : d.list.quads)
        if (q.source == &b && q.page != engine::SOLID_PAGE)
            for (const engine::DrawVertex& v : q.v) {
                const bool inside = v.x >= r.x - 0.5f && v.x <= r.x + r.width + 0.5f && v.y >= r.y - 0.5f &&
                                    v.y <= r.y + r.height + 0.5f;
                EXPECT_TRUE(inside) << b.Object().Name();
                if (!inside) return;
            }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class LevelSelectLayout : public testing::TestWithParam<WindowCase> {
protected:
    test::LogCapture quiet;  // the damaged slot is logged
    // The widest a card gets: every value long, the date on its two lines; an empty and a damaged slot.
    void Fill(test::SlotScreen& s) {
        s.Save(1, test::SavedGame(100, 1000, 1234567, 23h + 59min, "31.12.2026 \n 23:59 PM"));
        s.folder.Write(s.File(3), "broken");
        s.Open();
    }
};

// Works on two levels: the parts of each card against that card and each other, then the cards,
// erase buttons, Back, title and hint against the window and each other.
TEST_P(LevelSelectLayout, CardsKeepTheirTextsAndStandApart) {
    test::SlotScreen s;
    Fill(s);
    const Screen d(s.Scene(), GetParam());
    const UiRect screen = d.canvas.area;
    std::vector<std::pair<std::string, UiRect>> page;
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Button& card = s.Card(slot).Get<engine::Button>();
        const UiRect cardRect = card.Rect(d.canvas);
        const auto parts = Parts(d, card.Object());
        // An empty list would pass both checks below, so a card that drew nothing has to fail
        // here.
        EXPECT_GE(parts.size(), 4u) << slot;
        for (const auto& [name, r] : parts)
            EXPECT_TRUE(Inside(r, cardRect))
                << "slot " << slot << " " << name << " " << Describe(r) << " off " << Describe(cardRect);
        ExpectApart(parts, "slot " + std::to_string(slot));
        page.emplace_back(card.Object().Name(), cardRect);
        // The array counts from 0 and slots from 1, so slot 3 has eraseButtons[2]. The button of
        // an empty slot is inactive and takes no space on the page.
        if (const engine::Button* erase = s.Screen().eraseButtons[size_t(slot - 1)];
            erase->Object().ActiveInHierarchy()) {
            page.emplace_back(erase->Object().Name(), erase->Rect(d.canvas));
            ExpectLabelInside(d, *erase);
        }
    }
    page.emplace_back("Back", s.Screen().backButton->Rect(d.canvas));
    ExpectLabelInside(d, *s.Screen().backButton);
    for (const char* name : {"Title", "Hint"}) {
        // Both are looked up by name under the main canvas, so renaming either object stops the
        // test here.
        engine::GameObject* o = s.Screen().mainCanvasData->FindChild(name);
        ASSERT_NE(o, nullptr) << name;
        page.emplace_back(name, d.Of(&o->Get<engine::ScreenText>()));
    }
    for (const auto& [name, r] : page) EXPECT_TRUE(Inside(r, screen)) << name << " " << Describe(r);
    ExpectApart(page, "page");
}

// The same checks run for both popups; the end of the first pass steers the screen from the erase
// question to the difficulty choice.
TEST_P(LevelSelectLayout, PopupsHoldTheirTextsAndButtons) {
    test::SlotScreen s;
    Fill(s);
    // The erase question, then the difficulty choice.
    s.Tap(engine::Key::DownArrow);
    s.Tap(engine::Key::Enter);
    ASSERT_STREQ(s.Screen().OpenPanel(), "erase");
    for (int popup = 0; popup < 2; ++popup) {
        engine::GameObject& root =
            popup == 0 ? s.Screen().confirmPopup->Object() : *s.Screen().difficultyPopup;
        // Taken anew in each pass, because it holds the quads of one moment and the second popup
        // is not open yet in the first pass.
        const Screen d(s.Scene(), GetParam());
        // The erase popup's frame is a child named Box, while the difficulty popup's root is the
        // frame itself. Parts skips only the root's own panel, so Box is filtered out by name
        // below; otherwise it would overlap everything lying on it.
        engine::GameObject* boxObject = popup == 0 ? root.FindChild("Box") : &root;
        ASSERT_NE(boxObject, nullptr);
        const UiRect box = boxObject->Get<engine::Panel>().Rect(d.canvas);
        std::vector<std::pair<std::string, UiRect>> parts;
        for (const auto& part : Parts(d, root))
            if (part.first != "Box") parts.push_back(part);
        // Adds the buttons that Parts left out, with their whole clickable rectangle, so a text
        // may not run into a button's edge either.
        std::function<void(engine::GameObject&)> buttons = [&](engine::GameObject& o) {
            if (auto* b = o.TryGet<engine::Button>(); b && o.ActiveInHierarchy()) {
                parts.emplace_back(o.Name(), b->Rect(d.canvas));
                ExpectLabelInside(d, *b);
            }
            for (engine::GameObject* c : o.Children()) buttons(*c);
        };
        buttons(root);
        EXPECT_GE(parts.size(), 4u);
        for (const auto& [name, r] : parts)
            EXPECT_TRUE(Inside(r, box)) << popup << " " << name << " " << Describe(r);
        ExpectApart(parts, popup == 0 ? "erase popup" : "difficulty popup");
        if (popup == 0) {
            s.Tap(engine::Key::Escape);
            // Escape put the focus back on slot 1, so one step right reaches slot 2, where Enter
            // asks for the difficulty.
            s.Tap(engine::Key::RightArrow);  // the empty slot
            s.Tap(engine::Key::Enter);
            ASSERT_STREQ(s.Screen().OpenPanel(), "difficulty");
        }
    }
}

// The shapes run from 4:3 (1024x768) to wider than 21:9 (2560x1080), and the heights from 360 to
// 1080. Each size runs both tests, twelve in all.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LevelSelectLayout,
                         testing::Values(WindowCase{"Hd720", 1280, 720}, WindowCase{"FullHd", 1920, 1080},
                                         WindowCase{"Small900x500", 900, 500},
                                         WindowCase{"Square1024x768", 1024, 768},
                                         WindowCase{"Wide2560x1080", 2560, 1080},
                                         WindowCase{"Tiny640x360", 640, 360}),
                         [](const auto& i) { return std::string{i.param.name}; });

}  // namespace
