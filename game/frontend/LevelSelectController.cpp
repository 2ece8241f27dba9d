/*
 * Builds the screen of three save slots from the save folder and takes the player on to a level or
 * the main menu. OnCreate fills the cards through CheckButtonsForSave, and a card's click runs
 * StartGame, which either continues the save or opens the difficulty choice that ends in
 * SetDifficultyAndStart. Erasing runs from ShowConfirmPopup to ConfirmEraseData or CancelPopup.
 * OnUpdate hands the keys to the panel that is open. Once m_leaving is set the keys are shut out,
 * and m_popupFrame holds them back for one frame.
 */
#include "game/frontend/LevelSelectController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "game/frontend/FrontEndMusic.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/MenuKeys.hpp"
#include "game/frontend/SlotTexts.hpp"
#include "game/level/DifficultyController.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;

// Null counts as not usable, so callers can pass an empty place in a list or a move that found no
// target.
bool Usable(const engine::Button* b) { return b && b->interactable && b->IsActiveAndEnabled(); }

// The page's moves; Backspace also goes back here.
menu::Keys ReadKeys(const engine::InputSystem& in) {
    menu::Keys k = menu::ReadKeys(in);
    k.back = k.back || in.AnyWentDown({ControlPath::Of(Key::Backspace)});
    return k;
}

template <size_t N>
int IndexOf(const std::array<engine::Button*, N>& list, const engine::Button* b) {
    // Empty places in the list are null, so a null button must not match one of them; it gives -1.
    for (size_t i = 0; i < N; ++i)
        if (b && list[i] == b) return int(i);
    return -1;
}

// The nearest usable button from `from` in direction `step` (-1 or +1), or null.
template <size_t N>
engine::Button* Nearest(const std::array<engine::Button*, N>& list, int from, int step) {
    // The search skips unusable buttons and does not wrap: from 0 with step 1 and button 1
    // unusable it gives button 2, and from 2 it gives null.
    for (int i = from + step; i >= 0 && i < int(N); i += step)
        if (Usable(list[size_t(i)])) return list[size_t(i)];
    return nullptr;
}
}  // namespace

const engine::CallTable& LevelSelectController::Calls() {
    // CallLater finds LoadAsync and LoadAsyncWinter by these names, so a rename has to be made in
    // both places.
    static const auto table = engine::MakeCalls<LevelSelectController>({
        {"CancelPopup", &LevelSelectController::CancelPopup},
        {"CancelDiffPopup", &LevelSelectController::CancelDiffPopup},
        {"ConfirmEraseData", &LevelSelectController::ConfirmEraseData},
        {"GoToMainMenu", &LevelSelectController::GoToMainMenu},
        {"SetDifficultyAndStart", &LevelSelectController::SetDifficultyAndStart},
        {"PlayHighlightSound", &LevelSelectController::PlayHighlightSound},
        {"PlayHighlightSound2", &LevelSelectController::PlayHighlightSound2},
        {"PlayHighlightSound3", &LevelSelectController::PlayHighlightSound3},
        {"ShowConfirmPopup", &LevelSelectController::ShowConfirmPopup},
        {"LoadData", &LevelSelectController::LoadData},
        {"LoadAsync", &LevelSelectController::LoadAsync},
        {"LoadAsyncWinter", &LevelSelectController::LoadAsyncWinter},
        {"ReloadAsync", &LevelSelectController::ReloadAsync},
    });
    return table;
}

void LevelSelectController::OnCreate() {
    data = SerializedData().GetSerializedObject();
    if (!mainCanvasData) mainCanvasData = &Object();
    m_folder = SaveFolderOf(GetEngine());
    // A level left paused or in fast-forward must not carry its speed onto this screen.
    GetEngine().GetTime().SetScale(1);
    // This visit has chosen nothing yet: a continued game keeps the difficulty it was saved with.
    if (diffCOntroller) diffCOntroller->difficulty = 0;
    // This needs m_folder, which is set above.
    CheckButtonsForSave();
}

void LevelSelectController::OnStart() {
    if (menuAudio && menuTrack) menuAudio->Play(menuTrack);
    if (confirmPopup) {
        confirmPopup->focusYes = false;
        // The popup only reports the answer; erasing and going back to the cards are done here.
        confirmPopup->onYes = [this] { ConfirmEraseData(); };
        confirmPopup->onNo = [this] { CancelPopup(); };
        if (firsLoadBtn) confirmPopup->focusAfterNo = firsLoadBtn->GetHandle();
    }
    Focus(firsLoadBtn, false);
}

