#include "game/frontend/MenuReport.hpp"

#include "engine/gfx/Ui.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/LevelSelectController.hpp"
#include "game/frontend/SettingsReport.hpp"

namespace game {

namespace {
const char* LookName(const SlotContents& slot) {
    if (!slot.exists) return "empty";
    return slot.damaged ? "damaged" : "saved";
}

nlohmann::json Focus(const engine::Button* b) {
    return b ? nlohmann::json(b->Object().Name()) : nlohmann::json(nullptr);
}

nlohmann::json Slots(const LevelSelectController& screen) {
    nlohmann::json list = nlohmann::json::array();
    static const char* KEYS[5] = {"life", "gold", "wave", "played", "lastSave"};
    for (size_t i = 0; i < screen.buttons.size(); ++i) {
        const SlotContents& s = screen.Contents()[i];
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
    const std::vector<engine::Button*> buttons = scene.FindObjectsOfType<engine::Button>();
    if (buttons.empty()) return nullptr;
    const engine::Button* focused = nullptr;
    for (const engine::Button* b : buttons)
        if (b->Focused() && b->interactable && b->IsActiveAndEnabled()) focused = b;
    bool asking = false;
    for (const ConfirmPopup* popup : scene.FindObjectsOfType<ConfirmPopup>())
        asking = asking || popup->IsOpen();
    return {{"panel", asking ? "question" : "page"}, {"focus", Focus(focused)}};
}

}  // namespace game
