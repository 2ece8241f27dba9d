#pragma once
// The real save-slot screen, headless, over slot files in a folder of its own, driven by synthetic
// key and pad presses and time steps.
#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputTypes.hpp"
#include "game/frontend/LevelSelectController.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"
#include "game/scenes/Scenes.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace test {

// A record as a finished wave leaves it, with the five members the screen shows.
inline game::GameData SavedGame(int wave, float life = 1000, float coins = 30,
                                game::TimeSpanTicks played = std::chrono::minutes(5),
                                const char* lastSave = "24.12.2026 \n 14:05 PM") {
    game::GameData d;
    d.wave = wave;
    d.waveReached = wave + 1;
    d.life = life;
    d.coins = coins;
    d.playedTime = played;
    d.lastSaveTime = lastSave;
    d.diffic = 2;
    return d;
}

// A mixer without a device that remembers every clip it was asked to play.
class RecordingMixer final : public engine::Mixer {
public:
    std::vector<std::string> started, stopped;
    void StartVoice(const Voice& v) override { started.push_back(v.clipName); }
    void StopVoice(const Voice& v) override { stopped.push_back(v.clipName); }
};

class SlotScreen {
public:
    SlotScreen() : settings(folder.Path("settings.txt")), engine(5), runtime(engine, &mixer) {
        engine.SetSettings(&settings);
        saveFolder.path = folder.Path();
        engine.Provide(&saveFolder);
        game::RegisterScenes(engine.Scenes());
    }
    // Writes a slot's file (checkpoint 0) or one of its checkpoints before the screen is opened.
    void Save(int slot, const game::GameData& data, int checkpoint = 0) {
        std::string error;
        EXPECT_TRUE(game::WriteGameDataFile(game::SlotPath(folder.Path(), slot, checkpoint), data, &error))
            << error;
    }
    std::string File(int slot, int checkpoint = 0) const {
        return game::SlotPath("", slot, checkpoint).substr(1);  // the name inside the folder
    }
    void Open() {
        engine.LoadScene("LoadLevel");
        Frames(2);
    }
    engine::Scene& Scene() { return engine.CurrentScene(); }
    std::string SceneName() { return engine.CurrentScene().Name(); }
    game::LevelSelectController& Screen() { return *Scene().FindObjectOfType<game::LevelSelectController>(); }
    game::LevelSelectButton& Card(int slot) { return *Screen().buttons[size_t(slot - 1)]; }
    std::string CardText(int slot, int i) { return Card(slot).texts[size_t(i)]->text; }
    std::string Focused() {
        const engine::Button* b = Screen().FocusedButton();
        return b ? b->Object().Name() : "";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(FRAME);
    }
    void Seconds(double s) { Frames(int(s / FRAME + 0.5)); }
    void Tap(engine::Key k) {
        runtime.input.Feed(engine::InputEvent::KeyDown(k));
        Frames(1);
        runtime.input.Feed(engine::InputEvent::KeyUp(k));
        Frames(1);
    }
    void Pad(engine::PadControl b) {
        if (!m_padAdded) runtime.input.Feed(engine::InputEvent::PadAdded(3, "Pad"));
        m_padAdded = true;
        runtime.input.Feed(engine::InputEvent::PadButton(3, b, true));
        Frames(1);
        runtime.input.Feed(engine::InputEvent::PadButton(3, b, false));
        Frames(1);
    }
    // Effects started since the last Hush whose clip name begins with `name` ("ui_click" also
    // counts its variant "ui_click/2").
    int Played(const std::string& name) const {
        int n = 0;
        for (const std::string& clip : mixer.started) n += clip.rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }
    void Hush() { mixer.started.clear(); }

    static constexpr double FRAME = 1.0 / 60.0;
    TempFolder folder;
    RecordingMixer mixer;
    game::SaveFolder saveFolder;
    engine::Settings settings;
    engine::Engine engine;
    game::Runtime runtime;

private:
    bool m_padAdded = false;
};

}  // namespace test
