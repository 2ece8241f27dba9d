#pragma once
// The settings screen, an overlay that any scene can build (game/scenes/SettingsPanelSetup.hpp) and
// open over its own page: the main menu and the level's pause panel do.
//
// Two pages. The first holds the music and effects volumes, fullscreen or windowed, the pixel
// scaling, pausing on focus loss and the way to the controls; the second a row per action of the
// hero's input set with two key columns and a pad column, and "Reset to defaults". Every change
// applies at once (the mixer, the window, the hero's own action set) and is saved in the settings
// file.
//
// Rebinding listens for the next control through the action set's listening: Escape cancels and
// changes nothing; a key or button another action uses is swapped, so that action takes the key the
// rebound one gave up and no action is ever left without one. A key column takes only keys, the pad
// column only pad controls: anything else is refused with a message on the screen. Escape in the
// key column of "Exit" stays, since it is what cancels listening and what backs out of every panel.
//
// While it is open it has the keyboard and the pad to itself: Up and Down (arrows, d-pad, stick)
// move between the items, Left and Right change a value or move along a row, Enter, Space or pad A
// press the focused item, Escape or pad B go back a page or close it. The mouse and touch press its
// buttons too; the buttons of the page behind do not answer meanwhile. In a level the game stands
// still while it is open; closing it gives back what was there before (the pause panel, its speed).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/ActionSet.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class PlayerControls;

// What the player reads for an action of the hero's set (the set's names are for the log).
std::string ActionLabel(const std::string& action);

class SettingsPanel final : public engine::Behaviour {
public:
    static constexpr int KEY_COLUMNS = 2;
    static constexpr int COLUMNS = KEY_COLUMNS + 1;  // and the pad's
    static constexpr float VOLUME_STEP = 0.1f;

    // Set by the setup.
    engine::GameObject* generalPage = nullptr;
    engine::GameObject* controlsPage = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* effectsButton = nullptr;
    engine::Button* fullscreenButton = nullptr;
    engine::Button* scalingButton = nullptr;
    engine::Button* focusPauseButton = nullptr;
    engine::Button* controlsButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::ScreenText* detailText = nullptr;  // what the focused item of the first page does
    struct BindingRow {
        std::string action;  // the action's name in the set
        std::array<engine::Button*, COLUMNS> cells{};
    };
    std::vector<BindingRow> bindingRows;
    engine::Button* resetButton = nullptr;
    engine::Button* controlsBackButton = nullptr;
    engine::ScreenText* messageText = nullptr;  // what listening asks for, and how it ended
    std::vector<engine::Button*> ownButtons;    // every button of the panel (the rest are silenced)
    std::array<const engine::AudioClip*, 2> sounds{};  // [0] highlight, [1] click
    engine::AudioSource* aud = nullptr;
    std::function<void()> onClose;  // the opener takes its panel back

    void OnUpdate() override;
    void OnRemove() override;

    void Open();   // at the first page, the music volume focused
    void Close();  // also ends a listening
    void ShowGeneral();
    void ShowControls();
    void ResetToDefaults();
    void ChangeMusic(int steps);
    void ChangeEffects(int steps);
    void ToggleFullscreen();
    void ToggleScaling();
    void ToggleFocusPause();
    void Rebind(int row, int column);  // starts listening for that cell
    void TakeFocus(engine::Button* button);  // a press: the focus and the click sound
    ENGINE_CALLS()

    bool IsOpen() const { return Object().ActiveInHierarchy(); }
    // Open, or closed this very frame: the key that closed it must not also act on the page behind.
    bool Busy() const;
    const char* PageName() const;  // "general" or "controls"
    engine::Button* FocusedButton() const { return m_focused; }
    // The action being listened for, or null.
    const engine::ButtonAction* Listening() const;
    // The set being edited: the hero's in a level, else one of the panel's own while it is open.
    PlayerControls* Controls() const;
    // The shown text of a cell: the binding's name, "-" for none, or the request while it listens.
    std::string CellText(int row, int column) const;

private:
    struct Item {
        engine::Button* button;
        int row, column;
    };
    std::vector<Item> Items() const;
    void Focus(engine::Button* button, bool sound = true);
    void MoveFocus(int rows, int columns);
    void Adjust(int steps);  // Left/Right on the first page
    void Back();
    void Refresh();
    void ShowOutcome(const engine::ListenResult& result);
    void Save();
    std::optional<engine::ControlPath> CellBinding(const PlayerControls& controls, int row, int column) const;
    void PlaySound(int index);

    engine::Button* m_focused = nullptr;
    engine::UiSystem m_focus;
    std::vector<engine::Handle<engine::Behaviour>> m_silenced;
    std::unique_ptr<PlayerControls> m_ownControls;  // outside a level
    int m_listenRow = -1, m_listenColumn = -1;
    int m_column = 0;  // the column Up and Down keep to on the controls page
    bool m_controls = false;
    float m_scaleBefore = 1;
    bool m_heroPausedBefore = false;
    bool m_inLevel = false;
    long long m_openedFrame = -1, m_closedFrame = -1;
};

}  // namespace game
