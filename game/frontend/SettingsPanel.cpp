/*
 * Runs a two-page panel over the current scene: volumes and display options on one page, key and
 * pad bindings on the other. Open saves the state it takes over (time scale, the hero's pause
 * flag, the scene's usable buttons) and Close puts it back. In between, OnUpdate turns presses
 * into focus moves, clicks or value changes, and Refresh rewrites the labels. Rebinding spans
 * frames: Rebind starts the listening, and OnUpdate waits for its end, shows the result and stores
 * a new binding. Both pages share Items(), which gives the buttons rows and columns.
 */
#include "game/frontend/SettingsPanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Settings.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::ListenResult;
using engine::PadControl;

// The items of the first page, top to bottom.
enum GeneralRow { MUSIC, EFFECTS, FULLSCREEN, SCALING, FOCUS_PAUSE, CONTROLS, BACK, GENERAL_ROWS };

// Indexed by GeneralRow, so the texts must keep the order of that enum; Focus picks one by the row
// number that Items() gives the button.
const char* const DETAILS[GENERAL_ROWS] = {
    "Left and Right: quieter, louder.",
    "Left and Right: quieter, louder. Each change plays a click at the new volume.",
    "The game in a window, or over the whole screen (F11 switches too).",
    "Fill: the picture fills the window. Whole pixels: every pixel drawn the same size, with a dark "
    "border where the window has room to spare.",
    "On: the game pauses when you switch to another window.",
    "Keys and pad buttons of every action.",
    "Back to where you were.",
};

// Snaps the volume to a whole number of steps before moving it, so float error does not build up.
// Were VOLUME_STEP 0.1, 0.68 and one step up would give round(6.8) + 1 = 8, so 0.8; the clamp
// makes 0 and 1 the ends.
float Stepped(float volume, int steps) {
    const float tenths = std::round(volume / SettingsPanel::VOLUME_STEP) + float(steps);
    return std::clamp(tenths * SettingsPanel::VOLUME_STEP, 0.0f, 1.0f);
}

std::string Percent(float volume) { return std::to_string(int(std::lround(volume * 100))) + "%"; }

// A hero without controls counts as none, so callers may use hero->pControls without a test of
// their own.
PlayerControl* Hero(engine::Scene& scene) {
    PlayerControl* hero = scene.FindObjectOfType<PlayerControl>();
    return hero && hero->pControls ? hero : nullptr;
}
}  // namespace

// What the player reads for each action: the set's own names are for the log and the report.
std::string ActionLabel(const std::string& action) {
    static const std::pair<const char*, const char*> LABELS[] = {
        {"Exit", "Pause / back"},           {"Encyclopedia", "Encyclopedia"},
        {"Build/Upgrade", "Build / upgrade"}, {"Train/Upgrade", "Train / upgrade"},
        {"Call Infantry", "Call soldiers"}, {"Call Archer", "Call archers"},
        {"Magic 1(Arrow rain)", "Arrow rain"}, {"Magic 2(Summon warrior)", "Summon warrior"},
        {"Magic 3(Wrath of Gods)", "Wrath of Gods"}, {"Throw spear", "Throw spear"},
        {"Move Left", "Walk left"},         {"Move Right", "Walk right"},
        {"Skip wave", "Skip wave / faster"},
    };
    for (const auto& [name, label] : LABELS)
        if (action == name) return label;
    return action;
}

const engine::CallTable& SettingsPanel::Calls() {
    static const auto table = engine::MakeCalls<SettingsPanel>({{"Open", &SettingsPanel::Open},
                                                                {"Close", &SettingsPanel::Close},
                                                                {"ShowGeneral", &SettingsPanel::ShowGeneral},
                                                                {"ShowControls", &SettingsPanel::ShowControls},
                                                                {"ResetToDefaults", &SettingsPanel::ResetToDefaults}});
    return table;
}

// Still true for the rest of the frame in which Close ran: the press that closed the panel is
// still seen as fresh then, and code that asks Busy() can leave it alone.
bool SettingsPanel::Busy() const { return IsOpen() || GetTime().FrameCount() == m_closedFrame; }

const char* SettingsPanel::PageName() const { return m_controls ? "controls" : "general"; }

