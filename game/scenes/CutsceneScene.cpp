/*
 * Builds the scene for one of four illustrated story chapters, each a series of captioned panels.
 * A static table describes the panels as data; BuildCutscene picks a chapter and has BuildPicture
 * turn each panel into a tinted landscape with its props and, where asked for, falling snow.
 * Screen texts, a fade, three buttons and a loading screen follow, and their addresses go to the
 * CutsceneManager, which must therefore exist before them. Pictures use world units with y 0 on
 * the walking line, while the texts and buttons use canvas units measured from an anchor, with y
 * growing downwards.
 */
#include "game/scenes/CutsceneScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/art/ArtLibrary.hpp"
#include "game/frontend/CutsceneManager.hpp"
#include "game/hero/CameraFollow.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using namespace layout;

constexpr float PPU = float(art::PIXELS_PER_UNIT);
constexpr float VIEW_W = float(engine::Camera::TARGET_WIDTH) / PPU;   // 15 units
constexpr float VIEW_H = float(engine::Camera::TARGET_HEIGHT) / PPU;  // 8.44 units
// The picture's walking line sits this far above the bottom of the view, a little above where the
// soil of the ground tile ends (the camera's background is soil-dark under it): the caption's plate
// covers the soil, the figures stand clear of it also where the caption takes three lines.
constexpr float GROUND_ABOVE_BOTTOM = 2.0f;
// About 2.22 units. With the camera there, the view runs from y -2 to about 6.44 and the walking
// line falls on y 0, which is why props can be placed by their height above the ground.
constexpr float CAMERA_HEIGHT = VIEW_H / 2 - GROUND_ABOVE_BOTTOM;

// The archer and the warlock are drawn 1.1 units under their pivot (they walk in the air at the
// spawn height); a mill's sails turn 2.44 (second mill) or 3.19 units (third) above its foot.
constexpr float RANGED_BOSS_LIFT = 1.1f, MILL2_HUB = 78.0f / PPU, MILL3_HUB = 102.0f / PPU;

// The fade lies under the caption plate and the buttons, so it darkens the picture and leaves the
// words readable. The loading screen lies over all of these.
constexpr int ORDER_FADE = 55, ORDER_PLATE = 60, ORDER_BUTTON = 62, ORDER_LOADING = 90;
const Color GOLD{1, 0.86f, 0.4f, 1};
const Color PALE{0.94f, 0.93f, 0.96f, 1};
const Color SOFT{0.78f, 0.8f, 0.9f, 1};
const Color RIM{0.07f, 0.05f, 0.11f, 1};

