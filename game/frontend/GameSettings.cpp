/*
 * Checks, reads and writes the player's settings, and carries changed key bindings between the
 * settings and the hero's controls. CheckStoredSettings has to run first, since it drops bad
 * entries with a warning; the readers then fall back to a default without a word. Bindings are
 * stored as text that Joined writes and ParseBindings reads back. The defaults they are compared
 * with come from a fresh PlayerControls set built on a scratch input system, so the live controls
 * are not touched by that.
 */
#include "game/frontend/GameSettings.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "game/hero/PlayerControls.hpp"

namespace game {

namespace {
using engine::ControlPath;
using Value = engine::Settings::Value;

void Drop(engine::Settings& settings, const std::string& key, const Value& value, const std::string& why,
          const std::string& fallback) {
    // The callers pass the value that Find pointed at, so its text is made before Remove takes the
    // entry away.
    engine::LogWarning("settings: " + key + " is " + engine::Settings::ValueText(value) + ", " + why + "; using " +
                       fallback);
    settings.Remove(key);
}

// A whole number counts as well, so a volume stored as the int 1 is accepted like 1.0; text gives
// nothing.
std::optional<float> Number(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return float(*i);
    return std::nullopt;
}

void CheckVolume(engine::Settings& settings, const char* key) {
    const Value* v = settings.Find(key);
    if (!v) return;
    const std::optional<float> n = Number(*v);
    if (!n || *n < 0 || *n > 1) Drop(settings, key, *v, "not a volume from 0 to 1", "1");
}

void CheckSwitch(engine::Settings& settings, const char* key, const char* fallback) {
    const Value* v = settings.Find(key);
    if (!v) return;
    // Only an int will do here: a float 1.0 is dropped, unlike in CheckVolume.
    const int* i = std::get_if<int>(v);
    if (!i || (*i != 0 && *i != 1)) Drop(settings, key, *v, "not 0 or 1", fallback);
}

// The words of a stored binding list as control paths; the problem when one is no control.
std::optional<std::vector<ControlPath>> ParseBindings(const std::string& text, std::string* problem) {
    std::vector<ControlPath> paths;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::optional<ControlPath> p = ControlPath::Parse(word);
        if (!p) {
            if (problem) *problem = "\"" + word + "\" names no control";
            return std::nullopt;
        }
        // One bad word refuses the whole list, so an action never ends up with half of its stored
        // bindings.
        if (std::find(paths.begin(), paths.end(), *p) != paths.end()) {
            if (problem) *problem = word + " is there twice";
            return std::nullopt;
        }
        paths.push_back(*p);
    }
    if (paths.empty()) {
        if (problem) *problem = "no control at all";
        return std::nullopt;
    }
    if (int(paths.size()) > PlayerControls::MAX_BINDINGS_PER_ACTION) {
        if (problem) *problem = "more than " + std::to_string(PlayerControls::MAX_BINDINGS_PER_ACTION) + " controls";
        return std::nullopt;
    }
    return paths;
}

std::string Joined(const std::vector<ControlPath>& paths) {
    std::string out;
    for (const ControlPath& p : paths) out += (out.empty() ? "" : " ") + p.ToString();
    return out;
}

// The const_cast is there for FindButton alone; the defaults are only read.
std::string DefaultsText(const PlayerControls& defaults, std::string_view action) {
    auto* a = const_cast<PlayerControls&>(defaults).FindButton(action);
    return a ? "the default " + Joined(a->Bindings()) : "nothing";
}

void SetBindings(engine::ButtonAction& action, const std::vector<ControlPath>& paths) {
    // The loop walks a copy, because RemoveBinding changes the action's own list on the way.
    const std::vector<ControlPath> old = action.Bindings();
    for (const ControlPath& p : old) action.RemoveBinding(p);
    for (const ControlPath& p : paths) action.AddBinding(p);
}

template <class F>
void ForEachButton(const PlayerControls& controls, F&& f) {
    // Actions of another kind than ButtonAction are passed over, so their bindings are neither
    // stored nor reset.
    for (const auto& a : controls.Actions())
        if (auto* b = dynamic_cast<engine::ButtonAction*>(a.get())) f(*b);
}
}  // namespace

const char* ScalingName(engine::ScaleMode mode) { return mode == engine::ScaleMode::WholeNumber ? "whole" : "fill"; }

std::optional<engine::ScaleMode> ScalingFromName(std::string_view name) {
    if (name == "fill") return engine::ScaleMode::SharpFill;
    if (name == "whole") return engine::ScaleMode::WholeNumber;
    return std::nullopt;
}

std::string BindingsKey(std::string_view actionName) { return std::string(BINDINGS_KEY_PREFIX) + std::string(actionName); }

