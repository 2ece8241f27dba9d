#include "game/scenes/SimpleScreens.hpp"

#include <string>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/ScreenChoice.hpp"
#include "game/hero/CameraFollow.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/ConfirmPopupSetup.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/scenes/MenuSetup.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
using engine::Anchor;

const engine::Color GOLD{1, 0.86f, 0.4f, 1};
const engine::Color PALE{0.92f, 0.92f, 0.95f, 1};
const engine::Color SOFT{0.82f, 0.85f, 0.94f, 1};

struct Page {
    const char* title;
    std::string line;  // where the game stands
    std::string keys;  // small print under it; may be empty
    const char* forwardLabel;
    const char* forwardScene;
    const char* backLabel;  // null: no back button (Escape still goes back when backScene is set)
    const char* backScene;
    bool backQuits;
    const char* music;
    bool winter;
};

engine::ScreenText& AddText(engine::Scene& scene, const char* name, engine::Vec2 offset, float size,
                            engine::Color color, const std::string& text, bool bold) {
    auto& t = scene.CreateObject(name).Add<engine::ScreenText>();
    t.anchor = Anchor::Center;
    t.align = engine::TextAlign::Center;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.maxWidth = 760;
    t.order = 61;
    t.text = text;
    return t;
}

engine::Button& AddButton(engine::Scene& scene, const char* name, engine::Vec2 offset, const char* label,
                          int focus) {
    auto& b = scene.CreateObject(name).Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.offset = offset;
    b.size = {300, 58};
    b.label = label;
    b.labelSize = 20;
    b.focusOrder = focus;
    b.order = 62;
    return b;
}

// The one note the level leaves behind: how far the kingdom came. Read once, then dropped; the page
// keeps a copy of its own that stays with it (the state report reads it).
int TakeWaveReached(engine::Scene& scene) {
    int wave = 0;
    bool found = false;
    for (WaveReachedNote* note : scene.FindObjectsOfType<WaveReachedNote>()) {
        wave = note->waveId;
        found = true;
        scene.Remove(note->Object());
    }
    if (found) scene.CreateObject("WaveReached").Add<WaveReachedNote>().waveId = wave;
    return wave;
}

ScreenChoice& BuildPage(engine::Scene& scene, const Page& page) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.SetPosition(engine::Vec3{layout::MIDDLE_X, layout::CAMERA_Y, -10});
    cam.Add<engine::Camera>().background = {0.08f, 0.08f, 0.14f, 1};
    cam.Add<CameraAspect>();
    BuildBackdrop(scene, cam, page.winter);

    // Room for the title, a line of two or three rows and the key list at every window size: the
    // pixel font's whole sizes may draw a text up to half again as large as asked.
    auto& back = scene.CreateObject("Page").Add<engine::Panel>();
    back.anchor = Anchor::Center;
    back.size = {860, 520};
    back.color = {0.07f, 0.06f, 0.11f, 0.86f};
    back.sprite = Sprite("hud/panel");
    back.sliceBorder = 8;
    back.order = 60;
    // The title, then the line under it and the keys under that, however many rows each takes.
    auto& title = AddText(scene, "Title", {0, -215}, 50, GOLD, page.title, true);
    title.outline = {0.07f, 0.05f, 0.11f, 1};
    auto& line = AddText(scene, "Line", {0, 10}, 20, PALE, page.line, false);
    line.below = title.GetHandle();
    if (!page.keys.empty()) {
        auto& keys = AddText(scene, "Keys", {0, 16}, 20, SOFT, page.keys, false);
        keys.below = line.GetHandle();
    }

    auto& choice = scene.CreateObject("Choice").Add<ScreenChoice>();
    choice.forwardScene = page.forwardScene;
    choice.backScene = page.backScene ? page.backScene : "";
    choice.backQuits = page.backQuits;
    const float forwardX = page.backLabel ? -165.0f : 0.0f;
    auto& forward = AddButton(scene, "Forward", {forwardX, 200}, page.forwardLabel, 0);
    forward.onClick = [&choice] { choice.Forward(); };
    choice.forwardButton = &forward;
    if (page.backLabel)
        AddButton(scene, "Back", {165, 200}, page.backLabel, 1).onClick = [&choice] { choice.Back(); };

    if (page.music) {
        choice.music = &scene.CreateObject("Music").Add<engine::MusicPlayer>();
        choice.track = Sound(page.music);
    }
    return choice;
}
}  // namespace

void BuildMainMenu(engine::Scene& scene) {
    TakeWaveReached(scene);
    BuildButtonsMenu(scene);
}

void BuildGameOver(engine::Scene& scene) { BuildGameOverScreen(scene, TakeWaveReached(scene)); }

}  // namespace game
