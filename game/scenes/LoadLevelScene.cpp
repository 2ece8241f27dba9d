/*
 * Builds the save-slot page as a tree of panels, texts and buttons, and hands pointers to the
 * parts to one LevelSelectController. The small helpers at the top make single widgets, Card
 * combines them into a slot, and the popup builders add hidden roots that are drawn above the
 * page. The controller has to exist first, because the popups and the cards are wired into its
 * fields. Buttons reach it either by a method name stored with a target handle or through an
 * onClick lambda. Positions are offsets from the middle of the screen, with y growing downwards.
 */
#include "game/scenes/LoadLevelScene.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/LevelSelectController.hpp"
#include "game/hero/CameraFollow.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/scenes/MenuSetup.hpp"
#include "game/scenes/MenuStyle.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
using engine::Anchor;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

using namespace menu;

// The page's layers: cards and their buttons, what is drawn on the cards, the popups over them.
constexpr int ORDER_PAGE = 60, ORDER_CARD = 62, ORDER_ON_CARD = 64, ORDER_POPUP = 80, ORDER_LOADING = 90;

// Cards side by side, their erase buttons under them, the way back under those (reference pixels
// from the middle of the screen).
constexpr float CARD_X[3] = {-370, 0, 370};
// The middle of a card. At 400 high it spans y from -205 to 195, which leaves the title and the
// hint above it and the erase button below.
constexpr float CARD_Y = -5;
constexpr Vec2 CARD_SIZE{330, 400};

// The offset is measured from the screen's middle even when the parent is a card or a popup, so
// callers pass page coordinates. The parent decides what the text is shown, hidden and removed
// with.
engine::ScreenText& Text(Scene& scene, GameObject& parent, const char* name, Vec2 at, float size,
                         engine::Color color, const std::string& text, int order, bool bold = false) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = Anchor::Center;
    t.align = engine::TextAlign::Center;
    t.offset = at;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.order = order;
    t.text = text;
    return t;
}

// The size comes from the picture itself, so art of 16 by 16 at scale 2 is drawn 32 by 32. A
// sprite that is null gives a size of zero instead of being dereferenced.
engine::Panel& Picture(Scene& scene, GameObject& parent, const char* name, const char* sprite, Vec2 at,
                       float scale, int order) {
    auto& p = scene.CreateObject(name, &parent).Add<engine::Panel>();
    p.anchor = Anchor::Center;
    p.offset = at;
    p.sprite = Sprite(sprite);
    p.size = p.sprite ? Vec2{float(p.sprite->w) * scale, float(p.sprite->h) * scale} : Vec2{0, 0};
    p.color = {1, 1, 1, 1};
    p.order = order;
    return p;
}

// The base is a folder of four pictures with fixed names. The order in the braces has to match the
// order of the fields in ButtonSprites.
ButtonSprites Looks(const std::string& base) {
    return {Sprite(base + "/normal"), Sprite(base + "/highlighted"), Sprite(base + "/pressed"),
            Sprite(base + "/disabled")};
}

// A button drawn by its pictures: the fill colours stay white, the picture shows the state.
template <class Look = ButtonLook>
engine::Button& SpriteButton(Scene& scene, GameObject& parent, const char* name, Vec2 at, Vec2 size,
                             const std::string& label, float labelSize, const std::string& looks, int order,
                             int slice, Look** look = nullptr) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& b = o.Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.offset = at;
    b.size = size;
    b.label = label;
    b.labelSize = labelSize;
    b.labelColor = PALE;
    b.order = order;
    b.sliceBorder = slice;
    b.normalColor = b.hoverColor = b.pressedColor = b.disabledColor = {1, 1, 1, 1};
    b.focusFrameColor = {0, 0, 0, 0};  // the highlighted picture marks the focus
    // Look can be any component with a sprites field that takes a ButtonSprites; the cards use
    // LevelSelectButton here, so one component holds both the pictures and the slot's data.
    auto& l = o.Add<Look>();
    l.sprites = Looks(looks);
    // Gives the button its resting picture at once, so it does not depend on a first state change
    // to have one.
    b.sprite = l.sprites.normal;
    // The caller gets the component through this pointer because the function already returns the
    // Button. Callers that don't need it leave the argument null.
    if (look) *look = &l;
    return b;
}

