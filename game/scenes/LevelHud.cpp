#include "game/scenes/LevelHud.hpp"

#include <cmath>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/PausePanel.hpp"
#include "game/scenes/ConfirmPopupSetup.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/HudIcons.hpp"
#include "game/level/LifeBar.hpp"
#include "game/level/TouchKey.hpp"
#include "game/level/TouchLayout.hpp"
#include "game/scenes/Assets.hpp"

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

// A short pulse of the text's size: the gold counter when gold comes in.
std::shared_ptr<engine::AnimatorController> TextEffects(float baseSize) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& idle = c->AddState("Idle", nullptr);
    idle.loop = true;
    idle.pose = [baseSize](engine::GameObject& o, float) {
        if (auto* t = o.TryGet<engine::ScreenText>()) t->size = baseSize;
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
            text->color = t < 1 ? engine::Color{1, 0.35f, 0.3f, 1} : engine::Color{1, 0.92f, 0.55f, 1};
            text->offset.x = 76 + 8 * std::sin(t * 6.2832f * 4) * (1 - t);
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

// The wave banner fades in, holds and fades out.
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
            text->size = 64 * (t < 0.15f ? 1.4f - 0.4f * t / 0.15f : 1.0f);
        }
    };
    c->AddTransition("WaveTextEffect", "Hidden").AfterExitTime(1);
    return c;
}

TouchKey& AddKey(engine::Scene& scene, engine::GameObject& parent, const char* name, const char* button) {
    auto& o = scene.CreateObject(name, &parent);
    auto& k = o.Add<TouchKey>();
    k.buttonName = button;
    return k;
}

engine::GameObject& BuildPanel(engine::Scene& scene, GAMEController& gc, const char* name, const char* title,
                               const char* hint, bool encyclopedia) {
    auto& panel = AddPanel(scene, name, Anchor::Center, {0, 0}, {620, 300}, {0.07f, 0.06f, 0.11f, 0.88f},
                           Sprite("hud/panel"));
    panel.order = 50;
    auto& o = panel.Object();
    auto& heading = AddText(scene, "Title", Anchor::Center, {0, -70}, 54, {1, 0.86f, 0.4f, 1}, &o);
    heading.align = engine::TextAlign::Center;
    heading.text = title;
    heading.order = 51;
    auto& text = AddText(scene, "Hint", Anchor::Center, {0, 40}, 26, {0.92f, 0.92f, 0.95f, 1}, &o);
    text.align = engine::TextAlign::Center;
    text.bold = false;
    text.text = hint;
    text.order = 51;
    auto& p = o.Add<PausePanel>();
    p.gameController = &gc;
    p.isEncyclopedia = encyclopedia;
    o.SetActive(false);
    return o;
}
}  // namespace

