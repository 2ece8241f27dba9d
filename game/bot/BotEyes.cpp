/*
 * Turns the running scene into a BotView, the plain snapshot BotPlan::Decide works from. A look
 * first makes sure the EyeCache holds handles to the level's controller and wheel, then reads
 * through them. With no controller in the scene, just the menu report is copied. Inside a level
 * the head-up display, the panels and the hero are read on every look, while buildings, the sign,
 * enemies, coins and units are added on a full one. Whatever is not read keeps the BotView's
 * default.
 */
#include "game/bot/BotEyes.hpp"

#include "game/allies/ArcherController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/buildings/ArmoryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/BlacksmithController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/frontend/EncyclopediaController.hpp"
#include "game/frontend/MenuReport.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/hero/CoinController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveSchedule.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "game/wheel/WheelController.hpp"

namespace game::bot {

namespace {
// A null object counts as hidden, so optional panels need no check at the call.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

// Adds one entry under `id`, the key by which BotPlan finds it and matches it to its build order.
// A null building adds nothing. Health is filled for walls alone: the wall's own `health` is the
// full amount, its `objHealth` carries what is left.
void See(BotView& v, const Building* b, const std::string& id) {
    if (!b) return;
    SeenBuilding s;
    s.id = id;
    s.level = b->level;
    s.maxed = b->maxed;
    s.upgrading = b->upgrading;
    s.x = b->Object().Position().x;
    if (const auto* wall = dynamic_cast<const WallController*>(b); wall && wall->objHealth) {
        s.health = wall->objHealth->health;
        s.fullHealth = wall->health;
    }
    v.buildings.push_back(std::move(s));
}

// Each key is tested for presence and type before it is read, so a partial report leaves the other
// fields at their defaults.
void SeeMenu(BotView& v, engine::Scene& scene) {
    const nlohmann::json menu = MenuReport(scene);
    if (menu.is_null()) return;
    if (menu.contains("panel") && menu["panel"].is_string()) v.menuPanel = menu["panel"].get<std::string>();
    if (menu.contains("focus") && menu["focus"].is_string()) v.menuFocus = menu["focus"].get<std::string>();
    if (menu.contains("slots") && menu["slots"].is_array())
        for (const auto& slot : menu["slots"]) {
            // Slots count from 1 and the array from 0: slot 3 lands at index 2. An entry without a
            // number reads as 0 and is dropped by the range check.
            const int n = slot.value("slot", 0);
            if (n >= 1 && n <= 3) v.slotLooks[size_t(n - 1)] = slot.value("look", "");
        }
}
}  // namespace

// Starts from an empty cache, so every call searches the scene again; callers that look each frame
// should keep an EyeCache.
BotView LookAt(engine::Engine& engine, bool full) {
    EyeCache cache;
    return LookAt(engine, full, cache);
}

BotView LookAt(engine::Engine& engine, bool full, EyeCache& cache) {
    BotView v;
    if (!engine.HasScene()) return v;
    engine::Scene& scene = engine.CurrentScene();
    v.scene = scene.Name();
    // Searching is costly, so it happens on a change of scene, or on a full look while no
    // controller is held. A light look in a known scene without one does not search again.
    if (cache.scene != &scene || (full && !cache.level.Get())) {
        cache.scene = &scene;
        GAMEController* found = scene.FindObjectOfType<GAMEController>();
        cache.level = found ? found->Object().HandleOf(*found) : engine::Handle<GAMEController>{};
        // The wheel's panel is hidden until it is shown: looked for among the hidden too.
        WheelController* wheel = found && found->wheel ? found->wheel->GetInChildren<WheelController>(true) : nullptr;
        if (!wheel && found)
            for (WheelController* w : scene.FindObjectsOfType<WheelController>()) wheel = w;
        cache.wheel = wheel ? wheel->Object().HandleOf(*wheel) : engine::Handle<WheelController>{};
    }
    GAMEController* gc = cache.level.Get();
    // `inLevel` stays unset here, which sends Decide to its menu branch.
    if (!gc) {
        SeeMenu(v, scene);
        return v;
    }
    v.inLevel = true;
    // The head-up display.
    v.gold = int(gc->coins);
    v.life = int(gc->health);
    v.income = gc->moreCoinsNextWave;
    v.spears = gc->spears;
    v.betweenWaves = gc->betweenWaves;
    if (const WaveController* waves = gc->waveC) {
        v.wave = waves->waveId;
        if (waves->waveT && waves->waveT->Counting()) v.countdown = float(waves->waveT->timeL);
        // The current wave's id, without adding 1, asks for the counts of the next wave. From
        // LAST_WAVE on there is none to ask for.
        if (waves->waveId < LAST_WAVE) {
            const auto next = waves->CountsOfWave(waves->waveId);
            v.nextLeft = next[0];
            v.nextRight = next[1];
        }
    }
    // The power buttons light when a power may be cast.
    v.powerReady = {gc->arrowRainUnlocked > 0 && v.wave >= gc->arrowRainActiveWave,
                    gc->vikingsUnlocked > 0 && v.wave >= gc->vikingActiveWave && gc->vikingsCount <= 1,
                    gc->eaglesUnlocked > 0 && v.wave >= gc->eaglesActiveWave};
    v.freeVillagers = int(gc->villagers.size());
    // Villagers on their way to train count already, so TrainUnits does not overfill the archery:
    // 4 archers and 1 on the way read as 5, which meets a cap of 5.
    v.archers = gc->CountArchersOnly() + gc->villagerGoToTrainArcher;
    v.ballistas = gc->balistasCnt;
    v.archersCap = gc->archery ? gc->archery->maxArchers : 0;

    // The panels over the level.
    const auto* tutorial = gc->turorialC ? gc->turorialC->TryGet<TutorialsController>() : nullptr;
    // A page number of 0 or more means a page is open. Without the component, the object's own
    // visibility decides.
    v.tutorialShown = tutorial ? tutorial->PageShown() >= 0 : Shown(gc->turorialC);
    const auto* book = gc->encyclopedia ? gc->encyclopedia->TryGet<EncyclopediaController>() : nullptr;
    v.bookShown = book ? book->PageShown() >= 0 : Shown(gc->encyclopedia);
    v.pauseShown = Shown(gc->pauseGame);
    if (const WheelController* wheel = cache.wheel.Get()) {
        v.wheelShown = wheel->Shown();
        // Told apart from `wheelShown` so that the plan presses Spin once the wheel rests and
        // holds still while it turns.
        v.wheelWaiting = v.wheelShown && !wheel->spinning;
    }
    const PlayerControl* hero = gc->player;
    if (hero) {
        v.heroX = hero->Object().Position().x;
        v.facingRight = hero->facingRight;
        v.heroLocked = hero->paused;
    }
    if (!full) return v;

    // The village, left to right as the player walks it.
    for (size_t i = 0; i < gc->walls.size(); ++i) See(v, gc->walls[i], "wall" + std::to_string(i));
    // Walls and towers are numbered from 0 but houses from 1, as BuildOrder spells them:
    // `houses[0]` is "house1". A null entry still uses up its number, so the ids after it do not
    // shift.
    for (size_t i = 0; i < gc->towers.size(); ++i) See(v, gc->towers[i], "tower" + std::to_string(i));
    for (size_t i = 0; i < gc->houses.size(); ++i) See(v, gc->houses[i], "house" + std::to_string(i + 1));
    See(v, gc->barracks, "barracks");
    See(v, gc->archery, "archery");
    See(v, gc->catapultFact, "ballistaFactory");
    See(v, gc->healerHouse, "healerTent");
    See(v, gc->mill, "mill");
    See(v, gc->woodcutter, "woodcutter");
    See(v, gc->stoneMine, "stoneMine");
    See(v, gc->blacksmith, "blacksmith");
    See(v, gc->armory, "armory");
    See(v, gc->arena, "arena");
    // The sign over the building the hero stands at.
    if (hero)
        if (const Building* at = hero->AtBuilding()) {
            // The building is recognised by its x, read from the same position as in See, so exact
            // equality works. With no match `signAt` stays as it was and ReadSign stores no price.
            for (const SeenBuilding& b : v.buildings)
                if (b.x == at->Object().Position().x) v.signAt = b.id;
            if (at->bSign) {
                v.signTitle = at->bSign->Title();
                v.signLine2 = at->bSign->Title2();
            }
        }

    for (const EnemyController* e : scene.FindObjectsOfType<EnemyController>()) {
        const auto* boss = dynamic_cast<const BossController*>(e);
        // A boss at 0 health with lives left is still listed, so the plan goes on treating it as a
        // target; others at 0 are dropped.
        if (e->health <= 0 && !(boss && boss->Lives() > 0)) continue;
        v.enemies.push_back({e->Object().Position().x, e->health, boss != nullptr});
    }
    for (const CoinController* c : scene.FindObjectsOfType<CoinController>())
        if (!c->gained) v.coins.push_back(c->Object().Position().x);
    // Action 1 sets one flag and 2 or more the other; at 0 neither is set, which Defence counts as
    // roaming.
    for (const Soldier* s : gc->infantries)
        v.units.push_back({false, s->level, s->Object().Position().x, s->action >= 2, s->action == 1});
    // Archers above level 2 are left out of `units`, so Defence and UpgradeUnits do not reckon
    // with them.
    for (const Soldier* s : gc->archers)
        if (s->level <= 2) v.units.push_back({true, s->level, s->Object().Position().x, s->action >= 2, s->action == 1});
    return v;
}

}  // namespace game::bot