void LevelSelectController::CheckButtonsForSave() {
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 and the arrays from 0, so slot 3 is at index 2.
        LevelSelectButton* card = buttons[size_t(slot - 1)];
        engine::Button* erase = eraseButtons[size_t(slot - 1)];
        if (!card) continue;
        auto* button = card->TryGet<engine::Button>();
        const bool saved = CheckIfSaveExist(slot);
        if (saved) {
            card->sprites = sprState2;
            card->sprites.normal = buttonsTypes[1];
            // The second argument tells StartGame what the click means: 2 continues a save, 1
            // begins a new game.
            if (button) button->onClick = [this, slot] { StartGame(slot, 2); };
            if (erase) {
                erase->Object().SetActive(true);
                erase->onClick = [this, slot] { ShowConfirmPopup(slot); };
            }
            if (card->loadData) card->loadData->SetActive(true);
            if (card->emptyNote) card->emptyNote->SetActive(false);
            // This comes after the sprites are set, because for a damaged save LoadData replaces
            // them with sprDamaged.
            LoadData(slot);
        } else {
            // An empty slot clears what an earlier read left, so no old wave or details are used
            // for it.
            m_contents[size_t(slot - 1)] = SlotContents{};
            slotsWaves[size_t(slot - 1)] = 0;
            card->sprites = sprState1;
            card->sprites.normal = buttonsTypes[0];
            if (button) button->onClick = [this, slot] { StartGame(slot, 1); };
            if (erase) erase->Object().SetActive(false);
            if (card->loadData) card->loadData->SetActive(false);
            if (card->emptyNote) card->emptyNote->SetActive(true);
            if (card->damagedNote) card->damagedNote->Object().SetActive(false);
        }
    }
}

bool LevelSelectController::CheckIfSaveExist(int slot) const {
    // An unreadable file is a save too (a damaged one): only a slot without a file is empty.
    return SlotExists(m_folder, slot);
}

void LevelSelectController::LoadData(int slot) {
    if (slot < 1 || slot > 3) return;
    SlotContents read = ReadSlot(m_folder, slot);
    if (!read.exists) return;
    LevelSelectButton* card = buttons[size_t(slot - 1)];
    if (read.damaged) {
        // The card shows what continuing brings back: the newest checkpoint that reads, if any.
        const std::string then = read.record ? "continuing it restores checkpoint " +
                                                   std::to_string(read.fromCheckpoint) + " (wave " +
                                                   std::to_string(read.record->wave) + ")"
                                             : "no checkpoint reads either: continuing it starts a new game";
        engine::LogWarning("save slot " + std::to_string(slot) + ": damaged save: " + read.error + "; " +
                           then);
        if (card) card->sprites = sprDamaged;
    }
    // The record read last stays in data: with slots 1 and 3 saved and readable, it ends up with
    // that of slot 3.
    if (read.record) data = *read.record;
    // The level's season follows the wave that continuing restores.
    slotsWaves[size_t(slot - 1)] = read.record ? read.record->wave : 0;
    if (card) FillTexts(*card, read);
    // The move comes last, since read is still needed for the texts and the wave above.
    m_contents[size_t(slot - 1)] = std::move(read);
}

void LevelSelectController::FillTexts(LevelSelectButton& card, const SlotContents& slot) {
    auto set = [&card](size_t i, const std::string& text) {
        if (card.texts[i]) card.texts[i]->SetText(text);
    };
    if (const std::optional<GameData>& r = slot.record) {
        set(0, LifePercentText(r->life));
        set(1, CoinsText(r->coins));
        set(2, "Wave " + std::to_string(r->wave));
        set(3, PlayedTimeText(r->playedTime));
        set(4, LastSaveText(r->lastSaveTime.value_or("")));
    } else {
        // Nothing could be read: every value is unknown.
        set(0, "?");
        set(1, "?");
        set(2, "Wave ?");
        set(3, "?");
        set(4, "?");
    }
    // A damaged slot can still have a record from a checkpoint, so the note may stand beside real
    // values.
    if (card.damagedNote) card.damagedNote->Object().SetActive(slot.damaged);
}

