/*
 * Builds the main menu and the game-over page, and provides the camera, button and music helpers
 * they are made from; the music helper also serves the save-slot page. The main menu's entries and
 * links call their ButtonsManager by method name through a target handle, while the settings panel
 * and the game-over button use onClick lambdas. The order of calls in BuildButtonsMenu matters,
 * because an entry's place in the column comes from how many entries were added before it.
 */
#include "game/scenes/MenuSetup.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/frontend/ButtonsManager.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/GameOverController.hpp"
#include "game/frontend/MenuAudio.hpp"
#include "game/frontend/SettingsPanel.hpp"
#include "game/hero/CameraFollow.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/ConfirmPopupSetup.hpp"
#include "game/scenes/SettingsPanelSetup.hpp"

namespace game {

namespace {
using engine::Anchor;
using engine::Vec2;

const engine::Color PALE{0.95f, 0.94f, 0.9f, 1};
const engine::Color SOFT{0.86f, 0.88f, 0.95f, 1};
const engine::Color RIM{0.07f, 0.05f, 0.11f, 1};

constexpr int ORDER_BUTTONS = 62;
// The main menu's column, right of the village: the first button's middle under the name, then one
// every ENTRY_STEP.
constexpr float ENTRY_X = 330, ENTRY_TOP = 20, ENTRY_STEP = 84;
// With a step of 84, a height of 68 leaves 16 between entries.
constexpr Vec2 ENTRY_SIZE{340, 68};

// A null parent puts the text at the top of the scene, outside any page object, so hiding or
// removing the page's root does not take the text with it.
engine::ScreenText& AddText(engine::Scene& scene, engine::GameObject* parent, const char* name, Anchor anchor,
                            Vec2 offset, float size, engine::Color color, const std::string& text) {
    auto& t = scene.CreateObject(name, parent).Add<engine::ScreenText>();
    t.anchor = anchor;
    t.align = engine::TextAlign::Center;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.outline = RIM;
    t.order = ORDER_BUTTONS;
    t.text = text;
    return t;
}

engine::SpriteRenderer& AddPicture(engine::Scene& scene, const char* name, const char* picture, engine::Vec3 at,
                                   int order) {
    auto& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = Sprite(picture);
    sr.order = order;
    return sr;
}

// Every key the level answers to, as the default bindings have them.
const char* const MAIN_MENU_KEYS =
    "A/D or arrows: walk\nE: build    T: train\nF: spear    K: skip, then fast\nN: call soldiers\n"
    "M: call archers\n1 2 3: powers\nI: encyclopedia    Esc: pause\nPad: stick walk, A build, Y train\n"
    "X soldiers, B archers, RB spear\nLB skip, d-pad: powers and book\nStart: pause";

// The menu's sounds on an audio source of the object.
engine::AudioSource& AddSounds(engine::GameObject& o) { return o.Add<engine::AudioSource>(); }
}  // namespace

// With a null picture only the camera is built and the result is null, so callers that pass none
// must not use the pointer. The camera stands at z -10 and the picture at z 0, in front of it.
engine::SpriteRenderer* BuildFrontCamera(engine::Scene& scene, const char* picture) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.SetPosition(engine::Vec3{0, 0, -10});
    cam.Add<engine::Camera>().background = {0.05f, 0.05f, 0.09f, 1};
    cam.Add<CameraAspect>();
    return picture ? &AddPicture(scene, "Backdrop", picture, {0, 0, 0}, 0) : nullptr;
}

engine::Button& AddMenuButton(engine::Scene& scene, engine::GameObject* parent, const char* name, Vec2 offset,
                              Vec2 size, const std::string& label, const std::string& looks, int focusOrder) {
    auto& b = scene.CreateObject(name, parent).Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.offset = offset;
    b.size = size;
    b.label = label;
    // The label follows the button's height up to a cap: 68 gives 27.2 and is held at 26, while 46
    // gives 18.4.
    b.labelSize = std::min(26.0f, size.y * 0.4f);
    b.labelColor = PALE;
    b.focusOrder = focusOrder;
    b.order = ORDER_BUTTONS;
    b.sliceBorder = 8;
    // The looks argument is a folder with four pictures of fixed names, passed in the order
    // normal, highlighted, pressed, disabled.
    b.SetLooks(Sprite(looks + "/normal"), Sprite(looks + "/highlighted"), Sprite(looks + "/pressed"),
               Sprite(looks + "/disabled"));
    return b;
}