// In a level the hero's live set is edited, so a new binding works at once; elsewhere it is the
// set Open made. Null when there is neither, so callers test for it.
PlayerControls* SettingsPanel::Controls() const {
    if (PlayerControl* hero = Hero(GetScene())) return hero->pControls.get();
    return m_ownControls.get();
}

const engine::ButtonAction* SettingsPanel::Listening() const {
    const PlayerControls* c = Controls();
    return c ? c->ListeningAction() : nullptr;
}

// Does nothing on an open panel: a second run would save the stopped time and the paused hero as
// the state to return to.
void SettingsPanel::Open() {
    if (IsOpen()) return;
    Object().SetActive(true);
    m_openedFrame = GetTime().FrameCount();
    // Outside a level there is no hero: the panel edits a set of its own, made as the hero makes his.
    if (!Hero(GetScene())) {
        if (auto* input = GetEngine().Service<engine::InputSystem>()) {
            m_ownControls = PlayerControls::CreateWithDefaultBindings(*input);
            ApplyStoredBindings(*m_ownControls, GetEngine().GetSettings());
        }
    }
    // In a level the game stands still while the settings are open.
    engine::Time& time = GetEngine().GetTime();
    // Close returns to this scale, not to 1: a level running at 2 goes to 0 and back to 2, and one
    // already stopped at 0 stays there.
    m_scaleBefore = time.Scale();
    m_inLevel = false;
    if (PlayerControl* hero = Hero(GetScene())) {
        m_inLevel = true;
        m_heroPausedBefore = hero->paused;
        hero->paused = true;
        if (!m_heroPausedBefore && hero->gamecontroller) hero->gamecontroller->DisableTouchControls();
    }
    if (m_inLevel) time.SetScale(0);
    // Modal: the page's buttons neither take clicks nor the focus while the panel is open.
    m_silenced.clear();
    // Only buttons that were interactable are noted, so Close does not enable one the page itself
    // had switched off. Close skips a handle whose button is gone.
    for (engine::Button* b : GetScene().FindObjectsOfType<engine::Button>()) {
        if (!b->interactable || std::find(ownButtons.begin(), ownButtons.end(), b) != ownButtons.end()) continue;
        b->interactable = false;
        m_silenced.push_back(b->GetHandle());
    }
    if (messageText) messageText->SetText("");
    ShowGeneral();
    Focus(musicButton, false);
}

void SettingsPanel::Close() {
    if (!IsOpen()) return;
    // Must come while Controls() still finds the listening set, before m_ownControls is let go
    // below.
    if (PlayerControls* c = Controls()) c->StopListening();
    m_listenRow = m_listenColumn = -1;
    m_closedFrame = GetTime().FrameCount();
    for (const auto& h : m_silenced)
        if (auto* b = static_cast<engine::Button*>(h.Get())) b->interactable = true;
    m_silenced.clear();
    if (m_inLevel) {
        GetEngine().GetTime().SetScale(m_scaleBefore);
        if (PlayerControl* hero = Hero(GetScene())) {
            // Opened over a paused game, the flag was true before: the hero stays paused and his
            // touch controls are not switched on.
            hero->paused = m_heroPausedBefore;
            if (!m_heroPausedBefore && hero->gamecontroller) hero->gamecontroller->EnableTouchControls();
        }
    }
    m_ownControls.reset();
    m_focus.SetFocus(GetScene(), nullptr);
    m_focused = nullptr;
    Object().SetActive(false);
    // Comes last, so that the callback finds the panel closed and the buttons, time and hero
    // restored.
    if (onClose) onClose();
}

void SettingsPanel::OnRemove() {
    if (m_ownControls) m_ownControls->StopListening();
}

void SettingsPanel::ShowGeneral() {
    // Drops a listening still under way, or the next press would be bound to a cell no longer on
    // show.
    if (PlayerControls* c = Controls()) c->StopListening();
    m_listenRow = m_listenColumn = -1;
    const bool wasControls = m_controls;
    m_controls = false;
    if (generalPage) generalPage->SetActive(true);
    if (controlsPage) controlsPage->SetActive(false);
    Refresh();
    if (wasControls) Focus(controlsButton);
}

