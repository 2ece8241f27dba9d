#pragma once
// The countdown panel between waves. It lives on the panel object: shown from the end of one wave
// (or the level start) until the next wave starts, hidden during a wave. It shows the next wave's
// enemy counts per side and the seconds left, and starts the next wave when the count runs out or
// the player skips (the hero's skip action, which the touch skip button also presses). Skipping
// grants at once the wall repairs the skipped seconds would have brought.
//
// Past the last wave the panel tells that the kingdom stands and leads back to the main menu.
#include <array>

#include "engine/core/Engine.hpp"

namespace engine {
class ScreenText;
}

namespace game {

class GAMEController;
class WaveController;

class WaveTimeController final : public engine::Behaviour {
public:
    static constexpr int FIRST_COUNTDOWN = 80;     // seconds before the first wave of a level
    static constexpr double WON_LEAVE_DELAY = 15;  // seconds the victory stays before the main menu

    int timeL = FIRST_COUNTDOWN;                  // seconds left in the running countdown
    engine::ScreenText* waveCountText = nullptr;  // timeL followed by " s"
    WaveController* wc = nullptr;                 // found at creation
    engine::ScreenText* enemyCntLeft = nullptr;   // the next wave's counts per side
    engine::ScreenText* enemyCntRight = nullptr;
    engine::GameObject* coins = nullptr;  // the income indicator, shown at each wave end
    float timer = 0;                      // declared by the design, not used
    std::array<int, 10> bossWaves{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    GAMEController* gameController = nullptr;  // found at creation
    // The panel's parts for the two looks: counting down, and the game won.
    engine::GameObject* countdownRow = nullptr;
    engine::GameObject* wonRow = nullptr;
    engine::ScreenText* incomeText = nullptr;  // on the coins indicator: "+" and the income

    void OnCreate() override;
    void OnStart() override;
    // After the hero's own update, so that one press of the skip key does not also reach his
    // fast-forward once the wave it started has begun.
    void OnAfterUpdate() override;

    // Shows the counts of wave nextWaveIndex + 1, shows the panel and counts down from timeL.
    void SetNextWaveEnemiesUI(int nextWaveIndex);
    // The end of wave waveNum: music after a boss, income, villagers, the countdown to the next.
    void ShowTimer(int waveNum);
    // The timed countdown: counts from countdownValue to 0 in game-time seconds, then starts the wave.
    engine::Routine StartCountdown(int countdownValue);
    // What a skip grants and does; the panel calls it when the skip action goes down.
    void SkipCountdown();
    void LeaveLevel();  // to the main menu, once the game is won

    bool Counting() const { return Object().ActiveInHierarchy() && !m_won; }
    bool Won() const { return m_won; }
    ENGINE_CALLS()

private:
    void LevelStart();
    void SetCountText();
    void ShowWon();
    bool m_started = false;
    bool m_won = false;
    engine::RoutineId m_countdown = 0;
};

}  // namespace game
