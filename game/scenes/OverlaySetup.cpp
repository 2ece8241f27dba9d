/*
 * Builds the overlays that stop the level: the pause popup, the encyclopedia and the tutorial
 * pages. Each builder makes one root object with its controller, hangs panels, texts and buttons
 * below it, hides it, and stores its address in the level controller, through which it is reached
 * later. Small helpers place the panels, texts and pictures, and texts that name controls carry a
 * component that fills in the hero's bindings. Pause buttons can also be added from outside, once
 * the pause root is stored.
 */
#include "game/scenes/OverlaySetup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/BindingText.hpp"
#include "game/frontend/EncyclopediaController.hpp"
#include "game/frontend/LevelSelectButton.hpp"
#include "game/frontend/PauseGame.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/BookPages.hpp"

namespace game {

namespace {
using engine::Anchor;
using engine::Color;

// Text sizes just past a whole font pixel at 1280x720 (14: two window pixels a font pixel, 24:
// three, 34: four): on a smaller window they fall to the whole pixel below, so a text never
// takes more of its page than it does at 1280x720.
constexpr float BODY = 14, TITLE = 24, HEADING = 34;
// The inks are dark because they are read on the book's page; the pause popup passes its own light
// colours instead.
const Color INK{0.24f, 0.13f, 0.07f, 1};
const Color INK_SOFT{0.45f, 0.3f, 0.18f, 1};
const Color INK_RED{0.55f, 0.12f, 0.1f, 1};
const Color NO_SHADOW{0, 0, 0, 0};
// The books' layers count from here: the dimming panel and the tabs at 59, the page at 60, row
// stripes at 61, texts and pictures at 62, the Continue button at 63. The pause popup uses 49 to
// 52, so a book lies above it.
constexpr int BOOK_ORDER = 61;

// A null `sprite` is allowed and is how the dimming panels and row stripes become flat areas of
// `color`. The caller gets the panel back to set slicing on it.
engine::Panel& AddPanel(engine::Scene& scene, engine::GameObject& parent, const char* name, Anchor anchor,
                        engine::Vec2 offset, engine::Vec2 size, Color color, const engine::SpriteFrame* sprite, int order) {
    auto& p = scene.CreateObject(name, &parent).Add<engine::Panel>();
    p.anchor = anchor;
    p.offset = offset;
    p.size = size;
    p.color = color;
    p.sprite = sprite;
    p.order = order;
    return p;
}

// Switches the shadow off for every text made here; alignment, width limit and outline are left to
// the caller through the returned reference.
engine::ScreenText& AddText(engine::Scene& scene, engine::GameObject& parent, const char* name, Anchor anchor,
                            engine::Vec2 offset, float size, Color color, const std::string& text, int order) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = anchor;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.shadow = NO_SHADOW;
    t.text = text;
    t.order = order;
    return t;
}

// A text whose {Action} names are filled from the hero's bindings while it is shown.
engine::ScreenText& AddBoundText(engine::Scene& scene, engine::GameObject& parent, GAMEController& gc, const char* name,
                                 Anchor anchor, engine::Vec2 offset, float size, Color color, const std::string& text,
                                 int order) {
    auto& t = AddText(scene, parent, name, anchor, offset, size, color, text, order);
    // The template is kept in the component, apart from the shown text, so the names can be filled
    // in again from the same source after a binding changes.
    auto& b = t.Object().Add<BindingText>();
    b.templateText = text;
    // Taken from the controller at build time, so the hero has to be set there before any overlay
    // is built.
    b.hero = gc.player;
    b.text = &t;
    return t;
}

// A sprite on the page, `scale` reference pixels a sprite pixel, with its feet at `bottom`.
void AddPicture(engine::Scene& scene, engine::GameObject& parent, const char* spriteName, engine::Vec2 at, float bottom,
                float scale, int order) {
    const engine::SpriteFrame* frame = Sprite(spriteName);
    if (!frame) return;  // Sprite() has logged the missing picture
    // Only `at.x` counts, as the middle of the picture. A 16x20 frame at scale 3 becomes 48x60;
    // with `at.x` 300 and `bottom` 400 its top left corner lands at (276, 340).
    const float w = float(frame->w) * scale, h = float(frame->h) * scale;
    AddPanel(scene, parent, spriteName, Anchor::TopLeft, {at.x - w / 2, bottom - h}, {w, h}, {1, 1, 1, 1}, frame, order);
}

// Contents are hung from the root or a page object, not from the returned book object, so their
// offsets are measured from the screen's corner and must include the book's own position.
engine::GameObject& AddBook(engine::Scene& scene, engine::GameObject& root, engine::Vec2 at, engine::Vec2 size) {
    AddPanel(scene, root, "Dim", Anchor::TopLeft, {0, 0}, {1280, 720}, {0.03f, 0.02f, 0.06f, 0.6f}, nullptr, 59);
    auto& book = AddPanel(scene, root, "Book", Anchor::TopLeft, at, size, {1, 1, 1, 1}, Sprite("book/page"), BOOK_ORDER - 1);
    book.sliceBorder = 12;
    book.slicePixel = 3;
    return book.Object();
}

// ---- Tutorials: a page of 940x540 from (170, 90); pictures on the left, the text on the right.
constexpr float T_LEFT = 170, T_TOP = 90, T_WIDTH = 940, T_HEIGHT = 540;
// Pictures span x 210 to 590 and the text 610 to 1070, which leaves 20 between them and 40 to the
// page's right edge at 1110.
constexpr float PICTURES_X = 210, PICTURES_Y = 200;  // the pictures' area, 380 x 340
constexpr float TEXT_X = 610, TEXT_Y = 200, TEXT_WIDTH = 460;

// Turns each entry of TutorialPageTexts() into one hidden child object, pushed in the same order,
// so an index into `tutorials` is also the index of its text. The opening lessons must therefore
// come first in that list.
void BuildTutorials(engine::Scene& scene, GAMEController& gc) {
    auto& root = scene.CreateObject("Tutorials");
    auto& t = root.Add<TutorialsController>();
    t.gameController = &gc;
    t.inputs = gc.player;
    auto& aud = root.Add<engine::AudioSource>();
    aud.clip = Sound("page_turn");
    t.aud = &aud;
    AddBook(scene, root, {T_LEFT, T_TOP}, {T_WIDTH, T_HEIGHT});
    const auto& texts = TutorialPageTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const TutorialPageText& page = texts[i];
        auto& o = scene.CreateObject(("Tutorial" + std::to_string(i)).c_str(), &root);
        // Anchor::Top with offset 0 centres on the screen, which is also the page's middle (170 +
        // 940 / 2 = 640). Moving the book sideways would leave the title behind.
        auto& title = AddText(scene, o, "Title", Anchor::Top, {0, T_TOP + 24}, TITLE, INK, page.title, BOOK_ORDER + 1);
        title.align = engine::TextAlign::Center;
        const bool opening = int(i) < TutorialsController::OPENING_PAGES;
        const std::string step = opening ? "Lesson " + std::to_string(i + 1) + " of " +
                                               std::to_string(TutorialsController::OPENING_PAGES)
                                         : std::string("Something new");
        auto& stepText = AddText(scene, o, "Step", Anchor::Top, {0, T_TOP + 64}, BODY, INK_SOFT, step, BOOK_ORDER + 1);
        stepText.align = engine::TextAlign::Center;
        for (const BookPicture& p : page.pictures)
            AddPicture(scene, o, p.sprite, {PICTURES_X + p.x, 0}, PICTURES_Y + p.bottom, p.scale, BOOK_ORDER + 1);
        auto& body = AddBoundText(scene, o, gc, "Body", Anchor::TopLeft, {TEXT_X, TEXT_Y}, BODY, INK, page.body,
                                  BOOK_ORDER + 1);
        body.maxWidth = TEXT_WIDTH;
        // The opening lessons run on from one to the next, so only their final page leads back to
        // the village; every later page stands alone and does so too.
        const bool last = int(i) == TutorialsController::OPENING_PAGES - 1 || !opening;
        auto& footer = AddBoundText(scene, o, gc, "Footer", Anchor::TopLeft, {PICTURES_X, T_TOP + T_HEIGHT - 56}, BODY, INK_SOFT,
                                    last ? "{key:Exit} (pad {pad:Exit}): to the village"
                                         : "{key:Exit} (pad {pad:Exit}): next page",
                                    BOOK_ORDER + 1);
        // The footer may reach x 850, which keeps it clear of the Continue button starting at 920.
        footer.maxWidth = 640;
        // Pages are hidden one by one as well as through the root, so showing the root does not
        // show them all on top of each other.
        o.SetActive(false);
        t.tutorials.push_back(&o);
    }
    // One button serves all the pages, so it belongs to the root. It spans x 920 to 1070, ending
    // level with the text column.
    auto& next = scene.CreateObject("Continue", &root).Add<engine::Button>();
    next.anchor = Anchor::TopLeft;
    next.offset = {T_LEFT + T_WIDTH - 190, T_TOP + T_HEIGHT - 68};
    next.size = {150, 44};
    next.label = "Continue";
    next.labelSize = BODY;
    next.order = BOOK_ORDER + 2;
    next.sliceBorder = 8;
    next.slicePixel = 2;
    auto& look = next.Object().Add<ButtonLook>();
    look.sprites = {Sprite("menu/button/plain/normal"), Sprite("menu/button/plain/highlighted"),
                    Sprite("menu/button/plain/pressed"), Sprite("menu/button/plain/disabled")};
    next.sprite = look.sprites.normal;
    t.hideTutorial = &next;
    root.SetActive(false);
    gc.turorialC = &root;
}

