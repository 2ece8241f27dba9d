/*
 * Builds a JSON picture of the front-end screen by trying the known screens in a fixed order and
 * returning at the first one found. Screens with a controller of their own come before the button
 * scan at the end, which can only tell a plain page from an open question. The small helpers turn
 * the slots and the focused button into JSON, with null for no focus.
 */
#include "game/frontend/MenuReport.hpp"

#include "engine/gfx/Ui.hpp"
#include "game/frontend/ButtonsManager.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/GameOverController.hpp"
#include "game/frontend/IntroController.hpp"
#include "game/frontend/LevelSelectController.hpp"
#include "game/frontend/LogoController.hpp"
#include "game/frontend/SettingsReport.hpp"

namespace game {

namespace {
// The damaged flag counts only for a slot that exists; without a file the slot is "empty" whatever
// the flag says.
const char* LookName(const SlotContents& slot) {
    if (!slot.exists) return "empty";
    return slot.damaged ? "damaged" : "saved";
}

nlohmann::json Focus(const engine::Button* b) {
    return b ? nlohmann::json(b->Object().Name()) : nlohmann::json(nullptr);
}

nlohmann::json Slots(const LevelSelectController& screen) {
    nlohmann::json list = nlohmann::json::array();
    // The names follow the order of the card's texts, whose index is used here unchecked, so a
    // card may have at most five texts.
    static const char* KEYS[5] = {"life", "gold", "wave", "played", "lastSave"};
    for (size_t i = 0; i < screen.buttons.size(); ++i) {
        const SlotContents& s = screen.Contents()[i];
        // Slots are numbered from 1 in the report: index 0 of the buttons, contents and waves is
        // slot 1.
        nlohmann::json slot = {
            {"slot", i + 1}, {"look", LookName(s)}, {"continueWave", screen.slotsWaves[i]}};
        if (s.damaged) slot["fromCheckpoint"] = s.fromCheckpoint;
        // What the card shows, as the player reads it.
        if (const LevelSelectButton* card = screen.buttons[i]; card && s.exists)
            for (size_t t = 0; t < card->texts.size(); ++t)
                if (card->texts[t]) slot[KEYS[t]] = card->texts[t]->text;
        list.push_back(std::move(slot));
    }
    return list;
}
}  // namespace

nlohmann::json MenuReport(engine::Scene& scene) {
    if (nlohmann::json settings = SettingsMenuReport(scene); !settings.is_null()) return settings;  // over the page
    if (const LevelSelectController* screen = scene.FindObjectOfType<LevelSelectController>())
        return {{"panel", screen->OpenPanel()},
                {"focus", Focus(screen->FocusedButton())},
                {"fileToErase", screen->fileToErase},
                {"slots", Slots(*screen)}};
    if (ButtonsManager* menu = scene.FindObjectOfType<ButtonsManager>())
        return {{"panel", menu->isPopupOpened ? "quitPopup" : "main"}, {"focus", Focus(menu->FocusedButton())}};
    if (GameOverController* over = scene.FindObjectOfType<GameOverController>())
        return {{"panel", "gameOver"}, {"focus", Focus(over->FocusedButton())}};
    // The opening scene: the logo while it shows, then the intro with its panel and, once it is
    // there, the skip button's focus.
    if (const LogoController* logo = scene.FindObjectOfType<LogoController>())
        return {{"panel", "logo"}, {"focus", nullptr}, {"quote", logo->quoteIndex}};
    if (const IntroController* intro = scene.FindObjectOfType<IntroController>()) {
        const engine::Button* skip = intro->skipButton;
        // A missing or inactive skip button gives "skip" false and a null focus, even if it still
        // holds the focus.
        const bool shown = skip && skip->IsActiveAndEnabled();
        return {{"panel", "intro"},
                {"focus", shown && skip->Focused() ? Focus(skip) : nlohmann::json(nullptr)},
                {"introPanel", intro->PanelShown()},
                {"skip", shown}};
    }
    const std::vector<engine::Button*> buttons = scene.FindObjectsOfType<engine::Button>();
    if (buttons.empty()) return nullptr;
    const engine::Button* focused = nullptr;
    // Holding the focus is not enough: the button must also be interactable and active. If several
    // qualify, the last in the list is reported.
    for (const engine::Button* b : buttons)
        if (b->Focused() && b->interactable && b->IsActiveAndEnabled()) focused = b;
    bool asking = false;
    for (const ConfirmPopup* popup : scene.FindObjectsOfType<ConfirmPopup>())
        asking = asking || popup->IsOpen();
    return {{"panel", asking ? "question" : "page"}, {"focus", Focus(focused)}};
}

}  // namespace game
