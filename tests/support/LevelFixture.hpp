#pragma once
// The real "Level" scene, headless, driven by synthetic key presses and time steps.
#include <cmath>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputTypes.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/buildings/WallController.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/TouchKey.hpp"
#include "game/waves/WaveController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/Scenes.hpp"
#include "tests/support/TestEngine.hpp"

namespace test {

class LevelFixture {
public:
    // `tutorials` false: the level shows no tutorial page, not even a new game's opening pages,
    // so a test that does not look at them plays on undisturbed; true: as a player sees it.
    explicit LevelFixture(uint64_t seed = 5, const char* scene = "Level", bool tutorials = false)
        : engine(seed), runtime(engine) {
        engine.SetSettings(&settings);
        game::RegisterScenes(engine.Scenes());
        engine.LoadScene(scene);
        SetTutorials(tutorials);
    }
    // For the level now loaded (also one a test loads later itself).
    void SetTutorials(bool on) {
        if (!engine.HasScene()) return;
        if (auto* gc = Scene().FindObjectOfType<game::GAMEController>(); gc && gc->turorialC)
            if (auto* t = gc->turorialC->TryGet<game::TutorialsController>()) t->showTutorials = on;
    }
    static constexpr bool WITH_TUTORIALS = true;

    // The tutorial page shown now, or -1 (also when no level runs).
    int ShownTutorial() {
        if (!engine.HasScene()) return -1;
        auto* gc = Scene().FindObjectOfType<game::GAMEController>();
        auto* t = gc && gc->turorialC ? gc->turorialC->TryGet<game::TutorialsController>() : nullptr;
        return t ? t->PageShown() : -1;
    }
    // `gameSeconds` of game time, as a headless run plays them (engine::RunHeadless), with a player
    // who closes with Escape, half a second after it comes, each page that something new brings up
    // (the tutorials after the opening ones, which a script cannot know the time of). Stops, like
    // the headless run, when game time stands still a minute past the end.
    void RunGame(double gameSeconds) {
        const double start = engine.GetTime().GameTime(), realStart = engine.GetTime().UnscaledTime();
        int pageFrames = 0;
        while (!engine.QuitRequested() && engine.GetTime().GameTime() - start + 1e-9 < gameSeconds &&
               engine.GetTime().UnscaledTime() - realStart < gameSeconds + 60) {
            pageFrames = ShownTutorial() >= game::TutorialsController::OPENING_PAGES ? pageFrames + 1 : 0;
            const bool close = pageFrames == 30;
            if (close) Down(engine::Key::Escape);
            engine.RunFrame(FRAME);
            if (close) Up(engine::Key::Escape);
        }
    }
    engine::Scene& Scene() { return engine.CurrentScene(); }
    game::GAMEController& Level() { return *Scene().FindObjectOfType<game::GAMEController>(); }
    game::PlayerControl& Hero() { return *Level().player; }
    game::WallController& Wall(int i) { return *Level().walls[size_t(i)]; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(FRAME);
    }
    void Seconds(double s) { Frames(int(s / FRAME + 0.5)); }
    void Down(engine::Key k) { runtime.input.Feed(engine::InputEvent::KeyDown(k)); }
    void Up(engine::Key k) { runtime.input.Feed(engine::InputEvent::KeyUp(k)); }
    // A key pressed for one frame: went down this frame.
    void Tap(engine::Key k) {
        Down(k);
        Frames(1);
        Up(k);
        Frames(1);
    }
    // Walks with the arrow keys, as a player would, until the hero stands within `tolerance` of x.
    void WalkTo(float x, float tolerance = 0.3f) {
        const float from = Hero().Object().Position().x;
        const engine::Key key = from < x ? engine::Key::RightArrow : engine::Key::LeftArrow;
        Down(key);
        for (int i = 0; i < 60 * 120; ++i) {
            const float at = Hero().Object().Position().x;
            if (std::abs(at - x) < tolerance || (from < x) != (at < x)) break;
            Frames(1);
        }
        Up(key);
        Frames(30);  // come to a stop
    }
    void Teleport(float x) { Hero().Object().SetPosition(engine::Vec2{x, Hero().Object().Position().y}); Frames(2); }

    static constexpr double FRAME = 1.0 / 60.0;
    engine::Settings settings;
    engine::Engine engine;
    game::Runtime runtime;
};

}  // namespace test