void SettingsPanel::ShowControls() {
    m_controls = true;
    if (generalPage) generalPage->SetActive(false);
    if (controlsPage) controlsPage->SetActive(true);
    if (messageText) messageText->SetText("Enter: choose a new key or button.  Esc: back.");
    // Goes before the search below: it decides which cells are interactable, and the cell holding
    // Escape must be passed over.
    Refresh();
    m_column = 0;
    if (!bindingRows.empty()) {
        // The first cell the player may change.
        for (const Item& item : Items())
            if (item.row >= 0 && item.button->interactable) {
                Focus(item.button);
                break;
            }
    }
}

void SettingsPanel::Save() {
    if (engine::Settings* s = GetEngine().GetSettings()) s->Save();
}

void SettingsPanel::ChangeMusic(int steps) {
    engine::Mixer* mixer = GetEngine().Service<engine::Mixer>();
    engine::Settings* settings = GetEngine().GetSettings();
    // Starts from the live mixer volume, then the stored one, then 1 when there is neither. The
    // result goes to both places, so it is heard at once and also saved.
    const float now = Stepped(mixer ? mixer->GroupVolume(engine::AudioGroup::Music)
                                    : settings ? ReadPlayerSettings(*settings).musicVolume : 1,
                              steps);
    if (mixer) mixer->SetGroupVolume(engine::AudioGroup::Music, now);
    if (settings) settings->SetFloat(engine::MUSIC_VOLUME_KEY, now);
    Save();
    Refresh();
}

void SettingsPanel::ChangeEffects(int steps) {
    engine::Mixer* mixer = GetEngine().Service<engine::Mixer>();
    engine::Settings* settings = GetEngine().GetSettings();
    const float now = Stepped(mixer ? mixer->GroupVolume(engine::AudioGroup::Effects)
                                    : settings ? ReadPlayerSettings(*settings).sfxVolume : 1,
                              steps);
    if (mixer) mixer->SetGroupVolume(engine::AudioGroup::Effects, now);
    if (settings) settings->SetFloat(engine::SFX_VOLUME_KEY, now);
    Save();
    Refresh();
    PlaySound(1);  // heard at the new volume
}

void SettingsPanel::ToggleFullscreen() {
    engine::Settings* settings = GetEngine().GetSettings();
    DisplayControl* display = GetEngine().Service<DisplayControl>();
    const bool now = !(display ? display->IsFullscreen() : settings && ReadPlayerSettings(*settings).fullscreen);
    if (display) display->SetFullscreen(now);
    if (settings) settings->SetInt(FULLSCREEN_KEY, now ? 1 : 0);
    Save();
    Refresh();
}

void SettingsPanel::ToggleScaling() {
    engine::Settings* settings = GetEngine().GetSettings();
    const engine::ScaleMode before = settings ? ReadPlayerSettings(*settings).scaling : engine::ScaleMode::SharpFill;
    const engine::ScaleMode now =
        before == engine::ScaleMode::SharpFill ? engine::ScaleMode::WholeNumber : engine::ScaleMode::SharpFill;
    if (DisplayControl* display = GetEngine().Service<DisplayControl>()) display->SetScaling(now);
    if (settings) settings->SetString(PIXEL_SCALING_KEY, ScalingName(now));
    Save();
    Refresh();
}

void SettingsPanel::ToggleFocusPause() {
    engine::Settings* settings = GetEngine().GetSettings();
    if (!settings) return;
    settings->SetInt(PAUSE_ON_FOCUS_LOSS_KEY, ReadPlayerSettings(*settings).pauseOnFocusLoss ? 0 : 1);
    Save();
    Refresh();
}

void SettingsPanel::ResetToDefaults() {
    PlayerControls* c = Controls();
    if (!c) return;
    // Stops first, so that a press still waited for cannot land on top of the defaults. Clearing
    // the marks keeps OnUpdate from taking the stopped listening for a finished one and writing
    // over the message below.
    c->StopListening();
    m_listenRow = m_listenColumn = -1;
    ResetBindings(*c, GetEngine().GetSettings());
    Save();
    if (messageText) messageText->SetText("Every action has its default keys and buttons again.");
    Refresh();
}

