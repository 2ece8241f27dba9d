#include "game/scenes/LevelHud.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/HudIcons.hpp"
#include "game/level/LifeBar.hpp"
#include "game/level/TouchKey.hpp"
#include "game/level/TouchLayout.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/OverlaySetup.hpp"
#include "game/save/SaveIndicator.hpp"

namespace game {

namespace {
using engine::Anchor;

engine::ScreenText& AddText(engine::Scene& scene, const char* name, Anchor anchor, engine::Vec2 offset, float size,
                            engine::Color color, engine::GameObject* parent = nullptr) {
    auto& o = scene.CreateObject(name, parent);
    auto& t = o.Add<engine::ScreenText>();
    t.anchor = anchor;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.bold = true;
    t.order = 10;
    return t;
}

engine::Panel& AddPanel(engine::Scene& scene, const char* name, Anchor anchor, engine::Vec2 offset, engine::Vec2 size,
                        engine::Color color, const engine::SpriteFrame* sprite = nullptr, engine::GameObject* parent = nullptr) {
    auto& o = scene.CreateObject(name, parent);
    auto& p = o.Add<engine::Panel>();
    p.anchor = anchor;
    p.offset = offset;
    p.size = size;
    p.color = color;
    p.sprite = sprite;
    if (sprite && sprite == Sprite("hud/panel")) p.sliceBorder = 8;  // the rounded frame keeps its corners
    return p;
}

const engine::Color GOLD_TEXT{1, 0.92f, 0.55f, 1};
constexpr float GOLD_TEXT_X = 76;

// A short pulse of the text's size: the gold counter when gold comes in.
std::shared_ptr<engine::AnimatorController> TextEffects(float baseSize) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& idle = c->AddState("Idle", nullptr);
    idle.loop = true;
    // Idle puts back what the effects change, also when one was cut short.
    idle.pose = [baseSize](engine::GameObject& o, float) {
        if (auto* t = o.TryGet<engine::ScreenText>()) {
            t->size = baseSize;
            t->color = GOLD_TEXT;
            t->offset.x = GOLD_TEXT_X;
        }
    };
    auto& up = c->AddState("TextSizeUp", nullptr);
    up.duration = 0.3f;
    up.pose = [baseSize](engine::GameObject& o, float t) {
        if (auto* text = o.TryGet<engine::ScreenText>()) text->size = baseSize * (1 + 0.3f * std::sin(t * 3.14159f));
    };
    auto& no = c->AddState("NoMoneyEffect", nullptr);
    no.duration = 0.45f;
    no.pose = [baseSize](engine::GameObject& o, float t) {
        if (auto* text = o.TryGet<engine::ScreenText>()) {
            text->size = baseSize;
            text->color = t < 1 ? engine::Color{1, 0.35f, 0.3f, 1} : GOLD_TEXT;
            text->offset.x = GOLD_TEXT_X + 8 * std::sin(t * 6.2832f * 4) * (1 - t);
        }
    };
    c->AddTransition("TextSizeUp", "Idle").AfterExitTime(1);
    c->AddTransition("NoMoneyEffect", "Idle").AfterExitTime(1);
    return c;
}

// The life bar flashes white when the emperor is struck.
std::shared_ptr<engine::AnimatorController> LifeBarEffects() {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& idle = c->AddState("Idle", nullptr);
    idle.loop = true;
    idle.pose = [](engine::GameObject& o, float) {
        if (auto* p = o.TryGet<engine::Panel>()) p->color = {0.85f, 0.16f, 0.18f, 1};
    };
    auto& flash = c->AddState("TakeDamageEffect", nullptr);
    flash.duration = 0.25f;
    flash.pose = [](engine::GameObject& o, float t) {
        if (auto* p = o.TryGet<engine::Panel>()) p->color = {1, 0.16f + 0.84f * (1 - t), 0.18f + 0.82f * (1 - t), 1};
    };
    c->AddTransition("TakeDamageEffect", "Idle").AfterExitTime(1);
    return c;
}

// The wave banner fades in, holds and fades out; it keeps its size, so it stays inside its band.
std::shared_ptr<engine::AnimatorController> WaveBanner() {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& hidden = c->AddState("Hidden", nullptr);
    hidden.loop = true;
    hidden.pose = [](engine::GameObject& o, float) {
        if (auto* t = o.TryGet<engine::ScreenText>()) t->color.a = 0;
    };
    auto& show = c->AddState("WaveTextEffect", nullptr);
    show.duration = 3.0f;
    show.pose = [](engine::GameObject& o, float t) {
        if (auto* text = o.TryGet<engine::ScreenText>()) {
            text->color.a = t < 0.15f ? t / 0.15f : t > 0.8f ? std::max(0.0f, (1 - t) / 0.2f) : 1.0f;
            // A white flash as it arrives, then the banner's gold.
            const float flash = t < 0.25f ? 1 - t / 0.25f : 0.0f;
            text->color.r = 1;
            text->color.g = 0.86f + 0.14f * flash;
            text->color.b = 0.4f + 0.6f * flash;
        }
    };
    c->AddTransition("WaveTextEffect", "Hidden").AfterExitTime(1);
    return c;
}

// The kingdom's life as a number on the bar, whole and never below 0 (a sliver of life shows 1).
class LifeNumber final : public engine::Behaviour {
public:
    GAMEController* gameController = nullptr;
    engine::ScreenText* text = nullptr;
    void OnUpdate() override {
        if (!gameController || !text) return;
        const float life = gameController->health;
        const int shown = life > 0 ? static_cast<int>(std::ceil(std::min(life, 1e9f))) : 0;
        if (shown != m_shown) {
            m_shown = shown;
            text->SetText(std::to_string(shown));
        }
    }

private:
    int m_shown = -1;
};

// Shows its text while the game runs faster than normal, blinking gently (unscaled time, so the
// blink keeps its pace); hidden at normal speed and while paused.
class SpeedIndicator final : public engine::Behaviour {
public:
    engine::ScreenText* text = nullptr;
    void OnUpdate() override {
        if (!text) return;
        const float scale = GetTime().Scale();
        if (scale <= 1.01f) {
            text->color.a = 0;
            return;
        }
        char label[32];
        std::snprintf(label, sizeof label, "<sprite=%d> x%.1f", TAG_FASTFORWARD, static_cast<double>(scale));
        if (text->text != label) text->SetText(label);
        const double t = GetTime().UnscaledTime();
        text->color.a = 0.75f + 0.25f * static_cast<float>(std::cos(t * 5.0));
    }
};

TouchKey& AddKey(engine::Scene& scene, engine::GameObject& parent, const char* name, const char* button) {
    auto& o = scene.CreateObject(name, &parent);
    auto& k = o.Add<TouchKey>();
    k.buttonName = button;
    return k;
}

}  // namespace

