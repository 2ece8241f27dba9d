/*
 * Keeps the level's shared state and shows it to the player. OnCreate loads the slot, settles the
 * difficulty and then fills the display from the result. After that, other components change gold,
 * life and spears through the methods here, which update the number first and its text or bar
 * second. Delayed steps such as GameOver, HideSignError and ShowFFKey run by name through the call
 * table. Display objects, keys and sounds are optional: each is tested before use, so a level
 * without one still keeps its numbers right.
 */
#include "game/level/GAMEController.hpp"

#include <charconv>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/TouchLayer.hpp"
#include "engine/core/Settings.hpp"
#include "game/allies/DogController.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/level/TouchKey.hpp"

namespace game {

std::string NumberText(float value) {
    // The default text form of a float: whole values print without decimals ("30", "-5").
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the start of the buffer up
    // to r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

const engine::CallTable& GAMEController::Calls() {
    // CallLater looks methods up by these names, so renaming a method means changing its text here
    // and at the callers. SaveData has two overloads; the cast picks the one without arguments.
    static const auto table = engine::MakeCalls<GAMEController>({
        {"GameOver", &GAMEController::GameOver},
        {"HideSignError", &GAMEController::HideSignError},
        {"ShowFFKey", &GAMEController::ShowFFKey},
        {"HideObject", &GAMEController::HideObject},
        {"StartRainSound", &GAMEController::StartRainSound},
        {"GainHealth", &GAMEController::GainHealth},
        {"PlayNoMoneySound", &GAMEController::PlayNoMoneySound},
        {"PlayNoMoneySound2", &GAMEController::PlayNoMoneySound2},
        {"PlayBuildingUpgrade", &GAMEController::PlayBuildingUpgrade},
        {"Play_Built", &GAMEController::Play_Built},
        {"SpeedTime", &GAMEController::SpeedTime},
        {"NormalTime", &GAMEController::NormalTime},
        {"NormalTime2", &GAMEController::NormalTime2},
        {"ShowFastForward", &GAMEController::ShowFastForward},
        {"HideFastForward", &GAMEController::HideFastForward},
        {"ShowEncyclopedia", &GAMEController::ShowEncyclopedia},
        {"EnableTouchControls", &GAMEController::EnableTouchControls},
        {"DisableTouchControls", &GAMEController::DisableTouchControls},
        {"StartRain", &GAMEController::StartRain},
        {"StopRain", &GAMEController::StopRain},
        {"StartHeavySnow", &GAMEController::StartHeavySnow},
        {"StopHeavySnow", &GAMEController::StopHeavySnow},
        {"SignError", &GAMEController::SignError},
        {"SaveData", static_cast<void (GAMEController::*)()>(&GAMEController::SaveData)},
        {"ShowTutorialArrowRain", &GAMEController::ShowTutorialArrowRain},
        {"ShowTutorialSummonWarrior", &GAMEController::ShowTutorialSummonWarrior},
        {"ShowTutorialWrathOfGods", &GAMEController::ShowTutorialWrathOfGods},
    });
    return table;
}

void GAMEController::OnCreate() {
    // 2-3: the slot being played; a slot without a file starts a new game with the defaults above.
    startTime = std::chrono::system_clock::now() - std::chrono::seconds(10);
    // Without settings the slot stays at the member's initial 1; with settings but no stored id it
    // becomes 0. This must be settled before LoadData uses it.
    if (engine::Settings* settings = GetEngine().GetSettings()) saveFileNum = settings->GetInt("saveFileId", 0);
    LoadData(saveFileNum);
    // 4-6: the difficulty chosen on the save-slot screen wins over the saved one, once.
    diffController = GetScene().FindObjectOfType<DifficultyController>();
    touchControl = GetEngine().Service<engine::TouchLayer>();
    if (diffController) {
        if (diffController->difficulty > 0) difficulty = diffController->difficulty;
        // This object survives scene changes, so it is removed once read; otherwise its choice
        // would override the saved difficulty again in the next level.
        GetScene().Remove(diffController->Object());
        diffController = nullptr;
    }
    // Neither the menu nor the save gave a difficulty, so 2 applies. A saved 3 with a menu choice
    // of 1 has already become 1 above.
    if (difficulty == 0) difficulty = 2;
    // 7-9: the head-up display.
    GainHealth();
    SetText(goldText, GoldLabel());
    SetText(incomeText, "+" + std::to_string(moreCoinsNextWave));
    SetText(waveText, "");
    // The level starts with the full allowance, set before TrowSpear prints it.
    spears = spearsWithBonus;
    if (goldText) goldTxtAnim = goldText->Object().TryGet<engine::Animator>();
    TrowSpear();
    // 10-11.
    emperor = GetScene().FindObjectOfType<EmperorController>();
    saveRetry = 0;
    if (windMat) windMat->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.2f});
}

