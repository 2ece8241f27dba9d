/*
 * Builds the bonus panel's objects and wires them to a BonusMenu, which later switches them on by
 * index. A table describes the slots, and one loop turns its rows into a glow, a greyed picture
 * and, where the row has them, a cover and a text. Glows and covers start inactive, so a fresh
 * panel shows the greyed pictures. The finished menu is handed to the level controller at the end.
 */
#include "game/bonus/BonusMenuSetup.hpp"

#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/bonus/BonusMenu.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"

namespace game {

namespace {
using engine::Anchor;

// Two columns of six slots under the people and spear counters; a slot is its picture (greyed,
// in colour once owned) with its glow behind and its text beside it.
constexpr float LEFT = 14, TOP = 124, ICON = 30, ROW = 36, COLUMN = 96, PAD = 6;
// The glow's order is below the picture's and the cover's above it, so a shown cover hides the
// greyed picture while the glow stays behind.
constexpr int ORDER_BACK = 6, ORDER_GLOW = 7, ORDER_ICON = 8, ORDER_COVER = 9, ORDER_TEXT = 10;

struct Slot {
    const char* name;
    const char* picture;
    int light;
    int cover;  // -1: a power, no cover
    engine::ScreenText* BonusMenu::*text;
};

// Row order sets the place on screen, while light and cover are indexes into BonusMenu's vectors
// and must stay below LIGHTS and COVERS, since the loop indexes with them directly.
const Slot SLOTS[] = {
    {"ArrowRain", "hud/power/arrowrain", 2, -1, nullptr},
    {"Warrior", "hud/power/warrior", 1, -1, nullptr},
    {"Eagles", "hud/power/eagles", 0, -1, nullptr},
    {"Dog", "wheel/prize/dog", 11, 8, &BonusMenu::moreDogText},
    {"Attack", "wheel/prize/sword", 3, 0, &BonusMenu::moreSoldiersAttackText},
    {"HitPoints", "wheel/prize/heart", 4, 1, &BonusMenu::moreSoldiersHPText},
    {"Defence", "wheel/prize/shield", 5, 2, &BonusMenu::moreSoldiersDefenseText},
    {"TowerDamage", "wheel/prize/tower", 6, 3, &BonusMenu::moreTowerDamageText},
    {"WallStrength", "wheel/prize/wall", 7, 4, &BonusMenu::moreWallHPText},
    {"RepairSpeed", "wheel/prize/hammer", 8, 5, &BonusMenu::moreRepairPointsText},
    {"HeroSpeed", "wheel/prize/boot", 9, 6, &BonusMenu::moreHeroSpeedText},
    {"WaveTime", "wheel/prize/hourglass", 10, 7, &BonusMenu::moreWaveTimeText},
};

engine::Panel& AddPanel(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 offset,
                        engine::Vec2 size, const engine::SpriteFrame* sprite, engine::Color color, int order) {
    auto& p = scene.CreateObject(name, &parent).Add<engine::Panel>();
    p.anchor = Anchor::TopLeft;
    p.offset = offset;
    p.size = size;
    p.sprite = sprite;
    p.color = color;
    p.order = order;
    return p;
}
}  // namespace

void BuildBonusMenu(engine::Scene& scene, GAMEController& gc) {
    auto& root = scene.CreateObject("BonusMenu");
    auto& menu = root.Add<BonusMenu>();
    menu.covers.assign(BonusMenu::COVERS, nullptr);
    menu.lights.assign(BonusMenu::LIGHTS, nullptr);
    // Rounds up so an odd slot still gets a row: 12 slots give 13 / 2 = 6 rows, and a back 198
    // wide and 222 high.
    const int rows = int(std::size(SLOTS) + 1) / 2;
    auto& back = AddPanel(scene, root, "Back", {LEFT, TOP}, {2 * COLUMN + PAD, rows * ROW + PAD},
                          Sprite("hud/panel"), {0.05f, 0.04f, 0.08f, 0.45f}, ORDER_BACK);
    back.sliceBorder = 8;
    for (size_t i = 0; i < std::size(SLOTS); ++i) {
        const Slot& s = SLOTS[i];
        // Fills left to right, then down: Dog, i = 3, lands in column 1, row 1, at x 14 + 6 + 96 =
        // 116 and y 124 + 6 + 36 = 166.
        const engine::Vec2 at{LEFT + PAD + float(i % 2) * COLUMN, TOP + PAD + float(i / 2) * ROW};
        auto& slot = scene.CreateObject(s.name, &root);
        // Reaches 8 past the icon on four sides, hence 16 more in size; alpha starts at 0 and
        // BonusLight writes it from then on.
        auto& glow = AddPanel(scene, slot, "Light", {at.x - 8, at.y - 8}, {ICON + 16, ICON + 16}, Sprite("bonus/glow"),
                              {1, 0.9f, 0.5f, 0}, ORDER_GLOW);
        glow.Object().Add<BonusLight>().glow = &glow;
        glow.Object().SetActive(false);
        menu.lights[size_t(s.light)] = &glow.Object();
        const std::string off = std::string(s.picture) + "/off";
        AddPanel(scene, slot, "Picture", at, {ICON, ICON}, Sprite(off), {1, 1, 1, 0.8f}, ORDER_ICON);
        // Powers carry -1, which as a size_t would become a huge index.
        if (s.cover >= 0) {
            auto& cover = AddPanel(scene, slot, "Cover", at, {ICON, ICON}, Sprite(s.picture), {1, 1, 1, 1}, ORDER_COVER);
            cover.Object().SetActive(false);
            menu.covers[size_t(s.cover)] = &cover.Object();
        }
        if (s.text) {
            auto& t = scene.CreateObject("Text", &slot).Add<engine::ScreenText>();
            t.anchor = Anchor::TopLeft;
            t.offset = {at.x + ICON + 4, at.y + 7};
            t.size = 16;
            t.color = {0.85f, 1, 0.7f, 1};
            t.outline = {0.07f, 0.05f, 0.11f, 1};
            t.bold = true;
            t.order = ORDER_TEXT;
            menu.*(s.text) = &t;
        }
    }
    gc.bonusMenu = &menu;
}

}  // namespace game