void BuildMenuAudio(engine::Scene& scene) {
    auto& o = scene.CreateObject("MenuAudio");
    auto& music = o.Add<engine::AudioSource>();
    music.clip = Sound("music/menu");
    music.loop = true;
    o.Add<MenuAudio>().aud1 = &music;
}

// Adds one button at the end of the column, creating the column on the first call. The number of
// children so far serves as both position and focus number: Play gets 0 and y 20, Settings 1 and y
// 104, Quit 2 and y 188. Anything else placed under Entries would shift the entries that come
// after it.
engine::Button& AddMainMenuEntry(engine::Scene& scene, ButtonsManager& menu, const char* name,
                                 const std::string& label, const char* callName) {
    engine::GameObject* column = nullptr;
    for (engine::GameObject* child : menu.Object().Children())
        if (child->Name() == "Entries") column = child;
    if (!column) column = &scene.CreateObject("Entries", &menu.Object());
    const int index = int(column->Children().size());
    engine::Button& b = AddMenuButton(scene, column, name, {ENTRY_X, ENTRY_TOP + ENTRY_STEP * float(index)}, ENTRY_SIZE,
                                      label, "menu/button/plain", index);
    b.target = menu.Object().GetHandle();
    b.callName = callName;
    // The default argument is an empty string; an entry whose method takes a number replaces it
    // afterwards, as Settings does.
    b.callArg = std::string();
    return b;
}

void BuildButtonsMenu(engine::Scene& scene) {
    BuildFrontCamera(scene, "title/backdrop");
    AddPicture(scene, "Title", "title/name", {0, 2.3f, 0}, 5);
    BuildMenuAudio(scene);

    auto& root = scene.CreateObject("Menu");
    auto& menu = root.Add<ButtonsManager>();
    menu.aud = &AddSounds(root);
    menu.sounds = {Sound("ui_highlight"), Sound("ui_click")};
    // The column: Play, then room for more (a settings screen's button goes in before Quit), then Quit.
    menu.startBtn = &AddMainMenuEntry(scene, menu, "Play", "Play", "NewGameBtn");
    engine::Button& settings = AddMainMenuEntry(scene, menu, "Settings", "Settings", "PlaySound");
    settings.callArg = 1;  // the click; the panel opens from its onClick
    AddMainMenuEntry(scene, menu, "Quit", "Quit", "QuitGameBtn");

    // The studio's pages, small, along the bottom.
    struct Link {
        const char* name;
        const char* label;
        const char* call;
    };
    const Link links[] = {{"News", "News", "OpenFacebookPage"},
                          {"Community", "Community", "OpenTwitterPage"},
                          {"Website", "Web site", "OpenSitePage"}};
    for (int i = 0; i < 3; ++i) {
        // Centres at x -200, 0 and 200 with a width of 184 leave gaps of 16. Focus numbers start
        // at 10, which keeps the links behind the column as long as it has no more than ten
        // entries.
        engine::Button& b = AddMenuButton(scene, &root, links[i].name, {-200.0f + 200.0f * float(i), 0}, {184, 46},
                                          links[i].label, "menu/button/plain", 10 + i);
        // The helper anchors to the middle of the screen, so the anchor and the vertical offset
        // are replaced here; x stays as passed. The offset is negative because y grows downwards
        // and the row has to sit above the bottom edge.
        b.anchor = Anchor::Bottom;
        b.offset.y = -26;
        b.labelSize = 18;
        b.target = root.GetHandle();
        b.callName = links[i].call;
    }
    AddText(scene, &root, "Hint", Anchor::Bottom, {0, -84}, 16, SOFT,
            "Arrows: choose    Enter: press    Esc: quit");
    // The controls, in small print at the side, on a plate of their own.
    auto& keys = AddText(scene, &root, "Keys", Anchor::Left, {28, 70}, 15, SOFT, MAIN_MENU_KEYS);
    keys.align = engine::TextAlign::Left;
    keys.background = {0.05f, 0.04f, 0.09f, 0.72f};
    keys.backgroundSprite = Sprite("hud/panel");
    keys.backgroundSlice = 8;
    keys.padding = {16, 12};

    ConfirmPopup& popup = BuildConfirmPopup(scene, nullptr, "Leave the village?", "The raiders will wait for you.",
                                            "Quit  (Enter)", "Stay  (Esc)");
    // The quit popup comes from the shared builder, so its buttons are dressed here, with the
    // danger look on the answer that leaves.
    popup.yesButton->SetLooks(Sprite("menu/button/danger/normal"), Sprite("menu/button/danger/highlighted"),
                              Sprite("menu/button/danger/pressed"), Sprite("menu/button/danger/disabled"));
    popup.noButton->SetLooks(Sprite("menu/button/plain/normal"), Sprite("menu/button/plain/highlighted"),
                             Sprite("menu/button/plain/pressed"), Sprite("menu/button/plain/disabled"));
    popup.yesButton->sliceBorder = popup.noButton->sliceBorder = 8;
    popup.Object().SetName("QuitPopup");
    menu.quitPopup = &popup;
    menu.quitYesBtn = popup.yesButton;

    SettingsPanel& panel = BuildSettingsPanel(scene);
    menu.settingsPanel = &panel;
    // Set here and not where the button is made, because the panel did not exist yet; the button
    // had to be added earlier to stand between Play and Quit.
    settings.onClick = [&panel] { panel.Open(); };
    // Gives the focus back to the Settings button, so keyboard and pad users continue where they
    // were. The captured names are themselves references, so the lambda reaches the objects and
    // not this function's locals, and it works after the function returns while those objects
    // exist.
    panel.onClose = [&scene, &menu, &settings] { menu.m_EventSystem.SetFocus(scene, &settings); };
}

