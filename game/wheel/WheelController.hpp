#pragma once
// The fortune wheel, shown by the wave controller after waves 9, 19, ... 99 in place of the
// countdown. It lives on the wheel panel: each time the panel is shown the hero is paused and the
// wheel waits for a key, button or touch that goes down while it is shown (a key held from before
// does not count; neither does anything in the first second the level shows it). Then it spins for
// 5, 10 or 15 s of unscaled time (the game speed changes nothing) and stops on one of 24 sectors,
// whose prize is granted at once; 2.2 s later the panel closes and the wave ends as usual: the
// countdown, the income, the save.
//
// NAGRADA (settings.txt, read each time the wheel is shown): 0 to 23 makes every spin stop at that
// sector; a negative value, or none, lets chance pick it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Panel;
class ScreenText;
struct SpriteFrame;
}  // namespace engine

namespace game {

class GAMEController;
class WaveController;
class WheelController;

// The pointer: it plays the tick each time a peg of the turning wheel passes it, and flicks aside.
class WheelArrow final : public engine::Behaviour {
public:
    static constexpr float REST = 178, FLICK = 24, FLICK_TIME = 0.12f;
    engine::AudioSource* audio = nullptr;
    WheelController* wheel = nullptr;
    engine::Panel* picture = nullptr;
    int ticks = 0;

    void PegPassed();
    void OnUpdate() override;

private:
    float m_since = 1;
};

class WheelController final : public engine::Behaviour {
public:
    GAMEController* gameController = nullptr;
    engine::GameObject* wheel = nullptr;        // the panel (this object)
    engine::Panel* disc = nullptr;              // the turning disc
    std::vector<engine::Panel*> prizePictures;  // one a sector, carried round with the disc
    std::vector<const engine::SpriteFrame*> prizesSpr;
    std::function<float(float)> animationCurve;  // spin progress 0..1 to the share of the turn done
    int priceCnt = 24;
    engine::GameObject* PrizeWon = nullptr;
    engine::GameObject* prizeObj = nullptr;
    engine::Panel* prizeRenderer = nullptr;  // taken from prizeObj at creation
    engine::ScreenText* prizeText = nullptr;  // the prize's name on the prize panel
    engine::GameObject* wheelText = nullptr;
    float countdown = 1.0f;
    bool spinning = false;
    int anglePerItem = 15;
    int randomTime = 0;
    int itemNumber = 0;
    engine::AudioSource* aud = nullptr;
    std::vector<const engine::AudioClip*> sounds;
    const engine::AudioClip* spinSound = nullptr;  // the push that sets the wheel turning
    std::vector<engine::ScreenText*> prizeLabels;  // the gold sectors' amounts, under their pictures
    engine::GameObject* arrow = nullptr;
    float tempHeroForce = 0;
    int NAGRADA = -1;

    // What the state report shows.
    float angle = 0;          // the wheel's turn, degrees counter-clockwise
    int spins = 0;            // spins started since the level began
    int lastSector = -1;      // the sector of the last finished spin, -1 before the first
    std::string lastPrize;    // its announcement
    double spinSeconds = 0;   // the unscaled length of the last finished spin

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    engine::Routine SpinWheel(float time, float maxAngle);
    void HideWheel();
    void ShowArrow();
    void ResetArrow();
    // Sets the wheel's turn and lays the prize pictures out round it.
    void SetAngle(float degrees);
    bool Shown() const { return Object().ActiveInHierarchy(); }
    ENGINE_CALLS()

private:
    bool SomethingWentDown() const;
    void StartSpin();
    void ReadForcedPrize();
    WaveController* Waves() const;
};

}  // namespace game