void BuildHud(engine::Scene& scene, GAMEController& gc) {
    auto& hud = scene.CreateObject("HUD");
    hud.Add<TouchLayout>();
    const engine::Color gold{1, 0.92f, 0.55f, 1};

    // Gold with the coin, the income beside it.
    AddPanel(scene, "GoldBack", Anchor::TopLeft, {14, 12}, {276, 64}, {0.05f, 0.04f, 0.08f, 0.55f}, Sprite("hud/panel"), &hud);
    AddPanel(scene, "GoldIcon", Anchor::TopLeft, {22, 16}, {52, 52}, {1, 1, 1, 1}, Sprite("hud/coin"), &hud);
    auto& goldText = AddText(scene, "GoldText", Anchor::TopLeft, {76, 20}, 40, gold, &hud);
    goldText.Object().Add<engine::Animator>().SetController(TextEffects(40));
    gc.goldText = &goldText;
    // Room for four digits of gold before the income.
    gc.incomeText = &AddText(scene, "IncomeText", Anchor::TopLeft, {212, 28}, 28, {0.55f, 1, 0.5f, 1}, &hud);

    // People counts under the gold.
    struct Counter { const char* icon; const char* name; engine::ScreenText** field; float x; };
    const Counter counters[] = {{"hud/villager", "FarmersText", &gc.farmersText, 18},
                                {"hud/soldier", "SoldiersText", &gc.soldiersText, 102},
                                {"hud/archer", "ArchersText", &gc.archersText, 186}};
    for (const Counter& c : counters) {
        AddPanel(scene, c.icon, Anchor::TopLeft, {c.x, 84}, {30, 30}, {1, 1, 1, 1}, Sprite(c.icon), &hud);
        auto& t = AddText(scene, c.name, Anchor::TopLeft, {c.x + 34, 86}, 24, {0.95f, 0.95f, 1, 1}, &hud);
        t.text = "0";
        *c.field = &t;
    }

    // Spears left this wave, beside the people.
    AddPanel(scene, "SpearIcon", Anchor::TopLeft, {270, 84}, {30, 30}, {1, 1, 1, 1}, Sprite("hud/spear"), &hud);
    gc.spearsText = &AddText(scene, "SpearsText", Anchor::TopLeft, {304, 86}, 24, {0.95f, 0.95f, 1, 1}, &hud);

    // Life: a heart and a bar whose length follows lifeSpr's x scale (95 at full life).
    AddPanel(scene, "LifeBack", Anchor::TopRight, {-14, 12}, {330, 40}, {0.05f, 0.04f, 0.08f, 0.6f}, Sprite("hud/panel"), &hud);
    AddPanel(scene, "LifeIcon", Anchor::TopRight, {-300, 14}, {36, 36}, {1, 1, 1, 1}, Sprite("hud/heart"), &hud);
    auto& life = AddPanel(scene, "LifeBar", Anchor::TopLeft, {0, 0}, {250, 18}, {0.85f, 0.16f, 0.18f, 1}, nullptr, &hud);
    life.anchor = Anchor::TopRight;
    life.offset = {-26, 23};
    life.Object().SetLocalScale({95, 95});
    gc.lifeSpr = &life.Object();
    life.Object().Add<LifeBarFromScale>().fullWidth = 250;
    life.Object().Add<engine::Animator>().SetController(LifeBarEffects());

    // The wave being played, under the life bar; the banner announces each new one.
    auto& label = AddText(scene, "WaveLabel", Anchor::TopRight, {-26, 58}, 24, {0.95f, 0.9f, 0.75f, 1}, &hud);
    label.align = engine::TextAlign::Right;
    gc.waveLabel = &label;

    // The wave banner and the error line.
    auto& wave = AddText(scene, "WaveText", Anchor::Top, {0, 110}, 64, gold, &hud);
    wave.align = engine::TextAlign::Center;
    auto& waveAnim = wave.Object().Add<engine::Animator>();
    waveAnim.SetController(WaveBanner());
    gc.waveText = &wave;
    gc.waveTextAnim = &waveAnim;
    auto& error = AddText(scene, "SignErrorText", Anchor::Top, {0, 200}, 34, {1, 0.42f, 0.36f, 1}, &hud);
    error.align = engine::TextAlign::Center;
    gc.signErrorText = &error;

    // Stand-ins of the touch buttons the level changes while it runs.
    gc.spearKey = &AddKey(scene, hud, "SpearKey", "spear");
    gc.SkipKey = &AddKey(scene, hud, "SkipKey", "skipWave");
    gc.fastForwardKey = &AddKey(scene, hud, "FastForwardKey", "fastForward");
    gc.fastForwardKey->Object().SetActive(false);
    gc.arrorRainBtn = &AddKey(scene, hud, "ArrowRainKey", "arrowRain");
    gc.vikingBtn = &AddKey(scene, hud, "VikingKey", "viking");
    gc.eaglesBtn = &AddKey(scene, hud, "EaglesKey", "eagles");
    gc.speedIcons = {ICON_FASTFORWARD, ICON_FASTFORWARD_ON};

    gc.pauseGame = &BuildPanel(scene, gc, "PauseMenu", "Paused",
                               "Esc or Start: back to the village\nE or pad A: leave to the main menu", false);
    gc.pauseGame->Get<PausePanel>().leavePopup =
        &BuildConfirmPopup(scene, gc.pauseGame, "Leave to the main menu?",
                           "What was won since the last wave's save is lost.", "Leave  (Enter)", "Stay  (Esc)");
    gc.encyclopedia = &BuildPanel(scene, gc, "Encyclopedia", "Encyclopedia",
                                  "Walls hold the raiders at the gates.\nStand at a building and press E to raise it.\n"
                                  "I or Esc: close",
                                  true);
}

}  // namespace game
