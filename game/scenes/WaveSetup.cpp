/*
 * Puts together the wave controller and what hangs on it: two spawn points, the enemy and boss
 * templates, the music, the countdown panel, the black fade layer and the note of the wave
 * reached. BuildWaveSystem creates the controller first, because the helpers after it take a
 * reference to it or return something it stores. The links are mostly plain pointers between scene
 * objects, set in both directions between the controller, the level controller and the countdown
 * timer. The note is reached through a handle, since it is kept across scene changes.
 */
#include "game/scenes/WaveSetup.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/BGMusicController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"

namespace game {

using namespace layout;

namespace {
using engine::Anchor;

const engine::Color PANEL_BACK{0.06f, 0.05f, 0.10f, 0.72f};
const engine::Color GOLD{1, 0.92f, 0.55f, 1};
const engine::Color PALE{0.90f, 0.90f, 0.95f, 1};
const engine::Color RAIDERS{1, 0.50f, 0.42f, 1};  // the enemy side's counts and arrows
const engine::Color INCOME{0.55f, 1, 0.5f, 1};

// The countdown panel sits at the top centre, between the gold on the left and the life on the right.
constexpr float PANEL_Y = 12, PANEL_W = 340, PANEL_H = 84;
// With the values above, the heading is at 18, the row at 46 and the income at 102, which is 6
// below the panel's lower edge at 96.
constexpr float HEADING_Y = PANEL_Y + 6, ROW_Y = PANEL_Y + 34, INCOME_Y = PANEL_Y + PANEL_H + 6;

// Texts hang from the top centre, so a negative x offset lies left of the middle. Order 11 puts
// them over the panel's back (5) and the coin (6). The reference returned lets the caller keep the
// texts that change later.
engine::ScreenText& AddText(engine::Scene& scene, engine::GameObject& parent, const char* name,
                            engine::Vec2 offset, float size, engine::Color color, const std::string& text,
                            bool bold = true) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = Anchor::Top;
    t.align = engine::TextAlign::Center;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.order = 11;
    t.text = text;
    return t;
}

// The timer sits on the panel itself and the three groups, Countdown, Won and Coins, are its
// children, so a group can be switched on or off without stopping the timer.
engine::GameObject& BuildCountdownPanel(engine::Scene& scene, WaveController& waves) {
    auto& panel = scene.CreateObject("WaveTimePanel");
    auto& back = panel.Add<engine::Panel>();
    back.anchor = Anchor::Top;
    back.offset = {0, PANEL_Y};
    back.size = {PANEL_W, PANEL_H};
    back.color = PANEL_BACK;
    back.sprite = Sprite("hud/panel");
    back.sliceBorder = 8;
    back.order = 5;
    auto& timer = panel.Add<WaveTimeController>();
    timer.wc = &waves;

    // Counting down: "Next wave", then the left count, the seconds and the right count.
    auto& row = scene.CreateObject("Countdown", &panel);
    AddText(scene, row, "Heading", {0, HEADING_Y}, 20, PALE, "Next wave", false);
    // The row mirrors around the centre: arrows 138 out and counts 100 out, within the panel's
    // half width of 170.
    AddText(scene, row, "LeftArrow", {-138, ROW_Y}, 30, RAIDERS, "\u25C0");
    timer.enemyCntLeft = &AddText(scene, row, "EnemyCntLeft", {-100, ROW_Y}, 34, RAIDERS, "0");
    timer.waveCountText = &AddText(scene, row, "WaveCountText", {0, ROW_Y - 2}, 38, GOLD, "");
    timer.enemyCntRight = &AddText(scene, row, "EnemyCntRight", {100, ROW_Y}, 34, RAIDERS, "0");
    AddText(scene, row, "RightArrow", {138, ROW_Y}, 30, RAIDERS, "\u25B6");
    timer.countdownRow = &row;

    // The game won: no countdown, only the news and the way out.
    auto& won = scene.CreateObject("Won", &panel);
    AddText(scene, won, "Title", {0, HEADING_Y}, 30, GOLD, "The kingdom stands!");
    AddText(scene, won, "Hint", {0, ROW_Y + 12}, 20, PALE, "All 100 waves held \u2014 K: main menu", false);
    won.SetActive(false);
    timer.wonRow = &won;

    // The income of the wave just ended, under the panel while the countdown runs.
    auto& coins = scene.CreateObject("Coins", &panel);
    auto& coin = coins.Add<engine::Panel>();
    coin.anchor = Anchor::Top;
    coin.offset = {-22, INCOME_Y};
    coin.size = {26, 26};
    coin.color = {1, 1, 1, 1};
    coin.sprite = Sprite("hud/coin");
    coin.order = 6;
    timer.incomeText = &AddText(scene, coins, "IncomeText", {14, INCOME_Y}, 24, INCOME, "");
    coins.SetActive(false);
    timer.coins = &coins;
    // The second half of the link begun with `timer.wc`: controller and timer can now reach each
    // other.
    waves.waveT = &timer;
    return panel;
}

// A black layer over everything: it darkens when shown; "FadeInBlackScreen" brings the picture back.
engine::GameObject& BuildBlackScreen(engine::Scene& scene) {
    // Starts transparent and inactive. Nothing leads from "Black" to "FadeInBlackScreen", so that
    // state has to be started by name from outside.
    auto& o = scene.CreateObject("BlackFadeScreen");
    auto& p = o.Add<engine::Panel>();
    p.anchor = Anchor::Center;
    p.size = {engine::UiCanvas::REFERENCE_WIDTH, engine::UiCanvas::REFERENCE_HEIGHT};
    p.color = {0, 0, 0, 0};
    p.order = 90;
    auto c = std::make_shared<engine::AnimatorController>();
    // Blends the alpha in a straight line. For fade(1, 0) at t = 0.25 the alpha is 1 + (0 - 1) *
    // 0.25 = 0.75. Both ends are captured by value because the pose runs long after this function
    // has returned.
    const auto fade = [](float from, float to) {
        return [from, to](engine::GameObject& obj, float t) {
            if (auto* panel = obj.TryGet<engine::Panel>()) panel->color.a = from + (to - from) * t;
        };
    };
    // Each state is filled in before the next is added, as a later AddState may move the earlier
    // ones and leave the reference stale.
    auto& darken = c->AddState("FadeToBlack", nullptr);
    darken.duration = 1;
    darken.pose = fade(0, 1);
    auto& black = c->AddState("Black", nullptr);
    black.loop = true;
    black.pose = fade(1, 1);
    auto& clear = c->AddState("FadeInBlackScreen", nullptr);
    clear.duration = 1;
    clear.pose = fade(1, 0);
    auto& gone = c->AddState("Clear", nullptr);
    gone.loop = true;
    gone.pose = fade(0, 0);
    c->AddTransition("FadeToBlack", "Black").AfterExitTime(1);
    c->AddTransition("FadeInBlackScreen", "Clear").AfterExitTime(1);
    o.Add<engine::Animator>().SetController(c);
    o.SetActive(false);
    return o;
}

BGMusicController& BuildLevelMusic(engine::GameObject& obj) {
    auto& music = obj.Add<BGMusicController>();
    music.aud = &obj.Add<engine::MusicPlayer>();
    // The order counts for anything that picks by index: level tracks are 0 to 3, boss tracks 4
    // and 5.
    for (const char* track :
         {"music/level0", "music/level1", "music/level2", "music/level3", "music/boss0", "music/boss1"})
        music.musics.push_back(Sound(track));
    return music;
}

// Old notes must go before the new one is created; the other way round, the search would find the
// new note and remove it too.
void KeepWaveNote(engine::Scene& scene, WaveController& waves) {
    // A note from an earlier level came along with the scene change: this level keeps its own.
    for (WaveReachedNote* old : scene.FindObjectsOfType<WaveReachedNote>()) scene.Remove(old->Object());
    auto& o = scene.CreateObject("WaveReached");
    auto& n = o.Add<WaveReachedNote>();
    scene.KeepAcrossScenes(o);
    waves.note = o.HandleOf(n);
}
}  // namespace

// The winter flag goes to the enemy templates as well as to the boss templates.
void BuildWaveSystem(engine::Scene& scene, GAMEController& gc, bool winter) {
    auto& obj = scene.CreateObject("WaveController");
    auto& waves = obj.Add<WaveController>();
    gc.waveC = &waves;
    waves.gameController = &gc;

    // The spawners are bare objects that only mark a place. They are children of the controller
    // but are set in world coordinates, at the two ends of the level on the ground line.
    auto& left = scene.CreateObject("LeftSpawner", &obj);
    left.SetPosition(engine::Vec3{LEFT_SPAWN_X, GROUND_Y, 0});
    auto& right = scene.CreateObject("RightSpawner", &obj);
    right.SetPosition(engine::Vec3{RIGHT_SPAWN_X, GROUND_Y, 0});
    waves.leftSpawner = &left;
    waves.rightSpawner = &right;
    waves.enemies = EnemyTemplates(winter);
    waves.bosses = BossTemplates(winter);

    waves.bgMusic = &BuildLevelMusic(obj);

    BuildCountdownPanel(scene, waves);
    waves.blackFadeScreen = &BuildBlackScreen(scene);
    KeepWaveNote(scene, waves);
}

}  // namespace game