void LevelSelectController::OnUpdate() {
    // The highlight sound follows the focus and the mouse, whatever moved them.
    engine::Button* hovered = nullptr;
    // Should several usable buttons be hovered at once, the last one found counts.
    for (engine::Button* b : GetScene().FindObjectsOfType<engine::Button>())
        if (b->Hovered() && Usable(b)) hovered = b;
    // Comparing with the last frame's button gives one sound on entering a button, not one in each
    // frame the mouse rests there.
    if (hovered && hovered != m_hovered.Get()) PlayHighlightSound();
    m_hovered = hovered ? hovered->GetHandle() : engine::Handle<engine::Behaviour>{};
    engine::Button* focused = FocusedButton();
    if (focused && focused != m_lastFocus.Get()) PlayHighlightSound();
    m_lastFocus = focused ? focused->GetHandle() : engine::Handle<engine::Behaviour>{};

    // In the frame a popup opened or closed no keys are read, so the press that did it cannot also
    // act on the panel that has just appeared.
    if (m_leaving || GetTime().FrameCount() == m_popupFrame) return;
    if (confirmPopup && confirmPopup->Busy()) return;  // the question has the keys
    if (difficultyPopup && difficultyPopup->ActiveSelf())
        HandleDifficultyKeys();
    else if (mainCanvasData && mainCanvasData->ActiveInHierarchy())
        HandleSlotKeys();
}

void LevelSelectController::HandleSlotKeys() {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return;
    const menu::Keys k = ReadKeys(*input);
    if (k.back) {
        GoToMainMenu();
        return;
    }
    std::array<engine::Button*, 3> cards{};
    // Rebuilt on each call from the cards; a missing card leaves a null that the moves skip.
    for (size_t i = 0; i < 3; ++i) cards[i] = buttons[i] ? buttons[i]->TryGet<engine::Button>() : nullptr;
    engine::Button* f = FocusedButton();
    const int card = IndexOf(cards, f), erase = IndexOf(eraseButtons, f);
    // The column is remembered so that Up from the back button returns to the slot the player came
    // from.
    if (card >= 0) m_column = card;
    if (erase >= 0) m_column = erase;
    if (k.press) {
        // With nothing focused, the first press only sets the focus, and a second one is needed to
        // click.
        if (f)
            f->Click();
        else
            Focus(firsLoadBtn);
        return;
    }
    if (!(k.left || k.right || k.up || k.down)) return;
    if (!f) {
        Focus(firsLoadBtn);
        return;
    }
    // Up and Down get 1 as well, but the step is used for Left and Right alone.
    const int step = k.left ? -1 : 1;
    engine::Button* to = nullptr;
    // Down from card 2 goes to its erase button when that is usable, otherwise straight to the
    // back button. Up from a card finds no target and the focus stays.
    if (card >= 0) {
        if (k.left || k.right)
            to = Nearest(cards, card, step);
        else if (k.down)
            to = Usable(eraseButtons[size_t(card)]) ? eraseButtons[size_t(card)] : backButton;
    } else if (erase >= 0) {
        if (k.left || k.right)
            to = Nearest(eraseButtons, erase, step);
        else if (k.up)
            to = cards[size_t(erase)];
        else
            to = backButton;
    } else if (f == backButton && k.up) {
        // With column 1 remembered, Up goes to the erase button of slot 2, or to its card when
        // that slot is empty.
        const auto column = size_t(m_column);
        to = Usable(eraseButtons[column]) ? eraseButtons[column] : cards[column];
    }
    if (Usable(to)) Focus(to);
}

void LevelSelectController::HandleDifficultyKeys() {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return;
    const menu::Keys k = ReadKeys(*input);
    if (k.back) {
        CancelDiffPopup();
        return;
    }
    engine::Button* f = FocusedButton();
    if (k.press) {
        if (f)
            f->Click();
        else
            Focus(normalDiffBtn);
        return;
    }
    // The difficulty buttons form one row with the back button below, and m_diffColumn keeps the
    // place in the row for the way up.
    const int at = IndexOf(difficultyButtons, f);
    if (at >= 0) m_diffColumn = at;
    engine::Button* to = nullptr;
    if (!f && (k.left || k.right || k.up || k.down))
        to = normalDiffBtn;
    else if (at >= 0 && (k.left || k.right))
        to = Nearest(difficultyButtons, at, k.left ? -1 : 1);
    else if (at >= 0 && k.down)
        to = diffBackButton;
    else if (f == diffBackButton && k.up)
        to = difficultyButtons[size_t(m_diffColumn)];
    if (Usable(to)) Focus(to);
}