// ---- Encyclopedia: a page of 1000x560 from (140, 96), tabs above it.
constexpr float E_LEFT = 140, E_TOP = 96, E_WIDTH = 1000, E_HEIGHT = 560;
// This order is shared by the button pointers in BuildEncyclopedia, the page texts and the page
// index passed to SetPage; change them together. The names are also part of the sprite paths.
const char* const TAB_NAMES[EncyclopediaController::PAGE_COUNT] = {"soldiers", "buildings", "defence", "info", "controls"};

// Lays the entries out in two columns, left to right and then down, shrinking the rows when there
// are many.
void BuildEntries(engine::Scene& scene, engine::GameObject& page, const EncyclopediaPageText& text) {
    // Rounds up, so 7 entries take 4 rows.
    const int rows = int(text.entries.size() + 1) / 2;
    const float top = E_TOP + 82, bottom = E_TOP + E_HEIGHT - 62;
    // The rows share 416 pixels (178 to 594): 3 rows stop at the limit of 110, 5 rows get 83.2
    // each. The inner max keeps an empty page from dividing by zero.
    const float rowHeight = std::min(110.0f, (bottom - top) / float(std::max(rows, 1)));
    for (size_t i = 0; i < text.entries.size(); ++i) {
        const BookEntry& e = text.entries[i];
        const float x = E_LEFT + 46 + float(i % 2) * 470, y = top + float(i / 2) * rowHeight;
        const float boxW = text.pictureWidth, boxH = rowHeight - 10;
        if (const engine::SpriteFrame* frame = Sprite(e.sprite)) {
            // The picture fills its box, at a whole number of pixels unless that would shrink it
            // by more than a quarter.
            const float fit = std::min(boxW / float(frame->w), boxH / float(frame->h));
            // A fit of 2.6 is drawn at 2, since 2 is at least 1.95; a fit of 1.5 stays, since 1 is
            // less than 1.125. Below 1 the floor is 0, so the fit itself is used and the picture
            // never vanishes.
            const float whole = std::floor(fit);
            AddPicture(scene, page, e.sprite, {x + boxW / 2, 0}, y + boxH, whole >= 0.75f * fit ? whole : fit,
                       BOOK_ORDER + 1);
        }
        auto& name = AddText(scene, page, "Name", Anchor::TopLeft, {x + boxW + 12, y}, BODY, INK_RED, e.name, BOOK_ORDER + 1);
        auto& about = AddText(scene, page, "About", Anchor::TopLeft, {x + boxW + 12, 2}, BODY, INK, e.text, BOOK_ORDER + 1);
        // The text follows the name, so the 2 in its offset is a gap beneath the name and not a
        // place on the screen.
        about.below = name.GetHandle();
        // Text starts at x + boxW + 12 and so ends at x + 458, 12 short of the next column,
        // whatever the picture width.
        about.maxWidth = 446 - boxW;
    }
}