std::string GAMEController::GoldLabel() const { return "x " + NumberText(coins); }

void GAMEController::SetText(engine::ScreenText* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The balance is not tested here; a caller that must not overdraw compares coins with the price
// first.
void GAMEController::PayCoins(int paid) {
    coins -= float(paid);
    SetText(goldText, GoldLabel());
}

// Clip 0 is the sound of the gain; PlayMoneyGainSound adds only the animation of the gold text.
void GAMEController::GainCoins(int gold, bool /*effect*/) {
    PlayClip(0);
    coins += float(gold);
    SetText(goldText, GoldLabel());
    PlayMoneyGainSound();
}

void GAMEController::SetLifeBar() {
    // Full health gives a length of 95 and 500 of 1000 gives 47.5; the height stays 95.
    if (lifeSpr) lifeSpr->SetLocalScale({health / maxHealth * 95.0f, 95.0f});
}

// The argument is the amount to take away, not the new health. A hit of 30 at health 60 leaves 30,
// while the bar stays at the 5.7 drawn for 60.
void GAMEController::SetHealth(float damage) {
    health -= damage;
    // Below 50 the bar keeps its last length, so a sliver of life still shows a sliver of bar.
    if (health >= 50) SetLifeBar();
    if (health <= 0) {
        // The save is made at once, while the level is still loaded; the scene changes only when
        // GameOver runs half a second later.
        SaveData(false);
        CallLater("GameOver", 0.5);
    }
}

// Adds no health itself: it redraws the bar from the current value, so health must be changed
// before the call. Its limit of 20 is lower than the one in SetHealth, so health 30 is drawn here,
// with length 2.85.
void GAMEController::GainHealth() {
    if (health >= 20) SetLifeBar();
}

void GAMEController::GameOver() {
    // The touch layer is an engine service rather than an object of this scene, so it is switched
    // off before the scene is replaced.
    DisableTouchControls();
    GetEngine().LoadScene("GameOver");
}

void GAMEController::UpdateWave(int waveId) {
    SetText(waveText, "Wave " + std::to_string(waveId));
    SetText(waveLabel, "Wave " + std::to_string(waveId));
    if (waveTextAnim) waveTextAnim->Play("WaveTextEffect");
    // The count is reset, not added to: with an allowance of 3, one unused spear still gives 3 for
    // the new wave.
    spears = spearsWithBonus;
    TrowSpear();
    SetText(goldText, GoldLabel());
    betweenWaves = false;
    // The handle may yield null, so the dog is fetched once and tested together with the unlock
    // level.
    if (DogController* d = dog.Get(); d && dogUnlocked > 0) d->ReviveDog();
}

void GAMEController::SignError(const std::string& error) {
    SetText(signErrorText, error);
    CallLater("HideSignError", 2.0);  // each message schedules its own clearing
}

void GAMEController::HideSignError() { SetText(signErrorText, ""); }

// Replaces the clip held by the one shared source. PlayClipOnce leaves that clip field alone. In
// both, an index outside the list plays nothing.
void GAMEController::PlayClip(int index) {
    if (!globalSounds || index < 0 || index >= int(globalSoundsArr.size())) return;
    globalSounds->clip = globalSoundsArr[size_t(index)];
    globalSounds->Play();
}

void GAMEController::PlayClipOnce(int index) {
    if (!globalSounds || index < 0 || index >= int(globalSoundsArr.size())) return;
    globalSounds->PlayOneShot(globalSoundsArr[size_t(index)]);
}

// Besides the sound, this one animates the gold text; PlayNoMoneySound2 gives the sound alone.
void GAMEController::PlayNoMoneySound() {
    PlayClipOnce(4);
    if (goldTxtAnim) goldTxtAnim->Play("NoMoneyEffect");
}
void GAMEController::PlayNoMoneySound2() { PlayClipOnce(4); }
void GAMEController::PlayBuildingUpgrade() { PlayClipOnce(3); }
void GAMEController::Play_Built() { PlayClip(0); }
void GAMEController::PlayMoneyGainSound() {
    if (goldTxtAnim) goldTxtAnim->Play("TextSizeUp");
}
void GAMEController::StartRainSound() { PlayClip(1); }

void GAMEController::SpeedTime() {
    // Icon 1 is read, so the list needs at least two entries; the speed changes even when the icon
    // cannot.
    if (fastForwardKey && speedIcons.size() > 1) fastForwardKey->SetIcon(speedIcons[1]);
    PlayClipOnce(5);
    GetEngine().GetTime().SetScale(1.8f);
}

void GAMEController::NormalTime() {
    if (fastForwardKey && !speedIcons.empty()) fastForwardKey->SetIcon(speedIcons[0]);
    PlayClipOnce(5);
    GetEngine().GetTime().SetScale(1);
}

// The same return to normal speed as NormalTime, but silent.
void GAMEController::NormalTime2() {
    if (fastForwardKey && !speedIcons.empty()) fastForwardKey->SetIcon(speedIcons[0]);
    GetEngine().GetTime().SetScale(1);
}

// Swaps the skip key for the fast-forward key. The first goes at once and the second appears half
// a second later through ShowFFKey; HideFastForward swaps them back without a delay.
void GAMEController::ShowFastForward() {
    GetEngine().GetTime().SetScale(1);
    if (SkipKey) SkipKey->Object().SetActive(false);
    CallLater("ShowFFKey", 0.5);
}

void GAMEController::HideFastForward() {
    GetEngine().GetTime().SetScale(1);
    if (fastForwardKey) fastForwardKey->Object().SetActive(false);
    if (SkipKey) SkipKey->Object().SetActive(true);
}

void GAMEController::ShowFFKey() {
    if (fastForwardKey) fastForwardKey->Object().SetActive(true);
}

void GAMEController::ShowEncyclopedia() {
    if (encyclopedia) encyclopedia->SetActive(true);
    // Scale 0 stops game time until a later SetScale, such as the one in NormalTime2, starts it
    // again.
    GetEngine().GetTime().SetScale(0);
}

void GAMEController::EnableTouchControls() {
    if (touchControl) touchControl->SetEnabled(true);
    // The spear key is switched along with the layer here and in DisableTouchControls, so the two
    // stay in step.
    if (spearKey) spearKey->Object().SetActive(true);
}

void GAMEController::DisableTouchControls() {
    if (touchControl) touchControl->SetEnabled(false);
    if (spearKey) spearKey->Object().SetActive(false);
}

void GAMEController::HideObject() {
    if (saveAnim) saveAnim->SetActive(false);
}

// Throws nothing. It only prints the count, so it has to follow every change of spears, as in
// OnCreate, UpdateWave, SetMoreSpears and Spear::ThrowSpear.
void GAMEController::TrowSpear() {
    if (spearKey) spearKey->SetLabel(std::to_string(spears));
    SetText(spearsText, std::to_string(spears));
}

}  // namespace game