void BuildGameOverScreen(engine::Scene& scene, int waveReached) {
    BuildFrontCamera(scene, "title/fallen");
    auto& root = scene.CreateObject("GameOver");
    auto& screen = root.Add<GameOverController>();
    auto& music = root.Add<engine::AudioSource>();
    music.clip = Sound("music/gameover");
    music.loop = true;
    // A source has one clip, so the looping music and the toll each need their own; the toll is
    // not set to loop. The third source gets no clip here.
    auto& toll = root.Add<engine::AudioSource>();
    toll.clip = Sound("gameover_toll");
    screen.aud1 = &music;
    screen.aud2 = &toll;
    screen.aud3 = &root.Add<engine::AudioSource>();
    screen.sounds = {Sound("ui_click"), Sound("ui_highlight")};

    // The texts are objects of their own, at the top of the scene like the page's other parts.
    auto& title = AddText(scene, nullptr, "Title", Anchor::Center, {0, -170}, 64, {0.95f, 0.42f, 0.34f, 1}, "Game Over");
    title.bold = true;
    // A wave of 7 gives "The kingdom has fallen at wave 7."; zero or a negative number means no
    // wave to name and gives the shorter line.
    const std::string line = waveReached > 0
                                 ? "The kingdom has fallen at wave " + std::to_string(waveReached) + "."
                                 : "The kingdom has fallen.";
    auto& l = AddText(scene, nullptr, "Line", Anchor::Center, {0, 24}, 26, PALE, line);
    // Ties the line to the title, so it keeps clear of it whatever height the title takes.
    l.below = title.GetHandle();
    l.maxWidth = 900;
    engine::Button& b = AddMenuButton(scene, &root, "MainMenu", {0, 262}, ENTRY_SIZE, "Main menu", "menu/button/plain", 0);
    b.onClick = [&screen] { screen.GoToMainMenu(); };
    screen.menuButton = &b;
}

}  // namespace game