void BuildHud(engine::Scene& scene, GAMEController& gc) {
    auto& hud = scene.CreateObject("HUD");
    hud.Add<TouchLayout>();
    const engine::Color gold{1, 0.92f, 0.55f, 1};
    const engine::Color rim{0.07f, 0.05f, 0.11f, 1};
    const engine::Color pale{0.78f, 0.8f, 0.9f, 1};

    // The screen's bands, in reference pixels of 1280x720 (every element scales with the picture,
    // and signs begin below y 120 even over the highest wall): the top band holds the gold (left),
    // the life (right) and between them the wave banner; the row under it the people and spears
    // (left) and the wave and game speed (right); the error line sits at the bottom, over the
    // ground, where no sign ever is.

    // Gold with the coin, the income beside it.
    AddPanel(scene, "GoldBack", Anchor::TopLeft, {14, 12}, {310, 64}, {0.05f, 0.04f, 0.08f, 0.55f}, Sprite("hud/panel"), &hud);
    AddPanel(scene, "GoldIcon", Anchor::TopLeft, {22, 16}, {52, 52}, {1, 1, 1, 1}, Sprite("hud/coin"), &hud);
    auto& goldText = AddText(scene, "GoldText", Anchor::TopLeft, {GOLD_TEXT_X, 22}, 40, GOLD_TEXT, &hud);
    goldText.Object().Add<engine::Animator>().SetController(TextEffects(40));
    goldText.outline = rim;
    gc.goldText = &goldText;
    // After the gold, however long it grows.
    auto& income = AddText(scene, "IncomeText", Anchor::TopLeft, {14, 2}, 28, {0.55f, 1, 0.5f, 1}, &hud);
    income.after = goldText.GetHandle();
    income.outline = rim;
    gc.incomeText = &income;

    // People and spears under the gold: each counter is its icon and its name, then the number
    // (one format each: archers are "trained/room at the range").
    struct Counter { int tag; const char* label; const char* name; engine::ScreenText** field; const char* start; };
    const Counter counters[] = {{TAG_VILLAGER, "Villagers", "FarmersText", &gc.farmersText, "0"},
                                {TAG_SOLDIER, "Soldiers", "SoldiersText", &gc.soldiersText, "0"},
                                {TAG_ARCHER, "Archers", "ArchersText", &gc.archersText, "0/0"},
                                {TAG_SPEAR, "Spears", "SpearsText", &gc.spearsText, ""}};
    engine::ScreenText* previous = nullptr;
    for (const Counter& c : counters) {
        auto& label = AddText(scene, (std::string(c.name) + "Label").c_str(), Anchor::TopLeft, {18, 88}, 20, pale, &hud);
        label.text = "<sprite=" + std::to_string(c.tag) + "> " + c.label;
        label.bold = false;
        label.outline = rim;
        if (previous) {
            label.after = previous->GetHandle();
            label.offset = {26, 0};
        }
        auto& t = AddText(scene, c.name, Anchor::TopLeft, {8, 0}, 20, {1, 1, 1, 1}, &hud);
        t.after = label.GetHandle();
        t.outline = rim;
        t.text = c.start;
        *c.field = &t;
        previous = &t;
    }

    // Life: a heart and a bar whose length follows lifeSpr's x scale (95 at full life), the life
    // as a number in the bar's middle.
    AddPanel(scene, "LifeBack", Anchor::TopRight, {-14, 10}, {330, 46}, {0.05f, 0.04f, 0.08f, 0.6f}, Sprite("hud/panel"), &hud);
    AddPanel(scene, "LifeIcon", Anchor::TopRight, {-300, 15}, {36, 36}, {1, 1, 1, 1}, Sprite("hud/heart"), &hud);
    auto& life = AddPanel(scene, "LifeBar", Anchor::TopLeft, {0, 0}, {250, 26}, {0.85f, 0.16f, 0.18f, 1}, nullptr, &hud);
    life.anchor = Anchor::TopRight;
    life.offset = {-26, 20};
    life.Object().SetLocalScale({95, 95});
    gc.lifeSpr = &life.Object();
    life.Object().Add<LifeBarFromScale>().fullWidth = 250;
    life.Object().Add<engine::Animator>().SetController(LifeBarEffects());
    // Centred on the bar's full length (from the canvas's middle: x 1129, y 33 of 1280x720).
    auto& lifeNumber = AddText(scene, "LifeText", Anchor::Center, {1280 / 2.0f - 26 - 125, 33 - 720 / 2.0f}, 20,
                               {1, 1, 1, 1}, &hud);
    lifeNumber.align = engine::TextAlign::Center;
    lifeNumber.outline = rim;
    lifeNumber.order = 11;
    auto& lifeNumberUpdate = lifeNumber.Object().Add<LifeNumber>();
    lifeNumberUpdate.gameController = &gc;
    lifeNumberUpdate.text = &lifeNumber;

    // The wave being played, under the life bar; fast forward shows under it.
    auto& label = AddText(scene, "WaveLabel", Anchor::TopRight, {-26, 62}, 20, {0.95f, 0.9f, 0.75f, 1}, &hud);
    label.align = engine::TextAlign::Right;
    label.outline = rim;
    gc.waveLabel = &label;
    auto& speed = AddText(scene, "SpeedText", Anchor::TopRight, {-26, 94}, 20, gold, &hud);
    speed.align = engine::TextAlign::Right;
    speed.outline = rim;
    speed.color.a = 0;
    speed.Object().Add<SpeedIndicator>().text = &speed;

    // The wave banner, on a plate between the gold and the life, outlined against the clouds.
    auto& wave = AddText(scene, "WaveText", Anchor::Top, {0, 12}, 60, gold, &hud);
    wave.align = engine::TextAlign::Center;
    wave.outline = rim;
    wave.shadow = {0, 0, 0, 0};
    wave.background = {0.05f, 0.04f, 0.08f, 0.85f};
    wave.backgroundSprite = Sprite("hud/panel");
    wave.backgroundSlice = 8;
    wave.padding = {22, 4};
    auto& waveAnim = wave.Object().Add<engine::Animator>();
    waveAnim.SetController(WaveBanner());
    gc.waveText = &wave;
    gc.waveTextAnim = &waveAnim;

    // The error line: at the bottom middle, on a plate of its own.
    auto& error = AddText(scene, "SignErrorText", Anchor::Bottom, {0, -22}, 24, {1, 0.5f, 0.42f, 1}, &hud);
    error.align = engine::TextAlign::Center;
    error.outline = rim;
    error.background = {0.05f, 0.04f, 0.08f, 0.8f};
    error.backgroundSprite = Sprite("hud/panel");
    error.backgroundSlice = 8;
    error.padding = {16, 6};
    gc.signErrorText = &error;
    gc.saveAnim = &BuildSaveIndicator(scene, &hud);

    // Stand-ins of the touch buttons the level changes while it runs.
    gc.spearKey = &AddKey(scene, hud, "SpearKey", "spear");
    gc.SkipKey = &AddKey(scene, hud, "SkipKey", "skipWave");
    gc.fastForwardKey = &AddKey(scene, hud, "FastForwardKey", "fastForward");
    gc.fastForwardKey->Object().SetActive(false);
    gc.arrorRainBtn = &AddKey(scene, hud, "ArrowRainKey", "arrowRain");
    gc.vikingBtn = &AddKey(scene, hud, "VikingKey", "viking");
    gc.eaglesBtn = &AddKey(scene, hud, "EaglesKey", "eagles");
    gc.speedIcons = {ICON_FASTFORWARD, ICON_FASTFORWARD_ON};

    BuildOverlays(scene, gc);
}

}  // namespace game