void BuildControls(engine::Scene& scene, engine::GameObject& page, GAMEController& gc) {
    const float top = E_TOP + 84, rowHeight = 28;
    const float whatX = E_LEFT + 60, keyX = E_LEFT + 450, padX = E_LEFT + 730;
    AddText(scene, page, "Action", Anchor::TopLeft, {whatX, top}, BODY, INK_RED, "Action", BOOK_ORDER + 1);
    AddText(scene, page, "Keyboard", Anchor::TopLeft, {keyX, top}, BODY, INK_RED, "Keyboard", BOOK_ORDER + 1);
    AddText(scene, page, "Pad", Anchor::TopLeft, {padX, top}, BODY, INK_RED, "Game pad", BOOK_ORDER + 1);
    const auto& rows = ControlRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The header takes the first row, hence i + 1: row 0 is at 180 + 28 + 4 = 212.
        const float y = top + rowHeight * float(i + 1) + 4;
        if (i % 2 == 0)
            AddPanel(scene, page, "Stripe", Anchor::TopLeft, {whatX - 12, y - 3}, {E_WIDTH - 96, rowHeight},
                     {0.45f, 0.3f, 0.15f, 0.14f}, nullptr, BOOK_ORDER);
        AddText(scene, page, rows[i].field, Anchor::TopLeft, {whatX, y}, BODY, INK, rows[i].what, BOOK_ORDER + 1);
        // The row's `field` doubles as the binding name: "Exit" gives "{key:Exit}" here and
        // "{pad:Exit}" in the next column.
        AddBoundText(scene, page, gc, "Key", Anchor::TopLeft, {keyX, y}, BODY, INK,
                     std::string("{key:") + rows[i].field + "}", BOOK_ORDER + 1);
        AddBoundText(scene, page, gc, "PadButton", Anchor::TopLeft, {padX, y}, BODY, INK,
                     std::string("{pad:") + rows[i].field + "}", BOOK_ORDER + 1);
    }
}

