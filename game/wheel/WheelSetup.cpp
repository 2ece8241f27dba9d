/*
 * Builds the wheel panel as scene objects and wires them to one WheelController. BuildWheel makes
 * the hidden root first, then the disc, the sectors' pictures and labels, the pointer, the prompt
 * and the prize plate, and stores plain pointers to the parts the controller works with. Last it
 * hands the root to the level controller and, if there is one, to the wave controller, so gc.waveC
 * has to be set before the call for the waves to get the wheel.
 */
#include "game/wheel/WheelSetup.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/waves/WaveController.hpp"
#include "game/wheel/WheelController.hpp"
#include "game/wheel/WheelPrizes.hpp"

namespace game {

namespace {
using engine::Anchor;

// Over the black layer (90) that darkens the village while the wheel is shown.
constexpr int ORDER_BACK = 91, ORDER_DISC = 92, ORDER_PRIZES = 93, ORDER_LABELS = 94, ORDER_POINTER = 95,
              ORDER_PRIZE_PANEL = 96;
// The offsets below are worked out from these: the disc reaches from y = 24 - 220 = -196 to 24 +
// 220 = 244, with the title 26 beyond the first edge and the prompt 34 beyond the second.
constexpr float DISC_SIZE = 440, DISC_Y = 24, PRIZE_SIZE = 42;
const engine::Color GOLD{1, 0.86f, 0.4f, 1}, PALE{0.92f, 0.92f, 0.96f, 1}, RIM{0.07f, 0.05f, 0.11f, 1};

engine::Panel& AddPanel(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 offset,
                        engine::Vec2 size, const engine::SpriteFrame* sprite, int order) {
    auto& p = scene.CreateObject(name, &parent).Add<engine::Panel>();
    p.anchor = Anchor::Center;
    p.offset = offset;
    p.size = size;
    p.color = {1, 1, 1, 1};
    p.sprite = sprite;
    p.order = order;
    return p;
}

engine::ScreenText& AddText(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 offset,
                            float size, engine::Color color, const std::string& text, int order) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = Anchor::Center;
    t.align = engine::TextAlign::Center;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.outline = RIM;
    t.bold = true;
    t.order = order;
    t.text = text;
    return t;
}
}  // namespace

