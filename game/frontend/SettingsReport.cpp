/*
 * Builds the state report's JSON about the settings panel: what it shows, what it listens for and
 * which controls differ from their defaults. SettingsMenuReport describes an open panel in full,
 * and LevelSettingsReport nests that as "menu" inside a smaller entry that exists with the panel
 * closed too. Both look the panel up in the scene on each call and keep nothing between calls.
 */
#include "game/frontend/SettingsReport.hpp"

#include "engine/audio/Mixer.hpp"
#include "engine/core/Settings.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/frontend/SettingsPanel.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"

namespace game {

namespace {
SettingsPanel* OpenPanel(engine::Scene& scene) {
    for (SettingsPanel* p : scene.FindObjectsOfType<SettingsPanel>())
        if (p->IsOpen()) return p;
    return nullptr;
}

// Accepts null, so the level's report can ask without an open panel; no panel and no listening
// both give JSON null.
nlohmann::json Listening(const SettingsPanel* panel) {
    const engine::ButtonAction* a = panel ? panel->Listening() : nullptr;
    return a ? nlohmann::json(a->Name()) : nlohmann::json(nullptr);
}

// Every action whose bindings differ from the defaults, with its bindings in order.
nlohmann::json Rebound(const PlayerControls* controls) {
    nlohmann::json out = nlohmann::json::object();
    if (!controls) return out;
    // The defaults are built in an input system of their own, apart from the running game's. It is
    // declared first and so outlives the set made from it.
    engine::InputSystem scratch;
    const auto defaults = PlayerControls::CreateWithDefaultBindings(scratch);
    for (const auto& action : controls->Actions()) {
        const auto* b = dynamic_cast<const engine::ButtonAction*>(action.get());
        const engine::ButtonAction* d = b ? defaults->FindButton(b->Name()) : nullptr;
        // Only button actions are compared. One without a counterpart among the defaults leaves d
        // null and is listed too.
        if (!b || (d && d->Bindings() == b->Bindings())) continue;
        nlohmann::json list = nlohmann::json::array();
        for (const engine::ControlPath& p : b->Bindings()) list.push_back(p.ToString());
        out[b->Name()] = std::move(list);
    }
    return out;
}
}  // namespace

nlohmann::json SettingsMenuReport(engine::Scene& scene) {
    SettingsPanel* panel = OpenPanel(scene);
    if (!panel) return nullptr;
    engine::Engine& engine = panel->GetEngine();
    const PlayerSettings s = engine.GetSettings() ? ReadPlayerSettings(*engine.GetSettings()) : PlayerSettings{};
    const engine::Mixer* mixer = engine.Service<engine::Mixer>();
    const engine::Button* focus = panel->FocusedButton();
    return {{"panel", "settings"},
            {"page", panel->PageName()},
            {"focus", focus ? nlohmann::json(focus->Object().Name()) : nlohmann::json(nullptr)},
            {"listening", Listening(panel)},
            {"message", panel->messageText ? panel->messageText->text : ""},
            {"musicVolume", mixer ? mixer->GroupVolume(engine::AudioGroup::Music) : s.musicVolume},
            {"sfxVolume", mixer ? mixer->GroupVolume(engine::AudioGroup::Effects) : s.sfxVolume},
            {"fullscreen", s.fullscreen},
            {"pixelScaling", ScalingName(s.scaling)},
            {"pauseOnFocusLoss", s.pauseOnFocusLoss},
            {"rebound", Rebound(panel->Controls())}};
}

nlohmann::json LevelSettingsReport(engine::Scene& scene) {
    SettingsPanel* panel = OpenPanel(scene);
    const PlayerControl* hero = scene.FindObjectOfType<PlayerControl>();
    // Takes the hero's own set rather than the panel's, so rebound actions are reported with the
    // panel closed; without a hero the object is empty.
    nlohmann::json out = {{"open", panel != nullptr},
                          {"listening", Listening(panel)},
                          {"rebound", Rebound(hero ? hero->pControls.get() : nullptr)}};
    if (panel) out["menu"] = SettingsMenuReport(scene);
    return out;
}

}  // namespace game