void LevelSelectController::StartGame(int slot, int kind) {
    if (m_leaving || slot < 1 || slot > 3) return;
    PlayHighlightSound2();
    if (engine::Settings* settings = GetEngine().GetSettings()) {
        // The chosen slot travels to the level through this setting, so it is written before
        // either path goes on.
        settings->SetInt(SAVE_FILE_ID_KEY, slot);
        settings->Save();  // kept even if this run ends before its own save
    }
    if (kind == 2) {
        if (loadingLine) loadingLine->SetText("Village " + std::to_string(slot));
        if (loadingScreen) loadingScreen->SetActive(true);
        // Set before the wait of 0.4 s, so that a second click cannot start another slot
        // meanwhile.
        m_leaving = true;
        // The string_view makes this compare the text of the names; two plain char pointers would
        // compare addresses.
        const bool winter = std::string_view(ContinueScene(slotsWaves[size_t(slot - 1)])) == "LevelWinter";
        CallLater(winter ? "LoadAsyncWinter" : "LoadAsync", 0.4);
        return;
    }
    if (mainCanvasData) mainCanvasData->SetActive(false);
    if (difficultyPopup) difficultyPopup->SetActive(true);
    m_popupFrame = GetTime().FrameCount();
    // SetDifficultyAndStart needs the number for its loading line; the click there brings only the
    // difficulty.
    m_newGameSlot = slot;
    Focus(normalDiffBtn, false);
}

void LevelSelectController::SetDifficultyAndStart(int diff) {
    if (m_leaving) return;
    GetEngine().GetTime().SetScale(1);
    PlayHighlightSound2();
    // OnCreate had set this to 0, so a value other than 0 comes from a choice made on this visit.
    if (diffCOntroller) diffCOntroller->difficulty = diff;
    if (difficultyPopup) difficultyPopup->SetActive(false);
    if (loadingLine) loadingLine->SetText("Village " + std::to_string(m_newGameSlot) + ": a new game");
    if (loadingScreen) loadingScreen->SetActive(true);
    m_leaving = true;
    CallLater("LoadAsync", 0.4);  // a new game always starts in summer
}

void LevelSelectController::ShowConfirmPopup(int slot) {
    if (m_leaving || slot < 1 || slot > 3) return;
    // The popup's answers carry no slot, so ConfirmEraseData takes it from here; 0 means that no
    // question is open.
    fileToErase = slot;
    // Time stands still during the question, and both answers have to set the scale back to 1.
    GetEngine().GetTime().SetScale(0);
    if (mainCanvasData) mainCanvasData->SetActive(false);
    if (eraseQuestion) eraseQuestion->SetText("Erase village " + std::to_string(slot) + "?");
    if (eraseDetail) {
        // The details come from what LoadData kept, so the file is not read again.
        const SlotContents& s = m_contents[size_t(slot - 1)];
        std::string detail = s.record ? "Wave " + std::to_string(s.record->wave) + ", played " +
                                            PlayedTimeText(s.record->playedTime)
                                      : std::string("A damaged save");
        eraseDetail->SetText(detail + ". Its save and checkpoints are lost for good.");
    }
    if (confirmPopup) confirmPopup->Open();
    m_popupFrame = GetTime().FrameCount();
    // The popup's own focus is noted as already seen, or OnUpdate would play the highlight sound
    // for it.
    m_lastFocus = FocusedButton() ? FocusedButton()->GetHandle() : engine::Handle<engine::Behaviour>{};
}

void LevelSelectController::ConfirmEraseData() {
    // The slot is set to 0 below, so a second Yes does nothing.
    if (fileToErase < 1 || fileToErase > 3) return;
    PlayHighlightSound2();
    std::string error;
    // A failed erase is logged and the screen reloads all the same, so the cards show what is
    // really on disk.
    if (!EraseSlot(m_folder, fileToErase, &error))
        engine::LogError("erase save slot " + std::to_string(fileToErase) + ": " + error);
    GetEngine().GetTime().SetScale(1);
    // Hidden directly and not through No, whose answer would run CancelPopup.
    if (confirmPopup && confirmPopup->IsOpen()) confirmPopup->Object().SetActive(false);
    fileToErase = 0;
    ReloadAsync();
    // ReloadAsync has hidden the canvas; it is shown again so that the cards stay in view until
    // the new scene comes.
    if (mainCanvasData) mainCanvasData->SetActive(true);
    Focus(firsLoadBtn, false);
}

