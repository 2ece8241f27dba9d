#pragma once
// A bot's game as the program runs it: the bot at the keys, and, when asked, a check after every
// wave end that the save just written continues as the same kingdom in a fresh level, and a line
// of figures per wave (CSV) for the balance charts.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/bot/Bot.hpp"
#include "game/frontend/Runtime.hpp"

namespace game {
class GAMEController;
}

namespace game::bot {

// True for the scenes a game is played in (a run may start in one straight away).
bool IsLevelScene(const std::string& scene);
// Before a level that is the run's first scene is loaded: hands it `difficulty` the way the slot
// screen does (a carrier kept across into the level). False, doing nothing, for another scene.
bool HandDifficultyToFirstScene(engine::Engine& engine, const std::string& firstScene, int difficulty);

struct SessionOptions {
    int difficulty = 1;
    bool soak = false;         // save/continue check after each wave end; the run ends with the game
    bool endWithGame = false;  // stop the engine at the game over or the last wave's end
    std::string figuresPath;   // CSV of per-wave figures, "" for none
    uint64_t seed = 0;
    int lastWave = 0;  // end after this wave's end (0: play the whole game)
};

class BotSession {
public:
    BotSession(engine::Engine& engine, Runtime& runtime, SessionOptions options);
    ~BotSession();
    // Before the first scene is loaded: a level started straight away gets the bot's difficulty
    // the way the slot screen hands it over.
    void BeforeFirstScene(const std::string& firstScene);

    int WavesChecked() const { return m_checked; }
    int HashFailures() const { return m_failures; }
    // Wave ends whose save held a villager on the way to train: compared without the unit lists.
    int WavesMasked() const { return m_masked; }
    int LastWave() const { return m_lastWave; }
    bool Won() const { return m_won; }
    bool Ended() const { return m_ended; }

private:
    void Frame(engine::Engine& engine, engine::InputSystem& input);
    void CheckSave(engine::Engine& engine, GAMEController& level);
    void WriteFigures(engine::Engine& engine, int wave);

    engine::Engine& m_engine;
    Runtime& m_runtime;
    SessionOptions m_options;
    Bot m_bot;
    std::ofstream m_figures;
    int m_checkedWave = -1;
    int m_checked = 0, m_failures = 0, m_masked = 0;
    int m_lastWave = 0;
    bool m_won = false, m_ended = false;
    double m_waveStart = 0;
    bool m_inWave = false;
    const engine::Scene* m_scene = nullptr;  // the scene m_level was found in
    engine::Handle<GAMEController> m_level;
};

}  // namespace game::bot