void BuildWheel(engine::Scene& scene, GAMEController& gc) {
    auto& panel = scene.CreateObject("Wheel");
    // Switched off before anything is added, and nothing here switches it back on.
    panel.SetActive(false);
    auto& wheel = panel.Add<WheelController>();
    wheel.gameController = &gc;
    wheel.wheel = &panel;
    wheel.aud = &panel.Add<engine::AudioSource>();
    // [0] 1 gold, [1] defence, [2] attack, [3] 22 gold, [4] a power or the dog, [5] 6 or 12 gold,
    // [6] a bonus, [7] a blank, [8] the pointer's tick.
    wheel.sounds = {Sound("coin"),         Sound("prize_shield"), Sound("prize_sword"),
                    Sound("prize_jackpot"), Sound("fanfare"),     Sound("prize_gold"),
                    Sound("prize"),        Sound("no_luck"),      Sound("wheel_tick")};
    // Kept out of the list above, whose nine entries match WHEEL_CLIPS and whose positions are
    // what each sector's sound number refers to.
    wheel.spinSound = Sound("wheel_spin");

    // Under the counters' row: once the prize is shown the village comes back behind the wheel.
    auto& title = AddText(scene, panel, "Title", {0, DISC_Y - DISC_SIZE / 2 - 26}, 32, GOLD, "Wheel of fortune",
                          ORDER_LABELS);
    title.background = {0.05f, 0.04f, 0.08f, 0.85f};
    title.backgroundSprite = Sprite("hud/panel");
    title.backgroundSlice = 8;
    title.padding = {16, 4};
    auto& disc = AddPanel(scene, panel, "Disc", {0, DISC_Y}, {DISC_SIZE, DISC_SIZE}, Sprite("wheel/disc"), ORDER_DISC);
    wheel.disc = &disc;
    // The three lists grow by one entry a sector, so an index means the same sector in each.
    // Sectors without gold get a null label to keep that true: entry 0 is null, entry 2 reads
    // "22". The offsets are left at zero here because SetAngle lays the pictures out.
    for (int i = 0; i < WHEEL_SECTORS; ++i) {
        const WheelSector& s = WheelSectors()[size_t(i)];
        const engine::SpriteFrame* picture = Sprite(s.picture);
        wheel.prizesSpr.push_back(picture);
        auto& p = AddPanel(scene, panel, "Prize", {0, 0}, {PRIZE_SIZE, PRIZE_SIZE}, picture, ORDER_PRIZES);
        wheel.prizePictures.push_back(&p);
        engine::ScreenText* label = nullptr;
        if (s.prize == WheelPrize::Gold)
            label = &AddText(scene, panel, "Amount", {0, 0}, 18, GOLD, std::to_string(s.gold), ORDER_LABELS);
        wheel.prizeLabels.push_back(label);
    }
    auto& hub = AddPanel(scene, panel, "Hub", {0, DISC_Y}, {64, 64}, Sprite("wheel/hub"), ORDER_PRIZES);
    (void)hub;

    auto& pointer = scene.CreateObject("Arrow", &panel);
    auto& pointerPicture = pointer.Add<engine::Panel>();
    pointerPicture.anchor = Anchor::Center;
    // 6 inside the disc's edge: 24 - 220 + 6 = -190.
    pointerPicture.offset = {0, DISC_Y - DISC_SIZE / 2 + 6};
    pointerPicture.size = {36, 54};
    pointerPicture.color = {1, 1, 1, 1};
    pointerPicture.sprite = Sprite("wheel/pointer");
    pointerPicture.order = ORDER_POINTER;
    auto& arrow = pointer.Add<WheelArrow>();
    arrow.audio = &pointer.Add<engine::AudioSource>();
    arrow.wheel = &wheel;
    arrow.picture = &pointerPicture;
    wheel.arrow = &pointer;

    auto& prompt = scene.CreateObject("WheelText", &panel);
    AddText(scene, prompt, "Prompt", {0, DISC_Y + DISC_SIZE / 2 + 34}, 26, PALE, "Press any key to spin the wheel!",
            ORDER_LABELS);
    // This is the text's parent, so the prompt can be hidden by itself while the rest of the panel
    // stays.
    wheel.wheelText = &prompt;

    // The prize, announced over the wheel's middle.
    auto& won = scene.CreateObject("PrizeWon", &panel);
    auto& plate = won.Add<engine::Panel>();
    plate.anchor = Anchor::Center;
    plate.offset = {0, DISC_Y};
    plate.size = {460, 150};
    plate.color = {0.07f, 0.06f, 0.11f, 1};
    plate.sprite = Sprite("hud/panel");
    plate.sliceBorder = 8;
    plate.order = ORDER_PRIZE_PANEL;
    AddText(scene, won, "Heading", {0, DISC_Y - 46}, 26, PALE, "The wheel gives", ORDER_PRIZE_PANEL + 1);
    // One order above the plate, or the plate could cover it. The sprite is null because the prize
    // is known only after a spin; the pointers kept below are for filling it in.
    auto& picture = AddPanel(scene, won, "PrizePicture", {0, DISC_Y}, {66, 66}, nullptr, ORDER_PRIZE_PANEL + 1);
    wheel.prizeObj = &picture.Object();
    wheel.prizeRenderer = &picture;
    wheel.prizeText = &AddText(scene, won, "PrizeText", {0, DISC_Y + 48}, 28, GOLD, "", ORDER_PRIZE_PANEL + 1);
    // Inactive in its own right, so showing the wheel panel does not show the plate with it.
    won.SetActive(false);
    wheel.PrizeWon = &won;

    gc.wheel = &panel;
    if (gc.waveC) gc.waveC->wheel = &panel;
}

}  // namespace game
