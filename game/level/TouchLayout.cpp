/*
 * Fills the touch layer with the level's buttons from one table when the object is created, and
 * empties the layer again when it is removed. Each row gives a button its name, place, game-pad
 * control and first icon; a TouchKey later finds its button by that same name. A separate lookup
 * turns icon numbers into sprite names.
 */
#include "game/level/TouchLayout.hpp"

#include "engine/input/TouchLayer.hpp"
#include "game/level/HudIcons.hpp"

namespace game {

// A number without a case gives an empty string, not null, so a caller can build a string from the
// result without a check.
const char* HudIconSprite(int icon) {
    switch (icon) {
        case ICON_LEFT: return "hud/btn/left";
        case ICON_RIGHT: return "hud/btn/right";
        case ICON_BUILD: return "hud/btn/build";
        case ICON_TRAIN: return "hud/btn/train";
        case ICON_INFANTRY: return "hud/btn/infantry";
        case ICON_ARCHER: return "hud/btn/archer";
        case ICON_SPEAR: return "hud/spear";
        case ICON_ARROWRAIN: return "hud/power/arrowrain";
        case ICON_ARROWRAIN_OFF: return "hud/power/arrowrain/off";
        case ICON_WARRIOR: return "hud/power/warrior";
        case ICON_WARRIOR_OFF: return "hud/power/warrior/off";
        case ICON_EAGLES: return "hud/power/eagles";
        case ICON_EAGLES_OFF: return "hud/power/eagles/off";
        case ICON_SKIP: return "hud/skip";
        case ICON_FASTFORWARD: return "hud/fastforward/0";
        case ICON_FASTFORWARD_ON: return "hud/fastforward/1";
        case ICON_BOOK: return "hud/btn/book";
        case ICON_PAUSE: return "hud/btn/pause";
        default: return "";
    }
}

void TouchLayout::OnCreate() {
    auto* layer = GetEngine().Service<engine::TouchLayer>();
    if (!layer) return;
    // Clears whatever the layer still holds, so the names added below are not listed a second time
    // beside older buttons.
    layer->RemoveAllButtons();
    struct Key { const char* name; engine::TouchRect rect; const char* control; int icon; };
    // Movement bottom left, building and calling bottom right, powers and the spear above them,
    // the wave and menu keys at the top right under the life and speed row (never over them): thumbs
    // reach all of them on a phone held sideways.
    const Key keys[] = {
        {"left", {0.02f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/leftStick/left", ICON_LEFT},
        {"right", {0.12f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/leftStick/right", ICON_RIGHT},
        {"build", {0.89f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/buttonSouth", ICON_BUILD},
        {"train", {0.79f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/buttonNorth", ICON_TRAIN},
        {"infantry", {0.69f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/buttonWest", ICON_INFANTRY},
        {"archer", {0.59f, 0.78f, 0.09f, 0.16f}, "<Gamepad>/buttonEast", ICON_ARCHER},
        {"spear", {0.89f, 0.58f, 0.09f, 0.16f}, "<Gamepad>/rightShoulder", ICON_SPEAR},
        {"arrowRain", {0.79f, 0.60f, 0.07f, 0.12f}, "<Gamepad>/dpad/left", ICON_ARROWRAIN_OFF},
        {"viking", {0.71f, 0.60f, 0.07f, 0.12f}, "<Gamepad>/dpad/up", ICON_WARRIOR_OFF},
        {"eagles", {0.63f, 0.60f, 0.07f, 0.12f}, "<Gamepad>/dpad/right", ICON_EAGLES_OFF},
        {"skipWave", {0.80f, 0.18f, 0.08f, 0.12f}, "<Gamepad>/leftShoulder", ICON_SKIP},
        {"fastForward", {0.80f, 0.18f, 0.08f, 0.12f}, "<Gamepad>/leftShoulder", ICON_FASTFORWARD},
        {"encyclopedia", {0.89f, 0.18f, 0.05f, 0.09f}, "<Gamepad>/dpad/down", ICON_BOOK},
        {"pause", {0.945f, 0.18f, 0.05f, 0.09f}, "<Gamepad>/start", ICON_PAUSE},
    };
    // The rectangles are fractions, not pixels: "left" starts at 0.02 and is 0.09 wide, so it ends
    // at 0.11, just short of "right" at 0.12. "skipWave" and "fastForward" share both rectangle
    // and control, so they take the same spot and only their visibility tells them apart. The
    // three powers begin with their "off" icons.
    for (const Key& k : keys) layer->AddButton(k.name, k.rect, k.control, k.icon);
}

// Takes away every button of the layer, including any that did not come from the table above.
void TouchLayout::OnRemove() {
    if (auto* layer = GetEngine().Service<engine::TouchLayer>()) layer->RemoveAllButtons();
}

}  // namespace game
