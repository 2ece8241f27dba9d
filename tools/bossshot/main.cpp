// bossshot: a boss fight in the game's window, to look at the bosses and their effects.
// The real level (or the winter one) with its walls and towers raised, soldiers and archers at the
// left gate and a boss walking up to them; the fight is played undrawn for a while, then drawn.
// Usage: bossshot [--boss warrior|bandit|...|necromancer] [--winter] [--seconds S] [--screenshot FILE]
//   --seconds S   how long the fight is played before the picture (default 12)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/sdl/SdlApp.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/BossSetup.hpp"
#include "game/scenes/Scenes.hpp"

namespace {
constexpr double FRAME = 1.0 / 60.0;
}

int main(int argc, char** argv) {
    std::string boss = "warrior", shot;
    bool winter = false;
    double seconds = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--boss" && i + 1 < argc) boss = argv[++i];
        else if (a == "--winter") winter = true;
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) shot = argv[++i];
        else {
            std::fprintf(stderr, "usage: bossshot [--boss NAME] [--winter] [--seconds S] [--screenshot FILE]\n");
            return 2;
        }
    }
    int kind = -1;
    for (int k = 0; k < game::BOSS_KINDS; ++k)
        if (boss == game::BossArtName(game::BossKind(k))) kind = k;
    if (kind < 0) {
        std::fprintf(stderr, "bossshot: no boss named %s\n", boss.c_str());
        return 2;
    }
    engine::SetLogQuiet(true);
    engine::AppOptions options;
    options.window.fullscreen = 0;
    engine::SdlApp app;
    if (!app.Init(options, nullptr)) {
        std::fprintf(stderr, "bossshot: no window (set DISPLAY, e.g. under Xvfb)\n");
        return 1;
    }
    const game::GameAssets& assets = game::Assets();
    app.Renderer().UploadAtlas(assets.art.atlas);
    app.Renderer().SetSpriteTags(&assets.spriteTags);
    engine::Settings settings;
    engine::Engine engine(7);
    engine.SetSettings(&settings);
    game::Runtime runtime(engine);
    game::RegisterScenes(engine.Scenes());
    engine.Provide<engine::ScreenInfo>(&app.Renderer().Screen());
    engine::UiSystem ui;
    if (!engine.LoadScene(winter ? "LevelWinter" : "Level")) return 1;
    engine.RunFrame(FRAME);
    auto* gc = engine.CurrentScene().FindObjectOfType<game::GAMEController>();
    if (!gc) return 1;
    gc->coins = 10000;
    for (game::WallController* w : gc->walls)
        if (w) w->SetWall(3, -1, true);
    if (gc->barracks) gc->barracks->SetBarracks(2, true);
    if (gc->archery) gc->archery->SetArchery(2, true);
    engine.RunFrame(FRAME);
    // The fight is at the left inner gate: soldiers in front of it, archers behind.
    const float gate = 26.5f;
    for (int i = 0; i < 4; ++i) gc->SetSoldier(1, gate - 1.5f - 0.4f * float(i), 0, 2, gate - 1.5f - 0.4f * float(i));
    for (int i = 0; i < 2; ++i) gc->SetArcher(1, gate + 4 + float(i), 0, 2, gate + 4 + float(i));
    engine::GameObject& b = engine.CurrentScene().Instantiate(*game::BossTemplate(game::BossKind(kind)), {gate - 14, 1.8f, 0});
    (void)b;
    if (gc->player) {
        engine::GameObject& hero = gc->player->Object();
        hero.SetPosition(engine::Vec2{gate - 4, hero.Position().y});
    }
    for (int i = 0; i < int(seconds / FRAME); ++i) {
        gc->health = 1000;
        engine.RunFrame(FRAME);
    }
    runtime.draw = [&](engine::Engine& e) {
        const engine::PixelRect r = app.Renderer().GameRect();
        if (r.width > 0 && r.height > 0) runtime.input.SetScreenRect({float(r.x), float(r.y), float(r.width), float(r.height)});
        if (e.HasScene()) {
            ui.Process(e.CurrentScene(), runtime.input.FramePointerEvents(), app.Renderer().Canvas());
            app.Renderer().Draw(e.CurrentScene());
        }
    };
    constexpr int DRAWN = 20;
    for (int i = 0; i < DRAWN; ++i) {
        app.PumpEvents();
        if (!shot.empty() && i == DRAWN - 1) app.Renderer().RequestScreenshot(shot);
        engine.RunFrame(FRAME);
        app.Present();
    }
    return 0;
}