// The light a panel is painted in: the sky's tint, the land's, and the figures' (a little
// brighter than the land, so that they stand out of it at night).
enum class Light { Day, Dusk, Night, Grey, Dawn };
// Land also colours the buildings, so that they belong to the ground they stand on. The alpha of
// these colours has no effect, since SetTint sets its own.
struct Tints {
    Color sky, land, figure;
};
Tints TintsOf(Light l) {
    switch (l) {
        case Light::Dusk: return {{1.0f, 0.66f, 0.52f, 1}, {0.92f, 0.7f, 0.58f, 1}, {1.0f, 0.8f, 0.68f, 1}};
        case Light::Night: return {{0.2f, 0.24f, 0.46f, 1}, {0.32f, 0.38f, 0.62f, 1}, {0.5f, 0.55f, 0.8f, 1}};
        case Light::Grey: return {{0.72f, 0.76f, 0.86f, 1}, {0.8f, 0.83f, 0.9f, 1}, {0.9f, 0.92f, 0.96f, 1}};
        case Light::Dawn: return {{1.0f, 0.84f, 0.78f, 1}, {0.98f, 0.9f, 0.84f, 1}, {1, 0.95f, 0.9f, 1}};
        case Light::Day: break;
    }
    // Day leaves the art in its own colours. A light added to the enum without a case above would
    // end here too.
    return {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
}

// One thing in a picture: a sprite, or an animation played in a loop. x is measured from the
// middle of the view, y up from the walking line, both in world units.
enum Kind { FIGURE, BUILDING, GLOW, VISION, SKY_THING, FAR_THING };
// The table fills some props by position in braces, such as the turning mill sails, so the order
// of these fields matters. The kind decides the draw order, tint and opacity in BuildPicture.
struct Prop {
    const char* art;
    float x, y;
    bool facingLeft = false;
    Kind kind = FIGURE;
};

// Winter picks the landscape and the dress of the art, while snow only adds falling flakes. They
// are separate because a panel can be wintry under a clear sky, as in the first two of the last
// chapter.
struct PanelDef {
    const char* caption;
    bool winter;
    Light light;
    bool snow;
    std::vector<Prop> props;
};

// BuildCutscene numbers the landscapes on the basis of four panels per chapter; a fifth would
// share its tile offsets with the first panel of the next chapter.
struct StoryDef {
    const char* title;
    const char* music;
    std::vector<PanelDef> panels;
};

// Figures and houses take no height because they stand on the walking line. Something that must be
// lifted, such as a boss drawn below its pivot, is written out as a full Prop instead.
Prop Fig(const char* art, float x, bool left = false) { return {art, x, 0, left, FIGURE}; }
Prop House(const char* art, float x) { return {art, x, 0, false, BUILDING}; }
Prop Lit(const char* art, float x, float y = 0) { return {art, x, y, false, GLOW}; }
// Visions take a height because they hover behind the scene as things told of or feared, not as
// figures standing in it.
Prop Vision(const char* art, float x, float y, bool left = false) { return {art, x, y, left, VISION}; }
Prop InSky(const char* art, float x, float y) { return {art, x, y, false, SKY_THING}; }
Prop Far(const char* art, float x, float y) { return {art, x, y, false, FAR_THING}; }

// The story, wave by wave. The summer bosses come at waves 10 to 50 (the giant in mail, the bandit
// chief, the hunter, the knight in black plate, the warlock), the winter ones at 60 to 100 (the
// necromancer, the minotaur, the walking tree and, last, the stone golem).
const std::vector<StoryDef>& Stories() {
    // Made on the first call and kept until the program ends, so references into it stay valid.
    // The view reaches 7.5 units to either side, so an x near 7 stands at the edge of the picture.
    // Where props overlap, their place in the list counts, as BuildPicture gives later ones a
    // nearer depth.
    static const std::vector<StoryDef> stories = {
        {"I. The Giant at the Gate",
         "music/cutscene1",
         {
             {"The giant in mail falls at the gate, and his great sword with him. The first warlord is beaten.",
              false, Light::Day, false,
              {House("wall/3/damage1", 1.6f), Fig("boss/warrior/death/4", -2.4f),
               Fig("story/banner/torn", -5.6f), Fig("hero/idle", 2.9f, true), Fig("infantry/2/idle", 4.0f, true),
               Fig("infantry/1/idle", 5.0f, true), Fig("archer/1/idle", 6.1f, true), House("tower/2", -6.6f)}},
             {"That night the village lights its fires. The emperor thanks every soldier by name.",
              false, Light::Dusk, false,
              {House("building/throne", 0), Fig("emperor/idle", 0), Lit("story/campfire", -3.3f),
               Lit("story/campfire", 3.4f), Fig("infantry/2/idle", -4.5f), Fig("infantry/1/idle", -2.0f),
               Fig("infantry/2/idle", 2.1f, true), Fig("archer/1/idle", 4.7f, true), Fig("villager/1/idle", -5.9f),
               Fig("villager/0/idle", 6.0f, true), House("house/2", -6.9f)}},
             {"But the scouts come back from the hills: a bandit chief is gathering the raiders who fled.",
              false, Light::Night, false,
              {InSky("story/moon", 4.6f, 5.7f), Far("story/fire/far", 1.5f, 2.7f), Far("story/fire/far", 3.2f, 3.05f),
               Far("story/fire/far", 4.1f, 2.8f), Far("story/fire/far", 6.0f, 2.95f), House("tower/2", -5.2f),
               Fig("archer/1/idle", -2.2f), Fig("hero/idle", -3.3f), Fig("story/banner/raider", 2.6f)}},
             {"Raise the walls, train more soldiers. The raiders will be back, and there will be more of them.",
              false, Light::Day, false,
              {House("house/2", -5.8f), Fig("build/scaffold", -1.9f), Fig("villager/0/repair", -3.3f),
               Fig("villager/2/repair", -0.5f, true), House("barracks/2", 4.6f), Fig("infantry/3/idle", 1.8f),
               Fig("infantry/2/idle", 2.8f, true)}},
         }},
        {"II. A Light on the Mountain",
         "music/cutscene2",
         {
             {"The hunter's long bow breaks. His arrows will never cross our walls again.", false, Light::Day, false,
              {House("wall/3/intact", 1.8f), {"boss/archer/death/4", -2.3f, RANGED_BOSS_LIFT}, Fig("story/bow", 0.0f),
               Fig("archer/2/idle", 3.3f, true), Fig("archer/2/idle", 4.4f, true), Fig("archer/1/idle", 5.4f, true),
               House("tower/3", -6.2f)}},
             {"Three warlords have fallen. Yet far away, on the black mountain, a violet light burns every night.",
              false, Light::Night, false,
              {InSky("story/moon", -5.2f, 6.0f), Far("story/darktower", 3.8f, 2.5f), House("tower/4", -5.6f),
               Fig("infantry/3/idle", -2.6f), Fig("infantry/3/idle", -1.4f), Fig("hero/idle", -0.3f)}},
             {"Travellers speak of a knight in black plate, and of a warlock who calls the raiders to him.",
              false, Light::Dusk, false,
              {Lit("story/campfire", -0.2f), Fig("villager/0/idle", -1.6f), Fig("villager/1/idle", -2.7f),
               Fig("healer/idle", 1.2f, true), Fig("infantry/2/idle", 2.3f, true),
               Vision("boss/deathknight/walk/0", -3.6f, 2.6f), Vision("boss/warlock/walk/0", 3.4f, 2.9f, true),
               House("house/1", 6.2f)}},
             {"The emperor orders stone for the walls and arrows for every tower. The worst is still to come.",
              false, Light::Day, false,
              {House("building/throne", -3.8f), Fig("emperor/idle", -3.8f), Fig("build/scaffold", 2.2f),
               Fig("villager/0/repair", 0.8f), Fig("villager/2/repair", 3.6f, true), House("stonemine/2", 6.0f),
               Fig("infantry/3/idle", -1.3f, true)}},
         }},
        {"III. The Long Winter",
         "music/cutscene3",
         {
             {"Six warlords have fallen, and with the last of them the first snow comes down from the mountains.",
              true, Light::Grey, true,
              {House("house/2", -4.6f), House("house/3", 4.9f), House("mill/2", 0.8f), {"mill/sails/spin", 0.8f, MILL2_HUB, false, BUILDING}, Fig("villager/1/idle", -2.2f),
               Fig("villager/2/idle", -1.4f), Fig("infantry/3/idle", 2.7f, true)}},
             {"In the frozen north a necromancer wakes the raiders who fell at our walls. His drums beat in the snow.",
              true, Light::Night, true,
              {Lit("story/graves", -0.6f), Lit("boss/necromancer/walk/0", 3.0f), Vision("enemy/0/walk/0", -2.4f, 0.15f),
               Vision("enemy/3/walk/0", -4.2f, 0.1f), Vision("enemy/1/walk/0", 0.9f, 0.1f, true),
               InSky("story/moon", -5.6f, 6.2f)}},
             {"The villagers bring in the last harvest and stack wood for the long nights.", true, Light::Dusk, true,
              {House("woodcutter/2", -4.8f), Fig("story/logs", -2.0f), Fig("villager/0/walk", -0.4f, true),
               Lit("story/campfire", 2.4f), Fig("villager/1/idle", 3.4f, true), Fig("villager/2/idle", 1.4f),
               House("house/1", 6.0f)}},
             {"Horned beasts and walking trees are seen in the white woods. Hold the village through the winter.",
              true, Light::Grey, true,
              {House("wall/4/intact", 1.6f), Fig("hero/idle", -0.4f), Fig("infantry/4/idle", -1.6f),
               Fig("archer/2/idle", -2.8f), House("tower/4", -5.4f), Vision("boss/minotaur/walk/0", 3.9f, 1.0f, true),
               Vision("boss/tree/walk/0", 5.7f, 1.4f, true)}},
         }},
        {"IV. Spring",
         "music/cutscene4",
         {
             {"The stone golem cracks and falls, and its shards sink into the snow. The hundredth wave is held.",
              true, Light::Grey, false,
              {Fig("boss/golem/death/4", 0.6f), Fig("story/shards", -1.6f), Fig("story/shards", 2.9f),
               Fig("hero/idle", -3.2f), Fig("infantry/4/idle", -4.4f), Fig("infantry/4/idle", -5.5f),
               House("wall/5/damage2", 5.9f)}},
             {"No drum sounds from the hills. For the first time in a hundred waves, the gates stand open.",
              true, Light::Dawn, false,
              {House("wall/5/intact", -2.6f), House("tower/5", -5.6f), Fig("hero/walk", 0.6f),
               Fig("infantry/4/idle", -0.9f), InSky("story/sun", 5.2f, 5.2f)}},
             {"The emperor names the village the shield of the kingdom. The feast lasts a whole week.", false,
              Light::Dusk, false,
              {House("story/bunting", 0), House("building/throne", 0.2f), Fig("emperor/idle", 0.2f),
               Fig("story/table", -3.0f), Fig("story/table", 3.4f), Fig("villager/0/idle", -4.3f),
               Fig("villager/1/idle", -2.0f, true), Fig("infantry/2/idle", 2.2f), Fig("archer/1/idle", 4.6f, true),
               Fig("healer/idle", 5.7f, true), Fig("villager/2/idle", -5.6f)}},
             {"Spring comes. Children play by the old walls, and the songs will name the village for a hundred years.",
              false, Light::Day, false,
              {House("wall/2/fallen", -4.2f), Fig("story/flowers", -5.6f), Fig("story/flowers", -2.6f),
               Fig("story/flowers", 1.8f), Fig("villager/2/walk", -1.4f), Fig("villager/2/idle", 0.2f, true),
               House("mill/3", 4.6f), {"mill/sails/spin", 4.6f, MILL3_HUB, false, BUILDING},
               Lit("story/sword", -6.0f), Fig("villager/1/idle", 2.9f, true), InSky("story/sun", -5.4f, 5.6f)}},
         }},
    };
    return stories;
}

// A villager of a picture mends nothing: the hammer strokes of its animation fall on no wall.
class PictureFigure final : public engine::Behaviour {
public:
    void Repair() {}
    ENGINE_CALLS()
};

// Ties the name "Repair" to the empty method above, so that a call by that name finds a receiver
// and does nothing.
const engine::CallTable& PictureFigure::Calls() {
    static const auto table = engine::MakeCalls<PictureFigure>({{"Repair", &PictureFigure::Repair}});
    return table;
}

// The opacity comes from the last argument and not from the tint, so a caller that leaves it out
// gets a fully opaque sprite.
void SetTint(engine::SpriteRenderer& sr, Color tint, float alpha = 1) {
    sr.color = {tint.r, tint.g, tint.b, alpha};
}

// A renderer showing `art`: a picture, or an animation of that name played in a loop.
engine::SpriteRenderer* AddArt(GameObject& o, const char* art, int order) {
    // Still sprites are tried first, so a name that exists both as a sprite and as a clip shows
    // the still picture.
    if (const engine::SpriteFrame* f = Assets().art.FindSprite(art)) {
        auto& sr = o.Add<engine::SpriteRenderer>();
        sr.sprite = f;
        sr.order = order;
        return &sr;
    }
    if (Assets().clips.Find(art)) {
        // Added before the animation, so that a receiver for its calls is in place. It goes on
        // each animated prop and not just on villagers, as the art name does not tell which clips
        // make calls.
        o.Add<PictureFigure>();
        AddLoopingAnimation(o, art, order);
        // The renderer is looked up on the object once the animation is set up, so that the caller
        // can tint and flip it just like a still picture's.
        return o.TryGet<engine::SpriteRenderer>();
    }
    Sprite(art);  // logs the missing picture once
    return nullptr;
}

// The season's landscape across the view: sky, mountains, hills, trees and ground, each tiled
// and each started at its own place per panel, so that no two pictures share one valley.
void BuildLandscape(Scene& scene, GameObject& root, bool winter, const Tints& tints, int variant) {
    const std::string season = winter ? "world/winter/" : "world/summer/";
    // From -8 to 8: half a unit past the view on each side, so that no gap shows at the edges.
    const float left = -VIEW_W / 2 - 0.5f, right = VIEW_W / 2 + 0.5f;
    if (const engine::SpriteFrame* sky = Sprite(season + "sky")) {
        const float w = float(sky->w) / PPU;
        for (int i = 0; left + float(i) * w < right; ++i) {
            auto& t = scene.CreateObject("Sky", &root);
            t.SetLocalPosition({left + float(i) * w, CAMERA_HEIGHT + VIEW_H / 2 + 0.1f, 0});
            // The sky hangs from 0.1 above the top of the view (y 6.54) and is stretched to about
            // 7.64 units, so it ends near y -1.1. Only the height is scaled; the width is filled
            // by repeating the tile.
            t.SetLocalScale({1, (VIEW_H - GROUND_ABOVE_BOTTOM + 1.2f) * PPU / float(sky->h)});  // down behind the ground
            auto& sr = t.Add<engine::SpriteRenderer>();
            sr.sprite = sky;
            sr.order = ORDER_SKY;
            SetTint(sr, tints.sky);
        }
    }
    struct Layer {
        const char* name;
        float y;
        int order;
        float shift;  // of the tiles' start per variant, in units
    };
    // Listed from far to near, with each layer's foot lower than the one behind it. The shifts
    // differ, so from panel to panel the layers also move against each other and do not slide as
    // one block.
    const Layer layers[] = {{"mountains", 1.6f, ORDER_MOUNTAINS, 3.7f},
                            {"hills", 0.9f, ORDER_HILLS, 5.3f},
                            {"trees", 0.25f, ORDER_TREES, 2.9f},
                            {"ground", 0, ORDER_GROUND, 1.3f}};
    for (const Layer& l : layers) {
        const engine::SpriteFrame* tile = Sprite(season + l.name);
        // A layer whose art is missing is left out, and the rest of the landscape is still built.
        if (!tile) continue;
        const float w = float(tile->w) / PPU;
        // The remainder keeps the start less than one tile to the left of the edge, so the first
        // tile still covers it. For variant 5 the ground shifts by 6.5; with a tile 4 units wide
        // that leaves 2.5, and the row starts at -10.5 instead of -8.
        const float start = left - std::fmod(float(variant) * l.shift, w);
        for (float x = start; x < right; x += w) {
            auto& t = scene.CreateObject(l.name, &root);
            t.SetLocalPosition({x, l.y, 0});
            auto& sr = t.Add<engine::SpriteRenderer>();
            sr.sprite = tile;
            sr.order = l.order;
            SetTint(sr, tints.land);
        }
    }
}

// At 30 flakes a second, each living 6 to 9 seconds, some 180 to 270 are in the air once the
// snowfall has settled. The emitter is wider than the view, so that the sides do not look bare.
void AddSnow(Scene& scene, GameObject& root, int variant) {
    auto& o = scene.CreateObject("Snow", &root);
    o.SetLocalPosition({0, CAMERA_HEIGHT + VIEW_H / 2 - 1.8f, 0});
    auto& snow = o.Add<engine::ParticleSystem>();
    snow.emissionRate = 30;
    snow.emitArea = {VIEW_W / 2 + 1, 2.2f};
    snow.direction = 265;
    snow.spread = 30;
    snow.speedMin = 0.5f;
    snow.speedMax = 1.0f;
    snow.lifetimeMin = 6;
    snow.lifetimeMax = 9;
    snow.startSizeMin = snow.startSizeMax = 1;
    // Panels alternate between flake pictures 1 and 2, and the seed below differs per panel too,
    // so neighbouring panels do not repeat the same snowfall.
    snow.sprite = Sprite("fx/snow/flake/" + std::to_string(variant % 2 + 1));
    snow.startColor = {1, 1, 1, 0.95f};
    snow.endColor = {1, 1, 1, 0.6f};
    snow.order = ORDER_FX;
    snow.seed = unsigned(17 + variant);
}

GameObject& BuildPicture(Scene& scene, const PanelDef& def, int storyIndex, int panelIndex) {
    // This object lives until the function returns. It has to be made before the landscape and the
    // props look up their art, and it must stay a named variable: a temporary would be gone by the
    // next line.
    const WinterSprites dressed(def.winter);
    auto& root = scene.CreateObject("Panel" + std::to_string(panelIndex + 1));
    const Tints tints = TintsOf(def.light);
    // Gives each panel of the four chapters its own number from 0 to 15; the third panel of the
    // second chapter, for example, gets 1 * 4 + 2 = 6.
    BuildLandscape(scene, root, def.winter, tints, storyIndex * 4 + panelIndex);
    int n = 0;
    for (const Prop& p : def.props) {
        auto& o = scene.CreateObject(std::string("Prop ") + p.art, &root);
        // Each prop lies 0.01 nearer to the camera, which stands at z -10, than the one before it,
        // so props with the same draw order still have distinct depths.
        o.SetLocalPosition({p.x, p.y, -0.01f * float(++n)});
        int order = ORDER_UNIT;
        Color tint = tints.figure;
        float alpha = 1;
        // Only figures and buildings take the panel's light. Fires, the moon and distant lights
        // keep their full colours, or a night panel would dim the very things that shine in it.
        // Visions are violet and less than half opaque, and lie behind glowing things and figures.
        switch (p.kind) {
            case FIGURE: break;
            case BUILDING: order = ORDER_BUILDING; tint = tints.land; break;
            case GLOW: order = ORDER_UNIT - 1; tint = {1, 1, 1, 1}; break;
            case VISION: order = ORDER_UNIT - 2; tint = {0.62f, 0.5f, 0.95f, 1}; alpha = 0.45f; break;
            case SKY_THING: order = ORDER_SKY + 1; tint = {1, 1, 1, 1}; break;
            case FAR_THING: order = ORDER_HILLS + 1; tint = {1, 1, 1, 1}; break;
        }
        // Without art there is no renderer to set up; the prop stays as an empty object and the
        // picture is built without it.
        if (engine::SpriteRenderer* sr = AddArt(o, p.art, order)) {
            sr->flipX = p.facingLeft;
            SetTint(*sr, tint, alpha);
        }
    }
    if (def.snow) AddSnow(scene, root, panelIndex);
    return root;
}

// How long a panel holds: long enough to read its caption twice at an easy pace.
double HoldSeconds(const char* caption) {
    const double chars = double(std::char_traits<char>::length(caption));
    // Three seconds plus a twentieth of a second per character, kept between 6 and 9.5. A caption
    // of 100 characters holds for 8 seconds, one of 60 or fewer for 6, and one of 130 or more for
    // 9.5.
    return std::clamp(3.0 + chars * 0.05, 6.0, 9.5);
}

// A null parent makes a text that belongs to no panel and so stays while the pictures change.
// Alignment, outline and wrapping are left to the caller through the returned reference.
engine::ScreenText& AddText(Scene& scene, GameObject* parent, const char* name, Anchor anchor, Vec2 offset,
                            float size, Color color, const std::string& text, int order) {
    auto& t = scene.CreateObject(name, parent).Add<engine::ScreenText>();
    t.anchor = anchor;
    t.offset = offset;
    t.size = size;
    t.color = color;
    t.text = text;
    t.order = order;
    return t;
}

// Offsets count from the bottom right corner, so negative values move a button into the screen.
engine::Button& AddButton(Scene& scene, const char* name, Vec2 offset, Vec2 size, const char* label, int focus) {
    auto& b = scene.CreateObject(name).Add<engine::Button>();
    b.anchor = Anchor::BottomRight;
    b.offset = offset;
    b.size = size;
    b.label = label;
    b.labelSize = 22;
    b.focusOrder = focus;
    b.order = ORDER_BUTTON;
    return b;
}

void BuildLoadingScreen(Scene& scene, CutsceneManager& story, bool winter) {
    GameObject& root = scene.CreateObject("LoadingScreen");
    auto& cover = root.Add<engine::Panel>();
    cover.anchor = Anchor::Center;
    // Twice the reference size, so that the cover still reaches the edges when the window's shape
    // differs from the reference.
    cover.size = {engine::UiCanvas::REFERENCE_WIDTH * 2, engine::UiCanvas::REFERENCE_HEIGHT * 2};
    cover.color = {0.05f, 0.04f, 0.09f, 1};
    cover.order = ORDER_LOADING;
    auto& crown = scene.CreateObject("Crown", &root).Add<engine::Panel>();
    crown.anchor = Anchor::Center;
    crown.offset = {0, -70};
    crown.sprite = Sprite("hud/crown");
    // Four times the sprite's pixel size. If the art is missing the size is zero, so that no blank
    // square shows in the crown's place.
    crown.size = crown.sprite ? Vec2{float(crown.sprite->w) * 4, float(crown.sprite->h) * 4} : Vec2{0, 0};
    crown.color = {1, 1, 1, 1};
    crown.order = ORDER_LOADING + 1;
    auto& title = AddText(scene, &root, "Title", Anchor::Center, {0, 10}, 40, GOLD, "Loading...", ORDER_LOADING + 1);
    title.align = engine::TextAlign::Center;
    title.bold = true;
    title.outline = RIM;
    auto& line = AddText(scene, &root, "Line", Anchor::Center, {0, 62}, 20, SOFT,
                         winter ? "The village in winter" : "The village", ORDER_LOADING + 1);
    line.align = engine::TextAlign::Center;
    story.loadingScreen = &root;
    // Hidden only after the story has its address, as the story is what can bring it up later.
    root.SetActive(false);
}

// The note the level leaves behind (how far the kingdom came) is read once; the story keeps a copy
// of its own, which goes with it, so the state report can still tell the wave.
void KeepWaveReached(Scene& scene) {
    int wave = 0;
    bool found = false;
    for (WaveReachedNote* note : scene.FindObjectsOfType<WaveReachedNote>()) {
        // The value is read before the note's object is removed. Should there be several notes,
        // the last one found wins.
        wave = note->waveId;
        found = true;
        scene.Remove(note->Object());
    }
    // The flag tells a note that says wave 0 from no note at all; in the second case none is made.
    // Creating the copy after the loop keeps it from being removed along with the old ones.
    if (found) scene.CreateObject("WaveReached").Add<WaveReachedNote>().waveId = wave;
}

}  // namespace