void BuildEncyclopedia(engine::Scene& scene, GAMEController& gc) {
    auto& root = scene.CreateObject("Encyclopedia");
    auto& e = root.Add<EncyclopediaController>();
    e.gameController = &gc;
    e.inputs = gc.player;
    e.aud = &root.Add<engine::AudioSource>();
    e.sounds = {Sound("book_open"), Sound("page_turn"), Sound("ui_highlight")};
    AddBook(scene, root, {E_LEFT, E_TOP}, {E_WIDTH, E_HEIGHT});
    // Addresses of the controller's button fields, so the loop below can fill each named field by
    // page index.
    engine::Button** tabs[EncyclopediaController::PAGE_COUNT] = {&e.soldiersBtn, &e.buildingsBtn, &e.DefenceBtn,
                                                                &e.InfoBtn, &e.controlsBtn};
    // Indexed up to PAGE_COUNT without a check, so the list needs at least that many pages.
    const auto& texts = EncyclopediaPageTexts();
    for (int i = 0; i < EncyclopediaController::PAGE_COUNT; ++i) {
        const std::string look = std::string("book/tab/") + TAB_NAMES[i];
        e.basicSprites.push_back(Sprite(look + "/normal"));
        e.highlightedSprites.push_back(Sprite(look + "/highlighted"));
        auto& tab = scene.CreateObject(("Tab" + std::to_string(i)).c_str(), &root).Add<engine::Button>();
        tab.anchor = Anchor::TopLeft;
        // Tabs are 180 wide at steps of 188: tab 0 starts at 176 and tab 4 ends at 1108, inside
        // the page's edge at 1140. They reach down to 102, 6 pixels behind the page's top at 96.
        tab.offset = {E_LEFT + 36 + float(i) * 188, E_TOP - 44};
        tab.size = {180, 50};
        tab.sprite = e.basicSprites.back();
        tab.sliceBorder = 6;
        tab.slicePixel = 3;
        tab.icon = Sprite(std::string("book/icon/") + TAB_NAMES[i]);
        tab.label = texts[size_t(i)].tab;
        tab.labelSize = BODY;
        tab.order = BOOK_ORDER - 2;  // under the page's edge, which the tab seems to come out of
        // A tab runs SetPage on the root object with its own index as the argument, so the index
        // must match the order in `pages`.
        tab.target = root.GetHandle();
        tab.callName = "SetPage";
        tab.callArg = i;
        *tabs[i] = &tab;

        auto& page = scene.CreateObject(("Page" + std::to_string(i)).c_str(), &root);
        auto& title = AddText(scene, page, "Title", Anchor::Top, {0, E_TOP + 26}, TITLE, INK, texts[size_t(i)].title,
                              BOOK_ORDER + 1);
        title.align = engine::TextAlign::Center;
        if (i == EncyclopediaController::CONTROLS) BuildControls(scene, page, gc);
        else BuildEntries(scene, page, texts[size_t(i)]);
        page.SetActive(false);
        e.pages.push_back(&page);
    }
    // Hung from the root, so it stays while the pages change.
    auto& footer = AddBoundText(scene, root, gc, "Footer", Anchor::Top, {0, E_TOP + E_HEIGHT - 50}, BODY, INK_SOFT,
                                "{key:Encyclopedia} or {key:Exit}: close the book      "
                                "{key1:Left} / {key1:Right}: turn the page",
                                BOOK_ORDER + 1);
    footer.align = engine::TextAlign::Center;
    root.SetActive(false);
    gc.encyclopedia = &root;
}

