#pragma once
// The save-slot screen ("LoadLevel"): three slots, each empty, saved or damaged. A saved slot
// continues its game (in the winter village beyond wave 58) or is erased after a confirmation; an
// empty one starts a new game after the player picks a difficulty. Starting either way stores the
// slot in the setting "saveFileId", which the level reads when it starts.
//
// Keys and pad: Left and Right move between the slots (and between the erase buttons), Down goes
// to a slot's erase button and then to Back, Up comes back; Enter, Space or A press the focused
// button, Escape or B go back (out of a popup first). The mouse and touch press the buttons too.
// Moving the focus or hovering a button plays the highlight sound, pressing one the click sound.
#include <array>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/LevelSelectButton.hpp"
#include "game/save/GameData.hpp"
#include "game/save/SaveSlots.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class MusicPlayer;
class ScreenText;
}  // namespace engine

namespace game {

class ConfirmPopup;
class DifficultyController;

class LevelSelectController final : public engine::Behaviour {
public:
    GameData data;  // the record last read
    int saveFile = 1;
    int saveFileType = 1;
    std::array<const engine::SpriteFrame*, 2> buttonsTypes{};  // [0] empty slot, [1] saved slot
    ButtonSprites sprState1;   // an empty slot's highlighted, pressed and disabled pictures
    ButtonSprites sprState2;   // the same for a saved slot
    ButtonSprites sprDamaged;  // a slot whose file could not be read (all four pictures)
    std::array<LevelSelectButton*, 3> buttons{};
    std::array<engine::Button*, 3> eraseButtons{};
    ConfirmPopup* confirmPopup = nullptr;
    engine::GameObject* difficultyPopup = nullptr;
    DifficultyController* diffCOntroller = nullptr;
    int fileToErase = 0;
    engine::GameObject* mainCanvasData = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    std::array<const engine::AudioClip*, 2> sounds{};  // [0] highlight, [1] click
    engine::AudioSource* aud = nullptr;
    engine::MusicPlayer* menuAudio = nullptr;
    const engine::AudioClip* menuTrack = nullptr;  // what menuAudio plays while the screen shows
    engine::Button* firsLoadBtn = nullptr;
    engine::Button* EreaseNoBtn = nullptr;
    engine::Button* normalDiffBtn = nullptr;
    std::array<int, 3> slotsWaves{};

    // Set by the scene: the popups' other buttons, the way back, the texts the popups fill in.
    std::array<engine::Button*, 3> difficultyButtons{};  // easy, normal, hard
    engine::Button* diffBackButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::ScreenText* eraseQuestion = nullptr;
    engine::ScreenText* eraseDetail = nullptr;
    engine::ScreenText* loadingLine = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void CheckButtonsForSave();
    bool CheckIfSaveExist(int slot) const;
    void LoadData(int slot);
    void StartGame(int slot, int kind);  // kind 1 new game, 2 continue
    void SetDifficultyAndStart(int diff);
    void ShowConfirmPopup(int slot);
    void ConfirmEraseData();
    void CancelPopup();
    void CancelDiffPopup();
    void GoToMainMenu();
    void PlayHighlightSound();
    void PlayHighlightSound2();
    void PlayHighlightSound3();
    void LoadAsync();
    void LoadAsyncWinter();
    void ReloadAsync();
    ENGINE_CALLS()

    // What the slots held when they were last read (the state report reads it).
    const std::array<SlotContents, 3>& Contents() const { return m_contents; }
    // "slots", "erase", "difficulty" or "loading".
    const char* OpenPanel() const;
    engine::Button* FocusedButton() const;

private:
    void HandleSlotKeys();
    void HandleDifficultyKeys();
    void Focus(engine::Button* button, bool sound = true);
    void FillTexts(LevelSelectButton& card, const SlotContents& slot);
    void LoadLevel(const char* scene);
    void LoadScene(const char* scene);

    std::string m_folder;
    std::array<SlotContents, 3> m_contents{};
    engine::UiSystem m_focus;
    engine::Handle<engine::Behaviour> m_hovered;    // the button the mouse was last over
    engine::Handle<engine::Behaviour> m_lastFocus;  // the focus the highlight sound was last played for
    int m_column = 0;      // the slot the focus was last at (Up from Back returns there)
    int m_diffColumn = 1;  // the same in the difficulty popup
    int m_newGameSlot = 0;
    bool m_leaving = false;
    long long m_popupFrame = -1;  // the key that opened a popup must not act in it that frame
};

}  // namespace game
