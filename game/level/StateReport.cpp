/*
 * Gathers the state of the running game into one JSON object and writes it to a file as text.
 * BuildStateReport looks up the level controller in the current scene and hands it, or the scene,
 * to helpers that each turn one group of objects into a JSON value. How much is reported depends
 * on what exists: without a scene only the scene name and the clock, on a page without a level
 * controller a few page details, in a level the full set. Readers therefore have to expect missing
 * keys as well as null values. WriteStateReport runs the build and saves the result.
 */
#include "game/level/StateReport.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Files.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/bonus/BonusReport.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/Gun.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/frontend/CutsceneManager.hpp"
#include "game/frontend/EncyclopediaController.hpp"
#include "game/frontend/MenuReport.hpp"
#include "game/frontend/SettingsReport.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/powers/PowersReport.hpp"
#include "game/save/SaveReport.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "game/world/weather/LevelSeason.hpp"

namespace game {

namespace {
// The index is the slot in the walls array, counted from 0. An empty slot is skipped without
// renumbering the rest, so with slot 1 empty the entries read 0, 2, 3.
nlohmann::json Walls(const GAMEController& gc) {
    // Started as an explicit array because a default json value is null: a level without walls
    // then gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < gc.walls.size(); ++i) {
        const WallController* w = gc.walls[i];
        if (!w) continue;
        nlohmann::json b = {{"kind", "wall"},       {"index", i},
                            {"level", w->level},    {"upgrading", w->upgrading},
                            {"maxed", w->maxed},    {"x", w->Object().Position().x},
                            {"fullHealth", w->health}};
        // Current health and damage stage live in a separate health object, while fullHealth above
        // comes from the wall itself. A wall without that object has neither of these two keys.
        if (w->objHealth) {
            b["health"] = w->objHealth->health;
            b["damageStage"] = w->objHealth->wallDamageLevel;
        }
        list.push_back(std::move(b));
    }
    return list;
}
// The fields shared by all the buildings listed through here. The pointer is used without a test,
// so callers check it first. Buildings that exist once pass index 0.
nlohmann::json Level(const char* kind, const Building* b, int index) {
    return {{"kind", kind},          {"index", index},         {"level", b->level},
            {"upgrading", b->upgrading}, {"maxed", b->maxed}, {"x", b->Object().Position().x}};
}

nlohmann::json Buildings(const GAMEController& gc) {
    nlohmann::json list = Walls(gc);
    // Houses are numbered from 1, unlike the walls: houses[0] is reported as index 1. An empty
    // slot leaves a gap in the numbers.
    for (size_t i = 0; i < gc.houses.size(); ++i)
        if (gc.houses[i]) list.push_back(Level("house", gc.houses[i], int(i) + 1));
    if (gc.barracks) list.push_back(Level("barracks", gc.barracks, 0));
    if (gc.archery) list.push_back(Level("archery", gc.archery, 0));
    if (gc.catapultFact) list.push_back(Level("balistaFactory", gc.catapultFact, 0));
    if (gc.healerHouse) list.push_back(Level("healerTent", gc.healerHouse, 0));
    // The income buildings with what their level gives.
    if (gc.mill) {
        nlohmann::json b = Level("mill", gc.mill, 0);
        b["hpBonus"] = gc.mill->bonusHP;
        // A mill without a fan object reports false here, the same as one whose fan is hidden.
        b["sailsShown"] = gc.mill->fan && gc.mill->fan->ActiveSelf();
        list.push_back(std::move(b));
    }
    if (gc.woodcutter) {
        nlohmann::json b = Level("woodcutter", gc.woodcutter, 0);
        // At level 0 the income is reported as 0 whatever the field holds, so an unbuilt
        // woodcutter doesn't look as if it paid.
        b["goldEarn"] = gc.woodcutter->level > 0 ? gc.woodcutter->goldEarn : 0;
        b["spearGain"] = gc.woodcutter->spearGain;
        list.push_back(std::move(b));
    }
    if (gc.stoneMine) {
        nlohmann::json b = Level("stoneMine", gc.stoneMine, 0);
        b["goldEarn"] = gc.stoneMine->level > 0 ? gc.stoneMine->goldEarn : 0;
        // SPEAR_GAIN is a constant of the class and doesn't change with the level, so the level
        // test is what makes an unbuilt mine report 0.
        b["spearGain"] = gc.stoneMine->level > 0 ? StoneMineController::SPEAR_GAIN : 0;
        list.push_back(std::move(b));
    }
    return list;
}

// Names and counts are paired by position, so KILL_SOURCE_NAMES must keep the order of KillSource.
// Sources without kills are written too: 3 kills by the hero and 2 by towers give hero 3, towers
// 2, 0 for the others and total 5.
nlohmann::json Kills(const KillCounts& kills) {
    nlohmann::json k = nlohmann::json::object();
    for (size_t i = 0; i < size_t(KillSource::Count); ++i) k[KILL_SOURCE_NAMES[i]] = kills.bySource[i];
    k["total"] = kills.Total();
    return k;
}

// Each tower: its level and range, and whether it is shooting: built, not under construction and
// with an enemy in range.
nlohmann::json Towers(const GAMEController& gc) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < gc.towers.size(); ++i) {
        const ArcherTowerController* t = gc.towers[i];
        if (!t) continue;
        // A tower without a gun counts as having nobody in range. This is only one part of the
        // shooting flag, which is worked out here and not read from the tower: a level 2 tower
        // under upgrade with an enemy in range still reports false.
        const bool inRange = t->gun && !t->gun->enemiesInside.empty();
        list.push_back({{"index", i},
                        {"level", t->level},
                        {"upgrading", t->upgrading},
                        {"x", t->Object().Position().x},
                        {"range", t->range},
                        {"damage", t->damage},
                        {"shooting", t->level > 0 && !t->upgrading && inRange}});
    }
    return list;
}