// Finds the binding a cell stands for: a key column is the n-th keyboard binding of the row's
// action, a later column its first pad binding. Take bindings A, pad South, D and key column 1:
// index starts at 1, A brings it to 0, the pad button fails the device test and is not counted,
// and D is returned.
std::optional<ControlPath> SettingsPanel::CellBinding(const PlayerControls& controls, int row, int column) const {
    if (row < 0 || row >= int(bindingRows.size())) return std::nullopt;
    auto* action = const_cast<PlayerControls&>(controls).FindButton(bindingRows[size_t(row)].action);
    if (!action) return std::nullopt;
    const engine::DeviceKind kind = column < KEY_COLUMNS ? engine::DeviceKind::Keyboard : engine::DeviceKind::Gamepad;
    int index = column < KEY_COLUMNS ? column : 0;
    for (const ControlPath& p : action->Bindings())
        if (p.device == kind && index-- == 0) return p;
    return std::nullopt;
}

std::string SettingsPanel::CellText(int row, int column) const {
    if (row == m_listenRow && column == m_listenColumn && Listening())
        return column < KEY_COLUMNS ? "Press a key" : "Press a button";
    const PlayerControls* c = Controls();
    const std::optional<ControlPath> p = c ? CellBinding(*c, row, column) : std::nullopt;
    return p ? p->DisplayName() : "-";
}

// Only starts the listening and returns. While m_listenRow is set, OnUpdate keeps the keys from
// moving the focus, and it finishes the job once ListeningAction() is null.
void SettingsPanel::Rebind(int row, int column) {
    PlayerControls* c = Controls();
    if (!c || row < 0 || row >= int(bindingRows.size()) || column < 0 || column >= COLUMNS) return;
    engine::ButtonAction* action = c->FindButton(bindingRows[size_t(row)].action);
    if (!action) return;
    engine::ListenTarget target;
    target.replace = CellBinding(*c, row, column);
    target.device = column < KEY_COLUMNS ? engine::DeviceKind::Keyboard : engine::DeviceKind::Gamepad;
    c->StartListening(*action, target);
    m_listenRow = row;
    m_listenColumn = column;
    if (messageText)
        messageText->SetText(std::string(column < KEY_COLUMNS ? "Press a key" : "Press a pad button") + " for " +
                             ActionLabel(action->Name()) + ".  Esc cancels.");
    // Comes after StartListening and the marks, as CellText needs both to show the prompt in this
    // cell.
    Refresh();
}

// Reads m_listenColumn for the refusal text, so OnUpdate must call it before clearing the marks.
// An outcome without a case leaves the old message standing.
void SettingsPanel::ShowOutcome(const ListenResult& r) {
    const std::string who = ActionLabel(r.action);
    std::string text;
    switch (r.outcome) {
        case ListenResult::Outcome::Added:
            text = who + ": " + (r.found ? r.found->DisplayName() : std::string());
            // Another action was affected too. If Walk left had A and is given D from Walk right,
            // the text says that Walk right now uses A; with no otherGot, it says only that D was
            // taken from Walk right.
            if (!r.otherAction.empty())
                text += r.otherGot ? ".  Swapped: " + ActionLabel(r.otherAction) + " now uses " + r.otherGot->DisplayName()
                                   : ".  Taken from " + ActionLabel(r.otherAction);
            break;
        case ListenResult::Outcome::Cancelled: text = who + " unchanged."; break;
        case ListenResult::Outcome::Refused: {
            const bool keyColumn = m_listenColumn < KEY_COLUMNS;
            if (r.found && (r.found->device == engine::DeviceKind::Keyboard) != keyColumn)
                text = keyColumn ? "Refused: that was a pad control. Pad buttons go in the Pad column."
                                 : "Refused: that was a key. Keys go in the Key columns.";
            else if (r.found)
                text = "Refused: " + who + " already uses " + r.found->DisplayName() + ".";
            else
                text = "Refused: " + r.reason;
            break;
        }
        default: return;
    }
    if (messageText) messageText->SetText(text);
}