// ---- Pause: a popup of 520x480 in the middle; room for three buttons.
void BuildPause(engine::Scene& scene, GAMEController& gc) {
    auto& root = scene.CreateObject("PauseMenu");
    auto& p = root.Add<PauseGame>();
    p.gameController = &gc;
    p.inputs = gc.player;
    p.aud = &root.Add<engine::AudioSource>();
    p.sounds = {Sound("ui_highlight"), Sound("ui_click")};
    AddPanel(scene, root, "Dim", Anchor::TopLeft, {0, 0}, {1280, 720}, {0.03f, 0.02f, 0.06f, 0.5f}, nullptr, 49);
    auto& frame = AddPanel(scene, root, "Frame", Anchor::Center, {0, 0}, {520, 480}, {1, 1, 1, 1}, Sprite("menu/popup"), 50);
    frame.sliceBorder = 10;
    frame.slicePixel = 3;
    auto& title = AddText(scene, root, "Title", Anchor::Center, {0, -188}, HEADING, {1, 0.86f, 0.4f, 1}, "Paused", 51);
    title.align = engine::TextAlign::Center;
    title.outline = {0.07f, 0.05f, 0.11f, 1};
    auto& hint = AddBoundText(scene, root, gc, "Hint", Anchor::Center, {0, 168}, BODY, {0.9f, 0.9f, 0.95f, 1},
                              "{key:Exit} or {key:CallArcher} (pad {pad:Exit} or {pad:CallArcher}): back to the village\n"
                              "{Build}: leave to the main menu. What was won since the last wave's save is lost.",
                              51);
    hint.align = engine::TextAlign::Center;
    hint.maxWidth = 460;
    // Must come before the AddPauseButton calls, which find the panel through this pointer.
    gc.pauseGame = &root;
    p.resumeBtn = &AddPauseButton(scene, gc, "Resume", "CancelPopup", 0);
    AddPauseButton(scene, gc, "Main menu", "QuitGametoMenu", 1);
    root.SetActive(false);
}
}  // namespace

// Needs the pause panel to exist already, since it dereferences `gc.pauseGame`. The label also
// names the new object, and `callName` runs on the panel's root. No position is set here.
engine::Button& AddPauseButton(engine::Scene& scene, GAMEController& gc, const char* label, const char* callName,
                               int index) {
    engine::GameObject& root = *gc.pauseGame;
    auto& b = scene.CreateObject(label, &root).Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.size = {300, 56};
    b.label = label;
    b.labelSize = TITLE;
    b.order = 52;
    b.sliceBorder = 8;
    b.slicePixel = 3;
    auto& look = b.Object().Add<ButtonLook>();
    look.sprites = {Sprite("menu/button/plain/normal"), Sprite("menu/button/plain/highlighted"),
                    Sprite("menu/button/plain/pressed"), Sprite("menu/button/plain/disabled")};
    b.sprite = look.sprites.normal;
    b.target = root.GetHandle();
    b.callName = callName;
    auto& pause = root.Get<PauseGame>();
    b.focusOrder = index;
    // An index out of range is pulled to the nearest end: with two buttons in the list, -1 inserts
    // at the front and 9 appends.
    const size_t at = size_t(std::clamp(index, 0, int(pause.buttons.size())));
    pause.buttons.insert(pause.buttons.begin() + long(at), &b);
    // Inserting shifts the buttons behind it, so all are renumbered to keep focus order equal to
    // list order: a button put in at 1 moves "Main menu" from 1 to 2.
    for (size_t i = 0; i < pause.buttons.size(); ++i) pause.buttons[i]->focusOrder = int(i);
    return b;
}

// Call it once the hero is in `gc.player`, and before any AddPauseButton from outside. The three
// builders don't depend on each other's results.
void BuildOverlays(engine::Scene& scene, GAMEController& gc) {
    BuildPause(scene, gc);
    BuildEncyclopedia(scene, gc);
    BuildTutorials(scene, gc);
}

}  // namespace game