void LevelSelectController::CancelPopup() {
    // Closing the popup answers No, which comes back here once it is closed.
    if (confirmPopup && confirmPopup->IsOpen()) {
        confirmPopup->No();
        return;
    }
    // Reached when the popup is closed already, so the work of cancelling is done once, on the
    // second pass.
    GetEngine().GetTime().SetScale(1);
    PlayHighlightSound2();
    if (mainCanvasData) mainCanvasData->SetActive(true);
    fileToErase = 0;
    Focus(firsLoadBtn, false);
}

void LevelSelectController::CancelDiffPopup() {
    GetEngine().GetTime().SetScale(1);
    PlayHighlightSound2();
    if (difficultyPopup) difficultyPopup->SetActive(false);
    if (mainCanvasData) mainCanvasData->SetActive(true);
    // Held for this frame, the Back key that closed the choice cannot lead on to the main menu as
    // well.
    m_popupFrame = GetTime().FrameCount();
    Focus(firsLoadBtn, false);
}

void LevelSelectController::GoToMainMenu() {
    if (m_leaving) return;
    PlayHighlightSound2();
    GetEngine().GetTime().SetScale(1);
    LoadScene("MainMenu");
}

void LevelSelectController::PlayHighlightSound() {
    if (aud && sounds[0]) aud->PlayOneShot(sounds[0]);
}

void LevelSelectController::PlayHighlightSound2() {
    if (aud && sounds[1]) aud->PlayOneShot(sounds[1]);
}

void LevelSelectController::PlayHighlightSound3() {
    // The focus is cleared first and without a sound, so just one highlight sound is heard.
    Focus(nullptr, false);
    PlayHighlightSound();
}

void LevelSelectController::LoadAsync() { LoadLevel("Level"); }

void LevelSelectController::LoadAsyncWinter() { LoadLevel("LevelWinter"); }

void LevelSelectController::LoadLevel(const char* scene) {
    // The level plays its own music from its start: the menu's and the intro's players end here.
    if (menuAudio) {
        menuAudio->Stop();
        GetScene().Remove(menuAudio->Object());
        // The player's object has been removed, so the pointer must not be used again.
        menuAudio = nullptr;
    }
    StopFrontEndMusic(GetScene());
    if (mainCanvasData) mainCanvasData->SetActive(false);
    LoadScene(scene);
}

void LevelSelectController::ReloadAsync() {
    if (mainCanvasData) mainCanvasData->SetActive(false);
    LoadScene("LoadLevel");
}

void LevelSelectController::LoadScene(const char* scene) {
    // Set here for every scene change, so the keys stop working as soon as a load is asked for.
    m_leaving = true;
    if (!GetEngine().LoadSceneAsync(scene))
        engine::LogError(std::string("save-slot screen: cannot load scene ") + scene);
}

const char* LevelSelectController::OpenPanel() const {
    // The loading screen is asked first, so it is the answer even if another panel is still active
    // behind it.
    if (loadingScreen && loadingScreen->ActiveSelf()) return "loading";
    if (confirmPopup && confirmPopup->IsOpen()) return "erase";
    if (difficultyPopup && difficultyPopup->ActiveSelf()) return "difficulty";
    return "slots";
}

engine::Button* LevelSelectController::FocusedButton() const {
    // The buttons themselves are asked and not m_focus, so a focus set elsewhere, as by the popup,
    // is found too.
    for (engine::Button* b : GetScene().FindObjectsOfType<engine::Button>())
        if (b->Focused() && Usable(b)) return b;
    return nullptr;
}

void LevelSelectController::Focus(engine::Button* button, bool sound) {
    m_focus.SetFocus(GetScene(), button);
    // A focus the screen sets itself (a popup opening or closing) is not announced.
    if (sound && button) PlayHighlightSound();
    // Noting the button here keeps OnUpdate from taking it for a new focus and playing the sound
    // again; null clears the focus.
    m_lastFocus = button ? button->GetHandle() : engine::Handle<engine::Behaviour>{};
}

}  // namespace game
