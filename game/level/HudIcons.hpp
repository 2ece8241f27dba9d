#pragma once
// Picture ids of the on-screen touch buttons (the touch layer stores ids; the HUD maps them to art).
namespace game {

enum HudIcon : int {
    ICON_NONE = 0,
    ICON_LEFT,
    ICON_RIGHT,
    ICON_BUILD,
    ICON_TRAIN,
    ICON_INFANTRY,
    ICON_ARCHER,
    ICON_SPEAR,
    ICON_ARROWRAIN,
    ICON_ARROWRAIN_OFF,
    ICON_WARRIOR,
    ICON_WARRIOR_OFF,
    ICON_EAGLES,
    ICON_EAGLES_OFF,
    ICON_SKIP,
    ICON_FASTFORWARD,
    ICON_FASTFORWARD_ON,
    ICON_BOOK,
    ICON_PAUSE,
    ICON_COUNT
};

// The art's name of each icon, for building the table the renderer draws from.
const char* HudIconSprite(int icon);

}  // namespace game