// One value on a card: its picture, then the text starting at a fixed line (an empty text that
// holds the place, so every value starts at the same x whatever the window's size).
engine::ScreenText& Row(Scene& scene, GameObject& parent, const std::string& name, const char* icon, float cx,
                        float y, float size) {
    Picture(scene, parent, (name + "Icon").c_str(), icon, {cx - 112, y}, 2, ORDER_ON_CARD);
    // The pin sits 24 to the right of the icon's middle. For the first card, cx is -370, so the
    // icon is centred at -482 and the pin at -458.
    auto& pin = Text(scene, parent, (name + "Pin").c_str(), {cx - 88, y}, size, PALE, "", ORDER_ON_CARD);
    auto& value = Text(scene, parent, name.c_str(), {0, 0}, size, PALE, "", ORDER_ON_CARD);
    value.align = engine::TextAlign::Left;
    // The value is placed by the pin, so its own offset stays at zero; moving a row means moving
    // the pin and the icon together.
    value.after = pin.GetHandle();
    // Starting at cx - 88, a width of 240 ends at cx + 152, just inside the card's right edge at
    // cx + 165.
    value.maxWidth = 240;
    return value;
}

// Slots count from 1 while the arrays count from 0. Slot 3 therefore reads CARD_X[2], which is
// 370, and its name lands at x 370, y -163. The returned reference is to the component on the
// card's button object, so the caller can get the Button from it as well.
LevelSelectButton& Card(Scene& scene, GameObject& page, int slot) {
    const float cx = CARD_X[slot - 1], cy = CARD_Y;
    const std::string n = std::to_string(slot);
    LevelSelectButton* card = nullptr;
    engine::Button& button =
        SpriteButton<LevelSelectButton>(scene, page, ("Slot" + n).c_str(), {cx, cy}, CARD_SIZE, "", 20,
                                        "menu/card/empty", ORDER_CARD, 10, &card);
    // Focus numbers on the page run 1 to 3 for the cards, 11 to 13 for the erase buttons and 20
    // for the way back, so the cards come first.
    button.focusOrder = slot;
    GameObject& o = button.Object();
    Text(scene, o, "Name", {cx, cy - 158}, 26, GOLD, "Village " + n, ORDER_ON_CARD, true).outline = RIM;

    // Details and Empty fill the same area of the card, with rows from cy - 100 to cy + 86 against
    // lines from cy - 70 to cy + 90. Each has a parent object of its own so that a whole group can
    // be switched with one call.
    GameObject& details = scene.CreateObject("Details", &o);
    card->loadData = &details;
    // The index in texts is how the card tells the values apart, so it has to stay with its row.
    // The first four rows are 44 apart; the last save has a gap of 54 and a smaller size.
    card->texts[0] = &Row(scene, details, "Life", "hud/heart", cx, cy - 100, 20);
    card->texts[1] = &Row(scene, details, "Gold", "hud/coin", cx, cy - 56, 20);
    card->texts[2] = &Row(scene, details, "Wave", "hud/wave", cx, cy - 12, 20);
    card->texts[3] = &Row(scene, details, "Played", "menu/icon/hourglass", cx, cy + 32, 20);
    card->texts[4] = &Row(scene, details, "LastSave", "menu/icon/scroll", cx, cy + 86, 18);
    card->texts[4]->color = SOFT;
    auto& damaged =
        Text(scene, details, "Damaged", {cx, cy + 150}, 22, RED, "damaged save", ORDER_ON_CARD, true);
    damaged.outline = RIM;
    card->damagedNote = &damaged;

    GameObject& empty = scene.CreateObject("Empty", &o);
    card->emptyNote = &empty;
    Text(scene, empty, "EmptyTitle", {cx, cy - 70}, 26, SOFT, "Empty slot", ORDER_ON_CARD);
    Picture(scene, empty, "EmptyIcon", "menu/icon/new", {cx, cy + 10}, 3, ORDER_ON_CARD);
    Text(scene, empty, "EmptyLine", {cx, cy + 90}, 20, PALE, "Start a new game", ORDER_ON_CARD);
    return *card;
}