// Rebuilds the labels from the current state, so a method that changes a value only has to call it
// at the end. Mixer and display are asked before the stored settings; without settings, a default
// PlayerSettings fills in.
void SettingsPanel::Refresh() {
    engine::Settings* settings = GetEngine().GetSettings();
    const PlayerSettings s = settings ? ReadPlayerSettings(*settings) : PlayerSettings{};
    engine::Mixer* mixer = GetEngine().Service<engine::Mixer>();
    DisplayControl* display = GetEngine().Service<DisplayControl>();
    if (musicButton) musicButton->label = Percent(mixer ? mixer->GroupVolume(engine::AudioGroup::Music) : s.musicVolume);
    if (effectsButton)
        effectsButton->label = Percent(mixer ? mixer->GroupVolume(engine::AudioGroup::Effects) : s.sfxVolume);
    if (fullscreenButton) fullscreenButton->label = (display ? display->IsFullscreen() : s.fullscreen) ? "Fullscreen" : "Windowed";
    if (scalingButton) scalingButton->label = s.scaling == engine::ScaleMode::WholeNumber ? "Whole pixels" : "Fill";
    if (focusPauseButton) focusPauseButton->label = s.pauseOnFocusLoss ? "On" : "Off";
    const PlayerControls* c = Controls();
    for (size_t r = 0; r < bindingRows.size(); ++r)
        for (int col = 0; col < COLUMNS; ++col) {
            engine::Button* cell = bindingRows[r].cells[size_t(col)];
            if (!cell) continue;
            cell->label = CellText(int(r), col);
            // Escape stays with Exit: it cancels listening and backs out of every panel.
            const std::optional<ControlPath> p = c ? CellBinding(*c, int(r), col) : std::nullopt;
            cell->interactable = !(p && *p == ControlPath::Of(Key::Escape));
        }
}

// Lists the open page's buttons in row order, which MoveFocus needs when it takes the row count
// from the last item. A missing button leaves its row number unused and does not shift the rest,
// so the general rows still match DETAILS.
std::vector<SettingsPanel::Item> SettingsPanel::Items() const {
    std::vector<Item> items;
    if (!m_controls) {
        engine::Button* const rows[GENERAL_ROWS] = {musicButton,      effectsButton,  fullscreenButton, scalingButton,
                                                    focusPauseButton, controlsButton, backButton};
        for (int r = 0; r < GENERAL_ROWS; ++r)
            if (rows[r]) items.push_back({rows[r], r, 0});
        return items;
    }
    for (size_t r = 0; r < bindingRows.size(); ++r)
        for (int col = 0; col < COLUMNS; ++col)
            if (engine::Button* b = bindingRows[r].cells[size_t(col)]) items.push_back({b, int(r), col});
    const int last = int(bindingRows.size());
    if (resetButton) items.push_back({resetButton, last, 0});
    if (controlsBackButton) items.push_back({controlsBackButton, last, 2});
    return items;
}

void SettingsPanel::Focus(engine::Button* button, bool sound) {
    if (!button) return;
    if (sound && button != m_focused) PlaySound(0);
    m_focused = button;
    m_focus.SetFocus(GetScene(), button);
    // Only on the general page is item.row an index into DETAILS; the controls page may have more
    // rows than there are texts.
    if (!m_controls && detailText) {
        const std::vector<Item> items = Items();
        for (const Item& item : items)
            if (item.button == button) detailText->SetText(DETAILS[item.row]);
    }
}

// Up and Down go to the usable item of the next row nearest to the column they start in; Left and
// Right along the row. Both wrap round.
void SettingsPanel::TakeFocus(engine::Button* button) {
    Focus(button, false);
    PlaySound(1);
}

void SettingsPanel::MoveFocus(int rows, int columns) {
    const std::vector<Item> items = Items();
    if (items.empty()) return;
    int row = 0, column = 0;
    for (const Item& item : items)
        if (item.button == m_focused) row = item.row, column = item.column;
    const int rowCount = items.back().row + 1;
    if (rows != 0) m_column = column;  // Up and Down keep to the column they start in
    auto usable = [](const Item& i) { return i.button->interactable; };
    if (columns != 0) {
        // Left and Right count places among the usable items, not column numbers, so gaps and
        // locked cells are passed over. With fewer than two there is nowhere to go.
        std::vector<Item> inRow;
        for (const Item& item : items)
            if (item.row == row && usable(item)) inRow.push_back(item);
        if (inRow.size() < 2) return;
        size_t at = 0;
        for (size_t i = 0; i < inRow.size(); ++i)
            if (inRow[i].button == m_focused) at = i;
        // Going left adds size - 1, since size_t cannot go below zero. With three items, left from
        // 0 gives (0 + 3 + 2) % 3 = 2 and right from 2 gives (2 + 3 + 1) % 3 = 0.
        const size_t next = (at + inRow.size() + size_t(columns > 0 ? 1 : inRow.size() - 1)) % inRow.size();
        m_column = inRow[next].column;
        Focus(inRow[next].button);
        return;
    }
    // Passes over rows without a usable item. The last step is the starting row itself, so the
    // search ends even when no other row can take the focus.
    for (int step = 1; step <= rowCount; ++step) {
        // % keeps the sign in C++, hence the second one: Up from row 0 of 7 gives -1 % 7 = -1,
        // then (-1 + 7) % 7 = 6, the bottom row.
        const int r = ((row + rows * step) % rowCount + rowCount) % rowCount;
        const Item* best = nullptr;
        // Only a strictly nearer item replaces the best one, so a tie goes to the first: from
        // column 1 to a row with columns 0 and 2, column 0 wins.
        for (const Item& item : items)
            if (item.row == r && usable(item) &&
                (!best || std::abs(item.column - m_column) < std::abs(best->column - m_column)))
                best = &item;
        if (best) {
            Focus(best->button);
            return;
        }
    }
}