void BuildCutscene(Scene& scene, int number) {
    KeepWaveReached(scene);
    // Chapters count from 1 and the table from 0. A number outside 1 to 4 gives the first chapter,
    // so the index below is always in range.
    const int index = number >= 1 && number <= 4 ? number - 1 : 0;
    const StoryDef& def = Stories()[size_t(index)];

    auto& cam = scene.CreateObject("Main Camera");
    cam.SetPosition(engine::Vec3{0, CAMERA_HEIGHT, -10});
    cam.Add<engine::Camera>().background = {0.16f, 0.11f, 0.1f, 1};
    cam.Add<CameraAspect>();

    auto& o = scene.CreateObject("Cutscene");
    auto& story = o.Add<CutsceneManager>();
    // Taken from the index and not from the argument, so that the number matches the chapter
    // shown: a call with 7 plays chapter 1 and reports 1.
    story.cutsceneNum = index + 1;
    story.music = Sound(def.music);
    story.sounds = {Sound("spear_throw")};
    for (size_t i = 0; i < def.panels.size(); ++i) {
        const PanelDef& p = def.panels[i];
        // The pictures are all built up front in the same place, and none is switched off here, so
        // it is up to the manager which one is seen. Each entry joins a picture with its caption
        // and holding time.
        story.panels.push_back({&BuildPicture(scene, p, index, int(i)), p.caption, HoldSeconds(p.caption)});
    }

    // The words at the window's own resolution: the chapter above, the caption on its plate below.
    auto& title = AddText(scene, nullptr, "Title", Anchor::Top, {0, 22}, 30, GOLD, def.title, ORDER_PLATE);
    title.align = engine::TextAlign::Center;
    title.bold = true;
    title.outline = RIM;
    // Page count and caption start empty. The manager gets their addresses so that it can fill
    // them in as the panels change.
    story.pageCount = &AddText(scene, nullptr, "Page", Anchor::TopRight, {-28, 26}, 18, SOFT, "", ORDER_PLATE);
    story.pageCount->align = engine::TextAlign::Right;
    story.pageCount->outline = RIM;
    auto& caption = AddText(scene, nullptr, "Caption", Anchor::BottomLeft, {40, -24}, 22, PALE, "", ORDER_PLATE);
    caption.maxWidth = 820;
    caption.background = {0.06f, 0.05f, 0.1f, 0.82f};
    caption.backgroundSprite = Sprite("hud/panel");
    caption.backgroundSlice = 8;
    caption.padding = {20, 12};
    caption.outline = RIM;
    story.caption = &caption;
    if (index == 3) {
        // Hung under the last picture, so that the words come and go with it. This has to follow
        // the loop above, which fills the panel list.
        auto& end = AddText(scene, story.panels.back().picture, "TheEnd", Anchor::Center, {0, -150}, 56,
                            GOLD, "The End", ORDER_PLATE);
        end.align = engine::TextAlign::Center;
        end.bold = true;
        end.outline = RIM;
    }

    auto& fade = scene.CreateObject("Fade").Add<engine::Panel>();
    fade.anchor = Anchor::Center;
    fade.size = {engine::UiCanvas::REFERENCE_WIDTH * 2, engine::UiCanvas::REFERENCE_HEIGHT * 2};
    // Starts fully transparent, so the first picture is visible until the manager raises the
    // alpha.
    fade.color = {0.02f, 0.02f, 0.05f, 0};
    fade.order = ORDER_FADE;
    story.fade = &fade;

    // The three buttons form one block: Skip and Menu are 162 wide with 6 between them, which adds
    // up to the 330 of Next above them. Focus goes in the order Next, Skip, Menu.
    auto& next = AddButton(scene, "Next", {-28, -92}, {330, 56}, "Next  (Enter)", 0);
    next.onClick = [&story] { story.NextPanel(); };
    story.nextButton = &next;
    auto& skip = AddButton(scene, "Skip", {-196, -28}, {162, 50}, "Skip  (Esc)", 1);
    // Next moves on by one panel, while this leaves the remaining panels out and goes straight to
    // loading the game.
    skip.onClick = [&story] { story.LoadGame(); };
    story.skipButton = &skip;
    auto& menu = AddButton(scene, "MainMenu", {-28, -28}, {162, 50}, "Menu  (M)", 2);
    menu.onClick = [&story] { story.GoToMainMenu(); };
    story.menuButton = &menu;

    // The third chapter is the one that brings the winter, so only its loading screen speaks of
    // the village in winter.
    BuildLoadingScreen(scene, story, story.cutsceneNum == 3);
}

}  // namespace game