// Layers go from the dimming panel at 80 through the box at 81 to the words and buttons at 82, all
// above the cards' 62 to 64.
void BuildErasePopup(Scene& scene, LevelSelectController& screen) {
    GameObject& root = scene.CreateObject("ErasePopup");
    auto& dim = root.Add<engine::Panel>();
    dim.anchor = Anchor::Center;
    // Twice the reference size in both directions, so the dimming still reaches the edges when the
    // window's proportions differ from the reference.
    dim.size = {engine::UiCanvas::REFERENCE_WIDTH * 2, engine::UiCanvas::REFERENCE_HEIGHT * 2};
    dim.color = {0, 0, 0, 0.5f};
    dim.order = ORDER_POPUP;
    auto& box = scene.CreateObject("Box", &root).Add<engine::Panel>();
    box.anchor = Anchor::Center;
    box.size = {680, 290};
    box.color = {1, 1, 1, 1};
    box.sprite = Sprite("menu/popup");
    box.sliceBorder = 10;
    box.order = ORDER_POPUP + 1;
    auto& question =
        Text(scene, root, "Question", {0, -80}, 34, GOLD, "Erase village?", ORDER_POPUP + 2, true);
    question.outline = RIM;
    // Starts empty; the controller keeps the pointer so that the words can be filled in for the
    // slot in question.
    auto& detail = Text(scene, root, "Detail", {0, 16}, 20, PALE, "", ORDER_POPUP + 2);
    detail.maxWidth = 580;
    detail.below = question.GetHandle();  // however many rows the question and the words take
    screen.eraseQuestion = &question;
    screen.eraseDetail = &detail;

    auto& popup = root.Add<ConfirmPopup>();
    popup.yesButton = &SpriteButton(scene, root, "Yes", {-130, 78}, {230, 56}, "Erase", 24,
                                    "menu/button/danger", ORDER_POPUP + 2, 8);
    popup.noButton = &SpriteButton(scene, root, "No", {130, 78}, {230, 56}, "Keep  (Esc)", 24,
                                   "menu/button/plain", ORDER_POPUP + 2, 8);
    // The lambdas hold a reference to the popup component, which sits on the root above both
    // buttons. They are valid as long as that root exists.
    popup.yesButton->onClick = [&popup] { popup.Yes(); };
    popup.noButton->onClick = [&popup] { popup.No(); };
    screen.confirmPopup = &popup;
    screen.EreaseNoBtn = popup.noButton;
    // The popup is built complete and then hidden, so opening it later needs no further
    // construction.
    root.SetActive(false);
}

// Unlike the erase question, this popup has no dimming panel and no ConfirmPopup; its four buttons
// call the controller directly by name.
void BuildDifficultyPopup(Scene& scene, LevelSelectController& screen) {
    GameObject& root = scene.CreateObject("DifficultyPopup");
    auto& box = root.Add<engine::Panel>();
    box.anchor = Anchor::Center;
    box.size = {800, 330};
    box.color = {1, 1, 1, 1};
    box.sprite = Sprite("menu/popup");
    box.sliceBorder = 10;
    box.order = ORDER_POPUP + 1;
    auto& question =
        Text(scene, root, "Question", {0, -112}, 34, GOLD, "Choose the difficulty", ORDER_POPUP + 2, true);
    question.outline = RIM;
    auto& detail = Text(scene, root, "Detail", {0, 12}, 20, PALE,
                        "How strong the raiders are, for the whole game.", ORDER_POPUP + 2);
    detail.maxWidth = 700;
    detail.below = question.GetHandle();
    static const char* NAMES[3] = {"Easy", "Normal", "Hard"};
    for (int d = 1; d <= 3; ++d) {
        // The buttons are centred at x -240, 0 and 240 for d of 1, 2 and 3. At 210 wide they leave
        // gaps of 30.
        engine::Button& b = SpriteButton(scene, root, NAMES[d - 1], {float(d - 2) * 240, 20}, {210, 64},
                                         NAMES[d - 1], 26, "menu/button/plain", ORDER_POPUP + 2, 8);
        b.target = screen.Object().GetHandle();
        // The method is found by this text, so renaming it in the controller means changing the
        // string here too; the compiler does not check it. The argument is d itself, from 1 to 3,
        // while the array below is indexed from 0.
        b.callName = "SetDifficultyAndStart";
        b.callArg = d;
        b.focusOrder = d;
        screen.difficultyButtons[size_t(d - 1)] = &b;
    }
    screen.normalDiffBtn = screen.difficultyButtons[1];
    engine::Button& back = SpriteButton(scene, root, "Back", {0, 115}, {240, 50}, "Back  (Esc)", 20,
                                        "menu/button/plain", ORDER_POPUP + 2, 8);
    back.target = screen.Object().GetHandle();
    back.callName = "CancelDiffPopup";
    // Follows the three difficulties, whose focus numbers are 1 to 3.
    back.focusOrder = 4;
    screen.diffBackButton = &back;
    screen.difficultyPopup = &root;
    root.SetActive(false);
}