// Only the volumes use the sign; for the three switches Left and Right do the same. Buttons that
// lead elsewhere, such as controlsButton, have no value to change.
void SettingsPanel::Adjust(int steps) {
    if (m_focused == musicButton) ChangeMusic(steps);
    else if (m_focused == effectsButton) ChangeEffects(steps);
    else if (m_focused == fullscreenButton) ToggleFullscreen();
    else if (m_focused == scalingButton) ToggleScaling();
    else if (m_focused == focusPauseButton) ToggleFocusPause();
}

void SettingsPanel::Back() {
    if (m_controls) ShowGeneral();
    else Close();
}

// Sound 0 goes with a focus move, sound 1 with a click. Callers must pass an index that sounds
// has; an empty slot stays silent.
void SettingsPanel::PlaySound(int index) {
    if (aud && sounds[size_t(index)]) aud->PlayOneShot(sounds[size_t(index)]);
}

void SettingsPanel::OnUpdate() {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    const long long frame = GetTime().FrameCount();
    // The press that opened the panel must not act in it the same frame.
    if (!input || frame == m_openedFrame) return;
    PlayerControls* controls = Controls();
    // A set m_listenRow means Rebind began a listening whose end is not handled yet, so this block
    // takes the whole frame.
    if (m_listenRow >= 0) {
        if (controls && controls->ListeningAction()) return;  // the next control is the binding
        // Listening ended this frame: the control it took is spent, and the result is shown.
        if (controls) {
            ShowOutcome(controls->LastListenResult());
            if (controls->LastListenResult().outcome == ListenResult::Outcome::Added) {
                if (engine::Settings* s = GetEngine().GetSettings()) StoreBindings(*controls, *s);
                Save();
            }
        }
        m_listenRow = m_listenColumn = -1;
        Refresh();
        // Without this return, the Escape that cancelled the listening would also be read below
        // and leave the page.
        return;
    }
    using P = ControlPath;
    if (input->AnyWentDown({P::Of(Key::Escape), P::Of(PadControl::ButtonEast)})) {
        PlaySound(1);
        Back();
    } else if (input->AnyWentDown({P::Of(Key::Enter), P::Of(Key::NumpadEnter), P::Of(Key::Space),
                                    P::Of(PadControl::ButtonSouth)})) {
        if (m_focused && m_focused->interactable) m_focused->Click();
    } else if (input->AnyWentDown({P::Of(Key::UpArrow), P::Of(PadControl::DpadUp), P::Of(PadControl::LeftStickUp)})) {
        MoveFocus(-1, 0);
    } else if (input->AnyWentDown({P::Of(Key::DownArrow), P::Of(Key::Tab), P::Of(PadControl::DpadDown),
                                    P::Of(PadControl::LeftStickDown)})) {
        MoveFocus(+1, 0);
    } else if (input->AnyWentDown({P::Of(Key::LeftArrow), P::Of(PadControl::DpadLeft), P::Of(PadControl::LeftStickLeft)})) {
        if (m_controls) MoveFocus(0, -1);
        else Adjust(-1);
    } else if (input->AnyWentDown({P::Of(Key::RightArrow), P::Of(PadControl::DpadRight),
                                    P::Of(PadControl::LeftStickRight)})) {
        if (m_controls) MoveFocus(0, +1);
        else Adjust(+1);
    }
}

}  // namespace game