void CheckStoredSettings(engine::Settings& settings) {
    // The count before the checks shows at the end whether any key was dropped.
    const std::size_t before = settings.Values().size();
    CheckVolume(settings, engine::MUSIC_VOLUME_KEY);
    CheckVolume(settings, engine::SFX_VOLUME_KEY);
    CheckSwitch(settings, FULLSCREEN_KEY, "0 (windowed)");
    CheckSwitch(settings, PAUSE_ON_FOCUS_LOSS_KEY, "1");
    if (const Value* v = settings.Find(PIXEL_SCALING_KEY)) {
        const std::string* s = std::get_if<std::string>(v);
        if (!s || !ScalingFromName(*s)) Drop(settings, PIXEL_SCALING_KEY, *v, "not \"fill\" or \"whole\"", "\"fill\"");
    }

    engine::InputSystem scratch;
    const auto defaults = PlayerControls::CreateWithDefaultBindings(scratch);
    // Broken keys are collected first and dropped afterwards, since removing one inside the loop
    // would change the map being walked.
    std::vector<std::pair<std::string, std::string>> broken;  // key, why
    for (const auto& [key, value] : settings.Values()) {
        if (key.compare(0, BINDINGS_KEY_PREFIX.size(), BINDINGS_KEY_PREFIX) != 0) continue;
        const std::string action = key.substr(BINDINGS_KEY_PREFIX.size());
        std::string problem;
        // The first problem found is the one reported: an unknown action, then a value that is not
        // text, then text that does not parse.
        if (!defaults->FindButton(action)) problem = "but the hero has no action \"" + action + "\"";
        else if (const std::string* s = std::get_if<std::string>(&value); !s) problem = "not a list of controls";
        else if (!ParseBindings(*s, &problem)) problem = "not a list of controls: " + problem;
        if (!problem.empty()) broken.emplace_back(key, problem);
    }
    for (const auto& [key, why] : broken) {
        // A copy, because Drop removes the entry that Find points at.
        const Value value = *settings.Find(key);
        Drop(settings, key, value, why, DefaultsText(*defaults, key.substr(BINDINGS_KEY_PREFIX.size())));
    }
    // Each problem dropped its key: the file as it was is kept aside before a save leaves them out.
    if (settings.Values().size() < before) settings.KeepFileAsRead();
}

PlayerSettings ReadPlayerSettings(const engine::Settings& settings) {
    PlayerSettings s;
    // The clamp holds the range even for settings that were not checked: a stored 1.5 reads as 1.
    s.musicVolume = std::clamp(settings.GetFloat(engine::MUSIC_VOLUME_KEY, 1), 0.0f, 1.0f);
    s.sfxVolume = std::clamp(settings.GetFloat(engine::SFX_VOLUME_KEY, 1), 0.0f, 1.0f);
    s.fullscreen = settings.GetInt(FULLSCREEN_KEY, 0) == 1;
    s.scaling = ScalingFromName(settings.GetString(PIXEL_SCALING_KEY, "fill")).value_or(engine::ScaleMode::SharpFill);
    // Any number but 0 means on here, while fullscreen above needs exactly 1.
    s.pauseOnFocusLoss = settings.GetInt(PAUSE_ON_FOCUS_LOSS_KEY, 1) != 0;
    return s;
}

void ApplyStoredBindings(PlayerControls& controls, const engine::Settings* settings) {
    if (!settings) return;
    ForEachButton(controls, [&](engine::ButtonAction& action) {
        const engine::Settings::Value* v = settings->Find(BindingsKey(action.Name()));
        const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
        if (!text) return;
        // A list that does not parse leaves the action with the bindings it has.
        if (const auto paths = ParseBindings(*text, nullptr)) SetBindings(action, *paths);
    });
}

void StoreBindings(const PlayerControls& controls, engine::Settings& settings) {
    engine::InputSystem scratch;
    const auto defaults = PlayerControls::CreateWithDefaultBindings(scratch);
    ForEachButton(controls, [&](engine::ButtonAction& action) {
        const engine::ButtonAction* d = defaults->FindButton(action.Name());
        const std::string key = BindingsKey(action.Name());
        // The order of the bindings counts in this comparison: the same controls in another order
        // are stored as a change. Without a key the action follows the defaults.
        if (d && d->Bindings() == action.Bindings()) settings.Remove(key);
        else settings.SetString(key, Joined(action.Bindings()));
    });
}

void ResetBindings(PlayerControls& controls, engine::Settings* settings) {
    engine::InputSystem scratch;
    const auto defaults = PlayerControls::CreateWithDefaultBindings(scratch);
    ForEachButton(controls, [&](engine::ButtonAction& action) {
        // With null settings only the live controls go back; the stored keys stay as they are.
        if (const engine::ButtonAction* d = defaults->FindButton(action.Name())) SetBindings(action, d->Bindings());
        if (settings) settings->Remove(BindingsKey(action.Name()));
    });
}

}  // namespace game