// Layer 90 puts this over the popups too, and the alpha of 1 hides the page completely, where the
// erase popup's panel only darkens it.
void BuildLoadingScreen(Scene& scene, LevelSelectController& screen) {
    GameObject& root = scene.CreateObject("LoadingScreen");
    auto& cover = root.Add<engine::Panel>();
    cover.anchor = Anchor::Center;
    cover.size = {engine::UiCanvas::REFERENCE_WIDTH * 2, engine::UiCanvas::REFERENCE_HEIGHT * 2};
    cover.color = {0.05f, 0.04f, 0.09f, 1};
    cover.order = ORDER_LOADING;
    Picture(scene, root, "Crown", "hud/crown", {0, -70}, 4, ORDER_LOADING + 1);
    Text(scene, root, "Title", {0, 10}, 40, GOLD, "Loading...", ORDER_LOADING + 1, true).outline = RIM;
    screen.loadingLine = &Text(scene, root, "Line", {0, 62}, 20, SOFT, "", ORDER_LOADING + 1);
    screen.loadingScreen = &root;
    root.SetActive(false);
}
}  // namespace

// Sets up the camera and backdrop first, then the controller and its art, then the page, and last
// the popups, which need the controller.
void BuildLoadLevel(Scene& scene) {
    // The note the level leaves for the page after it is not for this screen.
    for (WaveReachedNote* note : scene.FindObjectsOfType<WaveReachedNote>()) scene.Remove(note->Object());

    auto& cam = scene.CreateObject("Main Camera");
    cam.SetPosition(engine::Vec3{layout::MIDDLE_X, layout::CAMERA_Y, -10});
    cam.Add<engine::Camera>().background = {0.08f, 0.08f, 0.14f, 1};
    cam.Add<CameraAspect>();
    BuildBackdrop(scene, cam, false);

    // The difficulty carrier goes with the player into the level; one is enough however often the
    // screen is visited.
    DifficultyController* carrier = scene.FindObjectOfType<DifficultyController>();
    // A carrier found in the scene is reused as it is, so a choice it already holds is not
    // replaced by a fresh object.
    if (!carrier) carrier = &scene.CreateObject("DifficultyController").Add<DifficultyController>();

    GameObject& root = scene.CreateObject("LevelSelect");
    auto& aud = root.Add<engine::AudioSource>();
    auto& screen = root.Add<LevelSelectController>();
    screen.aud = &aud;
    screen.sounds = {Sound("ui_highlight"), Sound("ui_click")};
    screen.diffCOntroller = carrier;
    // Index 0 is the empty card and index 1 the saved one. These are single pictures; the three
    // sets below hold all four button states.
    screen.buttonsTypes = {Sprite("menu/card/empty/normal"), Sprite("menu/card/saved/normal")};
    screen.sprState1 = Looks("menu/card/empty");
    screen.sprState2 = Looks("menu/card/saved");
    screen.sprDamaged = Looks("menu/card/damaged");
    BuildMenuAudio(scene);  // the main menu's music goes on here, or starts here

    GameObject& page = scene.CreateObject("Slots");
    screen.mainCanvasData = &page;
    auto& title = Text(scene, page, "Title", {0, -300}, 40, GOLD, "Choose Your Village", ORDER_PAGE, true);
    title.outline = RIM;
    auto& hint = Text(scene, page, "Hint", {0, -252}, 18, PALE,
                      "Arrows or d-pad: choose   Enter or A: play   Esc or B: back", ORDER_PAGE);
    hint.background = {0.05f, 0.04f, 0.09f, 0.55f};
    hint.padding = {12, 5};
    for (int slot = 1; slot <= 3; ++slot) {
        screen.buttons[size_t(slot - 1)] = &Card(scene, page, slot);
        // Centred at y 232 and 48 high, the button starts at 208, which is 13 below the card's
        // edge at 195.
        engine::Button& erase = SpriteButton(scene, page, ("Erase" + std::to_string(slot)).c_str(),
                                             {CARD_X[slot - 1], CARD_Y + 237}, {190, 48}, "Erase", 20,
                                             "menu/button/danger", ORDER_CARD, 8);
        erase.focusOrder = 10 + slot;
        screen.eraseButtons[size_t(slot - 1)] = &erase;
    }
    // The card component and its Button share one object, so the first card's button is reached
    // through the component.
    screen.firsLoadBtn = &screen.buttons[0]->Get<engine::Button>();
    engine::Button& back = SpriteButton(scene, page, "Back", {0, 310}, {250, 50}, "Back  (Esc)", 20,
                                        "menu/button/plain", ORDER_CARD, 8);
    back.target = root.GetHandle();
    back.callName = "GoToMainMenu";
    back.focusOrder = 20;
    screen.backButton = &back;

    BuildErasePopup(scene, screen);
    BuildDifficultyPopup(scene, screen);
    BuildLoadingScreen(scene, screen);
}

}  // namespace game
