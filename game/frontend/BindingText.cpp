/*
 * Turns a template with brace tokens into the text a ScreenText shows. FillBindings scans the
 * template, ActionByField maps a token to an action of the control set, and Names joins that
 * action's display names for one device kind. BindingText::Refresh runs on enable and on update,
 * but first asks Holds whether the inputs recorded at the last filling still match, so an
 * unchanged text costs only a few comparisons.
 */
#include "game/frontend/BindingText.hpp"

#include "engine/gfx/Ui.hpp"
#include "engine/input/ActionSet.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"

namespace game {

namespace {
std::string Names(const engine::ButtonAction& action, engine::DeviceKind kind) {
    std::string out;
    for (const engine::ControlPath& path : action.Bindings()) {
        if (path.device != kind) continue;
        // The prefix is 11 characters long, so "Left Stick Left" is shown as "Stick Left"; "Left
        // Stick Press" keeps its full name.
        std::string name = path.DisplayName();
        // "Left Stick Left" says the stick twice over; players call it the stick.
        if (name.rfind("Left Stick ", 0) == 0 && name != "Left Stick Press") name = "Stick " + name.substr(11);
        if (!out.empty()) out += " / ";
        out += name;
    }
    return out.empty() ? "-" : out;
}
}  // namespace

// The table holds pointers into `c`, so a returned action is valid only as long as that control
// set. The match is exact and case-sensitive: "skipWave" is found, "SkipWave" gives null.
const engine::ButtonAction* ActionByField(const PlayerControls& c, std::string_view field) {
    const std::pair<std::string_view, const engine::ButtonAction*> fields[] = {
        {"Exit", &c.Exit},           {"Encyclopedia", &c.Encyclopedia}, {"Build", &c.Build},
        {"Train", &c.Train},         {"CallInfantry", &c.CallInfantry}, {"CallArcher", &c.CallArcher},
        {"ArrowRain", &c.ArrowRain}, {"CallViking", &c.CallViking},     {"CallEagles", &c.CallEagles},
        {"ThrowSpear", &c.ThrowSpear}, {"Left", &c.Left},               {"Right", &c.Right},
        {"skipWave", &c.skipWave}};
    for (const auto& [name, action] : fields)
        if (name == field) return action;
    return nullptr;
}

std::string KeyNames(const engine::ButtonAction& action) { return Names(action, engine::DeviceKind::Keyboard); }
std::string PadNames(const engine::ButtonAction& action) { return Names(action, engine::DeviceKind::Gamepad); }

std::string FillBindings(std::string_view text, const PlayerControls& controls) {
    std::string out;
    out.reserve(text.size() + 32);
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Without an opening brace `close` takes npos from `open`, so plain text and an unclosed
        // "{" both end here, with the rest copied as it stands.
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        std::string_view token = text.substr(open + 1, close - open - 1);
        int kind = 0;  // 0 both, 1 keys, 2 pad, 3 the first key
        if (token.rfind("key:", 0) == 0) kind = 1, token.remove_prefix(4);
        else if (token.rfind("key1:", 0) == 0) kind = 3, token.remove_prefix(5);
        else if (token.rfind("pad:", 0) == 0) kind = 2, token.remove_prefix(4);
        if (const engine::ButtonAction* action = ActionByField(controls, token)) {
            // For the first key alone, find gives npos when there is just one binding, and substr
            // then keeps the whole name.
            if (kind == 1) out += KeyNames(*action);
            else if (kind == 3) out += KeyNames(*action).substr(0, KeyNames(*action).find(" / "));
            else if (kind == 2) out += PadNames(*action);
            else out += KeyNames(*action) + " (pad " + PadNames(*action) + ")";
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        // Scanning resumes after the closing brace, so inserted names are not searched for tokens
        // themselves.
        i = close + 1;
    }
    return out;
}

// Dereferences `hero` and `text` unchecked, so Refresh must test both first. The last comparison
// notices when something else has changed the shown text.
bool BindingText::Holds() const {
    return m_filledBindings == engine::ButtonAction::BindingChanges() && m_filledControls == hero->pControls.get() &&
           m_filledText == text && m_filledFrom == templateText && text->text == m_filled;
}

void BindingText::Refresh() {
    if (!text) text = TryGet<engine::ScreenText>();
    if (!text || !hero || !hero->pControls) return;
    if (Holds()) return;  // filling it again would give the text it shows
    std::string filled = FillBindings(templateText, *hero->pControls);
    m_filledBindings = engine::ButtonAction::BindingChanges();
    m_filledControls = hero->pControls.get();
    m_filledText = text;
    m_filledFrom = templateText;
    // Copied, because `filled` is moved into SetText below and Holds needs the value later.
    m_filled = filled;
    if (filled != text->text) text->SetText(std::move(filled));
}

}  // namespace game