// Searches the scene itself and not a list kept by the level controller, so it needs no
// GAMEController.
nlohmann::json Enemies(engine::Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    for (const EnemyController* e : scene.FindObjectsOfType<EnemyController>()) {
        const auto* boss = dynamic_cast<const BossController*>(e);
        // An ordinary enemy at 0 health is left out, but a boss at 0 health with 1 life left stays
        // in the list, with health 0 or less in its entry.
        if (e->health <= 0 && !(boss && boss->Lives() > 0)) continue;  // a warlock lying dead will rise
        nlohmann::json entry = {{"type", e->typeId}, {"x", e->Object().Position().x}, {"health", e->health}, {"fighting", e->hit}};
        // Only bosses get these two keys, so the presence of "boss" tells them from ordinary
        // enemies.
        if (boss) {
            entry["boss"] = boss->Profile().name;
            entry["lives"] = boss->Lives();
        }
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::json Units(const GAMEController& gc) {
    nlohmann::json list = nlohmann::json::array();
    // One routine serves all three registries; kind is the name of the registry, and the casts
    // below add the keys that only some classes of unit have.
    auto add = [&list](const UnitRegistry<Soldier>& units, const char* kind) {
        for (const Soldier* u : units) {
            // Ballistas share the archers' registry and are told apart by level: level 3 there
            // becomes "ballista", while a level 3 foot soldier stays "infantry". The std::string
            // is needed because == on two char pointers would compare addresses, not text.
            nlohmann::json unit = {{"kind", u->level == 3 && std::string(kind) == "archer" ? "ballista" : kind},
                                   {"level", u->level},
                                   {"x", u->Object().Position().x},
                                   {"health", u->health},
                                   {"action", u->action},
                                   {"sector", u->sector}};
            if (const auto* archer = dynamic_cast<const ArcherController*>(u)) {
                // Where it stands guard or walks to (a ballista: its own post), and what it shoots at.
                if (archer->IsBallista()) unit["post"] = archer->PostX();
                else if (u->action == 1) unit["post"] = u->destination.x;
                else if (u->action >= 2) unit["post"] = u->Object().Position().x;
                else unit["post"] = nullptr;  // wandering
                const EnemyController* target = archer->fightEnemy.Get();
                // The target is given as the enemy's x, or null when the handle yields no enemy.
                // Both branches are wrapped in json because a number and nullptr have no common
                // type for the conditional.
                unit["target"] = target ? nlohmann::json(target->Object().Position().x) : nlohmann::json(nullptr);
            }
            if (const auto* glad = dynamic_cast<const GladiatorController*>(u)) {
                unit["end"] = glad->directionNum == 1 ? "left" : glad->directionNum == 2 ? "right" : "none";
                // A gladiator has a post only while his action is 1 and he has a destination to
                // walk to; in any other action it is null, unlike an archer, who then may report
                // the place where he stands.
                unit["post"] = u->action == 1 ? nlohmann::json(u->destination.x) : nlohmann::json(nullptr);
                const EnemyController* target = glad->fightEnemy.Get();
                unit["target"] = target ? nlohmann::json(target->Object().Position().x) : nlohmann::json(nullptr);
            }
            list.push_back(std::move(unit));
        }
    };
    // The summoned warrior appears here as "infantry" too, since CallViking adds him to this
    // registry.
    add(gc.infantries, "infantry");
    add(gc.archers, "archer");
    add(gc.gladiators, "gladiator");
    return list;
}

// The arena: its level, the construction picture shown (-1 once open), whether it is open.
nlohmann::json ArenaState(const GAMEController& gc) {
    // A level without an arena returns JSON null, so the "arena" key is still written; the dog
    // below does the same.
    const ArenaController* a = gc.arena;
    if (!a) return nullptr;
    return {{"level", a->level},        {"stage", a->Stage()},  {"open", a->Open()},
            {"upgrading", a->upgrading}, {"maxed", a->maxed},   {"x", a->Object().Position().x},
            {"smoke", a->smoke && a->smoke->ActiveSelf()},     {"tutorialAsked", a->tutorialAsked}};
}

// The hero's dog: on the field once the kingdom has it; what it is doing and at whom.
nlohmann::json DogState(const GAMEController& gc) {
    const DogController* d = gc.dog.Get();
    if (!d) return nullptr;
    // Indexed by the dog's action, 0 to 2, so the order of the names matters. Death is tested
    // first: action 1 reads "charge" on a living dog but "dead" on a dead one, and a number
    // outside the table gives "other".
    static const char* actions[] = {"roam", "charge", "bite"};
    const EnemyController* target = d->fightEnemy.Get();
    return {{"shown", d->Shown()},
            {"alive", !d->dead},
            {"level", d->BonusLevel()},
            {"x", d->Object().Position().x},
            {"health", d->health},
            {"damage", d->damage},
            {"action", d->dead ? "dead" : d->action >= 0 && d->action <= 2 ? actions[d->action] : "other"},
            {"target", target ? nlohmann::json(target->Object().Position().x) : nlohmann::json(nullptr)}};
}

// Every villager on the field, also those on their way to become soldiers (no longer in the registry).
nlohmann::json Villagers(engine::Scene& scene) {
    // Indexed by goTrain, so the order must follow its values: 3 gives "toWall", and anything
    // outside 0 to 4 gives "other".
    static const char* errands[] = {"wander", "toBarracks", "toArchery", "toWall", "repair"};
    nlohmann::json list = nlohmann::json::array();
    // Since this walks the scene, the list can be longer than the "villagers" counter, which is
    // the size of the registry.
    for (const FarmerController* v : scene.FindObjectsOfType<FarmerController>())
        list.push_back({{"house", v->fromHouse},
                            {"errand", v->goTrain >= 0 && v->goTrain <= 4 ? errands[v->goTrain] : "other"},
                            {"x", v->Object().Position().x}});
    return list;
}
}  // namespace

// The page an overlay shows, or null while it is hidden.
template <class T>
nlohmann::json OverlayPage(engine::GameObject* overlay) {
    // Null covers three cases: no overlay object, no T on it, or a page number below 0. Page 0 is
    // a real page, which is why -1 stands for none.
    const T* t = overlay ? overlay->TryGet<T>() : nullptr;
    const int page = t ? t->PageShown() : -1;
    return page >= 0 ? nlohmann::json(page) : nlohmann::json(nullptr);
}

nlohmann::json BuildStateReport(engine::Engine& engine) {
    nlohmann::json report;
    report["scene"] = engine.HasScene() ? engine.CurrentScene().Name() : "";
    report["gameTime"] = engine.GetTime().GameTime();
    report["timeScale"] = engine.GetTime().Scale();
    // The scene may only be fetched once it is known to exist; the three keys above are present in
    // every report.
    if (!engine.HasScene()) return report;
    engine::Scene& scene = engine.CurrentScene();
    GAMEController* gc = scene.FindObjectOfType<GAMEController>();
    if (!gc) {
        // A page after the level (the game over): how far the kingdom came.
        if (const WaveReachedNote* note = scene.FindObjectOfType<WaveReachedNote>()) report["waveReached"] = note->waveId;
        // The key is added only if there is a menu to report, so elsewhere it is absent and not
        // null.
        if (nlohmann::json menu = MenuReport(scene); !menu.is_null()) report["menu"] = std::move(menu);
        if (const CutsceneManager* story = scene.FindObjectOfType<CutsceneManager>())
            report["cutscene"] = {{"number", story->cutsceneNum}, {"panel", story->Panel()},
                                  {"panels", story->PanelCount()}, {"leaving", story->Leaving()}};
        // Everything below dereferences the level controller, so a page without one has to leave
        // here.
        return report;
    }
    report["gold"] = gc->coins;
    report["life"] = gc->health;
    report["spears"] = gc->spears;
    report["income"] = gc->moreCoinsNextWave;
    report["spearsPerWave"] = gc->spearsWithBonus;
    report["soldiersHPFactor"] = gc->moreSoldiersHP;
    report["kills"] = Kills(gc->kills);
    report["difficulty"] = gc->difficulty;
    report["betweenWaves"] = gc->betweenWaves;
    // Always a number, 0 without a wave controller. The keys in the block below, "waveId" among
    // them, exist only when there is one.
    report["wave"] = gc->waveC ? gc->waveC->waveId : 0;
    if (const WaveController* waves = gc->waveC) {
        report["waveId"] = waves->waveId;
        report["enemyCnt"] = waves->enemyCnt;
        const WaveTimeController* timer = waves->waveT;
        // Null when there is no timer or it isn't counting, which keeps "no countdown" apart from
        // a countdown that has reached 0.
        report["countdown"] = timer && timer->Counting() ? nlohmann::json(timer->timeL) : nlohmann::json(nullptr);
        if (waves->waveId < LAST_WAVE) {
            // The current waveId is passed as it is: at waveId 4 the counts come from
            // CountsOfWave(4) and are reported as the next wave's, element 0 for the left side and
            // 1 for the right.
            const auto next = waves->CountsOfWave(waves->waveId);
            report["nextWave"] = {{"left", next[0]}, {"right", next[1]}};
        } else {
            report["nextWave"] = nullptr;  // the game is won: no wave follows
        }
    }
    report["season"] = SeasonName(scene);
    report["weather"] = WeatherName(*gc);
    report["errorLine"] = gc->signErrorText ? gc->signErrorText->text : "";
    // Without a hero the "hero" key is missing altogether.
    if (const PlayerControl* hero = gc->player) {
        report["hero"] = {{"x", hero->Object().Position().x}, {"facingRight", hero->facingRight}, {"paused", hero->paused}};
    }
    report["settings"] = LevelSettingsReport(scene);
    report["bonuses"] = BonusesReport(*gc);
    report["wheel"] = WheelReport(*gc);
    report["tutorial"] = OverlayPage<TutorialsController>(gc->turorialC);
    report["encyclopedia"] = OverlayPage<EncyclopediaController>(gc->encyclopedia);
    report["pauseMenu"] = gc->pauseGame && gc->pauseGame->ActiveSelf();
    report["buildings"] = Buildings(*gc);
    // Must follow the line above: assigning the buildings replaces whatever was stored under that
    // key before.
    AddSmithiesReport(*gc, report["buildings"]);
    report["powers"] = PowersReport(*gc);
    report["towers"] = Towers(*gc);
    report["enemies"] = Enemies(scene);
    report["units"] = Units(*gc);
    report["villagers"] = Villagers(scene);
    report["arena"] = ArenaState(*gc);
    report["dog"] = DogState(*gc);
    report["kidArchers"] = gc->kidArchers;
    // Arrows, bolts and spears still flying: those stuck in an enemy carry no damage any more.
    int flying = 0;
    for (const Arrow* a : scene.FindObjectsOfType<Arrow>()) flying += a->damage > 0 ? 1 : 0;
    report["arrowsInFlight"] = flying;
    // Archers and ballistas split one registry: units of levels 1, 2 and 3 give archers 2 and
    // ballistas 1. The archers are counted afresh here, while balistasCnt is the number
    // RefreshCounters stores.
    report["counters"] = {{"infantries", gc->infantries.size()},
                          {"archers", gc->CountArchersOnly()},
                          {"ballistas", gc->balistasCnt},
                          {"gladiators", gc->gladiators.size()},
                          {"villagers", gc->villagers.size()},
                          {"villagersToArchery", gc->villagerGoToTrainArcher},
                          {"kidArchers", gc->kidArchers}};
    AddSaveReport(*gc, report);
    return report;
}

// Returns false, after logging the writer's message, if the file can't be written; the caller
// decides what to do then.
bool WriteStateReport(engine::Engine& engine, const std::string& path) {
    std::string error;
    // The whole text, indented by two spaces and closed with a newline, is ready in memory before
    // the writer is called.
    if (!engine::WriteFileAtomically(path, BuildStateReport(engine).dump(2) + "\n", &error)) {
        engine::LogError("state report: " + error);
        return false;
    }
    return true;
}

}  // namespace game
