// The pause panel, every encyclopedia page and every tutorial page as a player sees them at several
// window sizes: each text on its page, no text running into another or into a picture, every
// picture on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/EncyclopediaController.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "tests/support/LevelFixture.hpp"
#include "tests/support/ScreenRects.hpp"

namespace {

using test::Describe;
using test::Inside;
using test::Overlap;

// Shares its name with a struct in another test file; the unnamed namespace keeps the two types
// apart.
struct WindowCase {
    const char* name;
    int width, height;
};
class OverlayLayout : public testing::TestWithParam<WindowCase> {};

// Every screen text and picture drawn under `root`, the frame they must stay in, checked.
void CheckPage(engine::Scene& scene, engine::GameObject& root, const engine::Panel& frame, const WindowCase& w,
               const std::string& what) {
    // Measures what the scene draws at this moment, so the caller has to show the page and run a
    // frame first. All rectangles are gathered before any are compared, which is why the order of
    // the walk does not matter.
    const test::ScreenRects screen(scene, w.width, w.height);
    const engine::UiRect box = frame.Rect(screen.canvas);
    std::vector<std::pair<std::string, engine::UiRect>> texts, pictures;
    std::vector<engine::GameObject*> todo{&root};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        // Its children are not pushed either, so a hidden branch is left out as a whole.
        if (!o->ActiveInHierarchy()) continue;
        for (engine::GameObject* c : o->Children()) todo.push_back(c);
        if (auto* t = o->TryGet<engine::ScreenText>(); t && !t->text.empty()) {
            // A text that has words but drew nothing is an error. The assertion leaves only this
            // function, and the caller goes on with the next page.
            ASSERT_TRUE(screen.Drawn(t)) << what << " " << o->Name();
            texts.push_back({o->Name() + " \"" + t->text.substr(0, 24) + "\"", screen.Of(t)});
        } else if (auto* p = o->TryGet<engine::Panel>(); p && p->sprite && p != &frame && o->Name() != "Dim") {
            // The frame and the Dim panel are left out because the texts lie on top of them, and
            // panels without a sprite because they show no picture. One that drew nothing itself
            // is measured by its layout rectangle.
            pictures.push_back({o->Name(), screen.Drawn(p) ? screen.Of(p) : p->Rect(screen.canvas)});  // buttons too
        }
    }
    // With no texts the loops below would compare nothing and pass, for instance if the page had
    // never been shown.
    ASSERT_FALSE(texts.empty()) << what;
    for (const auto& [name, r] : texts) EXPECT_TRUE(Inside(r, box)) << what << ": " << name << " " << Describe(r) << " out of " << Describe(box);
    for (const auto& [name, r] : pictures) EXPECT_TRUE(Inside(r, box)) << what << ": picture " << name << " " << Describe(r);
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].second, texts[j].second))
                << what << ": " << texts[i].first << " " << Describe(texts[i].second) << " and " << texts[j].first << " "
                << Describe(texts[j].second);
        // Texts are held against every picture, but pictures are not held against each other, so
        // one may lie on another.
        for (const auto& [name, r] : pictures)
            EXPECT_FALSE(Overlap(texts[i].second, r))
                << what << ": " << texts[i].first << " " << Describe(texts[i].second) << " over picture " << name;
    }
}

// Looks at direct children only. If none has the name, the root's own panel is taken as the frame.
const engine::Panel& Named(engine::GameObject& root, const std::string& name) {
    for (engine::GameObject* c : root.Children())
        if (c->Name() == name) return c->Get<engine::Panel>();
    return root.Get<engine::Panel>();
}

// Goes through the tutorials, the encyclopedia and the pause panel in one level. The window's size
// matters only to CheckPage, which measures the same scene for it.
TEST_P(OverlayLayout, EveryPageKeepsItsTextsAndPicturesApartAndOnThePage) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Frames(2);
    game::GAMEController& gc = f.Level();
    auto& tutorials = gc.turorialC->Get<game::TutorialsController>();
    for (int page = 0; page < game::TutorialsController::PAGE_COUNT; ++page) {
        tutorials.ShowTutorial(page);
        f.Frames(1);
        CheckPage(f.Scene(), *gc.turorialC, Named(*gc.turorialC, "Book"), GetParam(), "tutorial " + std::to_string(page));
    }
    // Puts the tutorial away by hand: hides it, frees the hero and lets time run again, so that
    // the key below can open the encyclopedia.
    gc.turorialC->SetActive(false);
    f.Hero().paused = false;
    f.engine.GetTime().SetScale(1);
    f.Tap(engine::Key::I);
    auto& book = gc.encyclopedia->Get<game::EncyclopediaController>();
    ASSERT_TRUE(gc.encyclopedia->ActiveSelf());
    for (int page = 0; page < game::EncyclopediaController::PAGE_COUNT; ++page) {
        book.SetPage(page);
        f.Frames(1);
        // The walk starts at the single page, but the frame is the book around it, which all the
        // pages share.
        CheckPage(f.Scene(), *book.pages[size_t(page)], Named(*gc.encyclopedia, "Book"), GetParam(),
                  "encyclopedia " + std::to_string(page));
    }
    // The second press closes the book, so that Escape then opens the pause panel.
    f.Tap(engine::Key::I);
    f.Tap(engine::Key::Escape);
    ASSERT_TRUE(gc.pauseGame->ActiveSelf());
    CheckPage(f.Scene(), *gc.pauseGame, Named(*gc.pauseGame, "Frame"), GetParam(), "pause");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, OverlayLayout,
                         testing::Values(WindowCase{"Hd720", 1280, 720}, WindowCase{"Old800x600", 800, 600},
                                         WindowCase{"FullHd", 1920, 1080}, WindowCase{"Square1024x768", 1024, 768},
                                         WindowCase{"Small900x500", 900, 500}, WindowCase{"Tiny640x360", 640, 360}),
                         [](const auto& i) { return std::string{i.param.name}; });

}  // namespace
