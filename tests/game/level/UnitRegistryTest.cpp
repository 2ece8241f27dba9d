// Every kind of unit leaves every registry, counter, search and report when it ends, however it
// ends; nothing hands out a unit that is gone. Run under the sanitizers, a stale entry is a failure.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/scenes/ArenaSetup.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;
using game::Soldier;

// Each test builds a level of its own, puts units into it and registers them by hand, ends one of
// them, then checks that no list, counter or search still holds it. The first suite boils the
// whole level down to one line of text and compares it with the line an empty level gives, once
// before the unit comes, right after its end and again when its object is gone. The projectile
// suite follows a single shot through a handle instead, and the closing tests play out particular
// situations. Captured log lines serve as evidence too: a unit taken away without dying must be
// reported there, and one that died in the usual way must not.
enum class Registry { Infantry, Archer, Ballista, Gladiator };

// The registry decides both where the template comes from and which Add call is made. For
// gladiators archerTemplate is not looked at.
struct KindCase {
    const char* name;
    bool archerTemplate;  // from the archers' templates, else the foot soldiers'
    int index;            // level - 1
    Registry registry;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The index is used unchecked, so a row must point at an existing template.
const KindCase KINDS[] = {
    {"Infantry1", false, 0, Registry::Infantry},
    {"Infantry2", false, 1, Registry::Infantry},
    {"Infantry3", false, 2, Registry::Infantry},
    {"Infantry4", false, 3, Registry::Infantry},
    {"SummonedWarrior", false, 4, Registry::Infantry},
    {"Archer1", true, 0, Registry::Archer},
    {"Archer2", true, 1, Registry::Archer},
    {"Ballista", true, 2, Registry::Ballista},
    // The arena's three looks, made from its templates (index: the look).
    {"Gladiator", false, 0, Registry::Gladiator},
    {"GladiatorNetFighter", false, 1, Registry::Gladiator},
    {"GladiatorCurvedBlade", false, 2, Registry::Gladiator},
};

// The first three go through the unit's own death; the last takes its object out of the scene, so
// no death code has been asked to delist it.
enum class Ending { Killed, KilledIgnoringDefence, DeathByName, RemovedWithoutDying };
const char* EndingName(Ending e) {
    switch (e) {
        case Ending::Killed:
            return "Killed";
        case Ending::KilledIgnoringDefence:
            return "KilledIgnoringDefence";
        case Ending::DeathByName:
            return "DeathByName";
        case Ending::RemovedWithoutDying:
            return "RemovedWithoutDying";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new value
    // left without a name. This return serves only a value outside the enum.
    return "";
}

// The sink holds a pointer to this object, so it must not be copied or moved while it listens. The
// destructor sets no sink rather than the former one, so two captures must not overlap.
class LogCapture {
public:
    LogCapture() {
        // The view is copied into a string because the text behind it need not outlive the call.
        engine::SetLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { engine::SetLogSink(nullptr); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

class UnitEnds : public testing::TestWithParam<std::tuple<KindCase, Ending>> {
protected:
    game::GAMEController& Gc() { return level.Level(); }

    Soldier& Make(const KindCase& k) {
        // Gladiators are tested for first because their rows also carry archerTemplate false and
        // would otherwise fall through to the foot soldiers' list.
        const auto& types = k.registry == Registry::Gladiator ? game::GladiatorTemplates()
                            : k.archerTemplate                 ? Gc().archerTypes
                                                               : Gc().soldierTypes;
        Soldier& s = level.Scene().Instantiate(*types[size_t(k.index)], {50, 0.8f, 0}).Get<Soldier>();
        switch (k.registry) {
            case Registry::Infantry:
                Gc().AddInfantry(&s);
                break;
            case Registry::Archer:
                Gc().AddArcher(&s);
                break;
            case Registry::Ballista:
                // Set before AddArcher2, so the registration already finds the 1 there.
                s.balistaPos = 1;
                Gc().AddArcher2(&s);
                break;
            case Registry::Gladiator:
                Gc().AddGladiator(&s);
                break;
        }
        return s;
    }

    // What a player, a healer and the hero's call keys see of the units, as one line to compare.
    std::string Seen() {
        game::GAMEController& gc = Gc();
        const nlohmann::json report = game::BuildStateReport(level.engine);
        // Joining everything lets one comparison cover it all, and a failure prints both lines
        // side by side. The four report counters at the end have no separator: a lone infantryman
        // gives 1000, in the order infantries, archers, ballistas, gladiators.
        return "infantries " + std::to_string(gc.infantries.size()) + " archers " +
               std::to_string(gc.archers.size()) + " gladiators " + std::to_string(gc.gladiators.size()) +
               " onlyArchers " + std::to_string(gc.CountArchersOnly()) + " ballistas " +
               std::to_string(gc.balistasCnt) + " soldiersText " + gc.soldiersText->text + " archersText " +
               gc.archersText->text + " wounded " + (gc.SearchWoundedSoldier() ? "yes" : "no") + " first " +
               (gc.GetInfantry(0) || gc.GetArcher(0) ? "yes" : "no") + " reportUnits " +
               std::to_string(report["units"].size()) + " reportCounters " +
               report["counters"]["infantries"].dump() + report["counters"]["archers"].dump() +
               report["counters"]["ballistas"].dump() + report["counters"]["gladiators"].dump();
    }

    test::LevelFixture level{3};
};

// Must match Seen() word for word, spaces included. The "0/3" holds only once the archery has been
// set to its first level, so compare with this after that step.
const std::string NOTHING =
    "infantries 0 archers 0 gladiators 0 onlyArchers 0 ballistas 0 soldiersText 0 archersText 0/3 "
    "wounded no first no reportUnits 0 reportCounters 0000";

TEST_P(UnitEnds, NoRegistryCounterSearchOrReportSeesItAfterwards) {
    const auto& [kind, ending] = GetParam();
    LogCapture log;
    game::GAMEController& gc = Gc();
    gc.archery->SetArchery(1, true);  // the archers' counter reads "n/3"
    // Shows that the empty level really gives this line; without it, a match after the unit's end
    // would prove little.
    ASSERT_EQ(Seen(), NOTHING);

    Soldier& unit = Make(kind);
    level.Frames(1);
    unit.health = unit.maxHealth - 1;  // wounded: the healers' search would pick it
    // The object may be freed further on, which would leave the reference dangling. From the
    // ending onwards the unit is reached only through this handle, which can tell that it is gone.
    const engine::Handle<Soldier> handle = unit.Object().HandleOf(unit);
    EXPECT_NE(Seen(), NOTHING) << "while it lives the unit is seen";

    switch (ending) {
        case Ending::Killed:
            unit.TakeDamage(10000);
            break;
        case Ending::KilledIgnoringDefence:
            unit.TakeDamage2(10000);
            break;
        case Ending::DeathByName:
            // The method is named by a string, so renaming it would still compile and the mismatch
            // would show only when the test runs.
            unit.Invoke("KillSoldier");
            break;
        case Ending::RemovedWithoutDying:
            level.Scene().Remove(unit.Object());
            break;
    }
    level.Frames(1);
    EXPECT_EQ(Seen(), NOTHING) << "at once";

    // Neither call key finds it, dying or gone.
    if (Soldier* dying = handle.Get()) {
        // Both are zeroed so that a call by either key would show as a destination other than 0.
        dying->action = 0;
        dying->destination.x = 0;
    }
    level.Tap(Key::N);
    level.Tap(Key::M);
    // The handle is asked again, since the object may have been removed during the frames of the
    // two taps.
    if (Soldier* dying = handle.Get()) {
        EXPECT_EQ(dying->destination.x, 0) << "a dying unit was called";
    }

    level.Seconds(2);  // the dying unit's object is removed meanwhile
    EXPECT_TRUE(handle.Gone());
    EXPECT_EQ(Seen(), NOTHING) << "after its object is gone";
    // The keys are tried a second time now that the object is freed: a pointer left in a list
    // would be followed here.
    level.Tap(Key::N);
    level.Tap(Key::M);
    EXPECT_EQ(Seen(), NOTHING);

    // A removal nobody made is taken off by the unit itself on its way out, and said so.
    EXPECT_EQ(log.Count("removed while still listed"), ending == Ending::RemovedWithoutDying ? 1 : 0);
}

// Eleven kinds times four endings make 44 tests.
INSTANTIATE_TEST_SUITE_P(EveryKind, UnitEnds,
                         testing::Combine(testing::ValuesIn(KINDS),
                                          testing::Values(Ending::Killed, Ending::KilledIgnoringDefence,
                                                          Ending::DeathByName, Ending::RemovedWithoutDying)),
                         [](const auto& i) {
                             // Gives names such as Ballista_Killed, which can be used to filter
                             // for one combination.
                             return std::string(std::get<0>(i.param).name) + "_" +
                                    EndingName(std::get<1>(i.param));
                         });

// The archers' projectiles end as cleanly: whether they fly into nothing, stick in (or pass through)
// an enemy that dies of them, or outlive the archer that loosed them, nothing keeps them afterwards.
enum class ProjectileEnding { FliesIntoNothing, KillsTheEnemyItHits, OutlivesItsShooter };
// Index 2 also switches the test to the ballista's spawn height and to AddArcher2, so a new kind
// needs those branches looked at.
struct ProjectileCase {
    const char* name;
    int archerIndex;  // whose projectile: 0 an archer's arrow, 2 a ballista's bolt
};
const ProjectileCase PROJECTILES[] = {{"Arrow", 0}, {"Bolt", 2}};
const char* ProjectileEndingName(ProjectileEnding e) {
    switch (e) {
        case ProjectileEnding::FliesIntoNothing:
            return "FliesIntoNothing";
        case ProjectileEnding::KillsTheEnemyItHits:
            return "KillsTheEnemyItHits";
        case ProjectileEnding::OutlivesItsShooter:
            return "OutlivesItsShooter";
    }
    return "";
}

// Holds no level: the test body creates it after the LogCapture, so lines logged while the level
// is set up are caught, and the level is torn down while the capture still listens.
class ProjectileEnds : public testing::TestWithParam<std::tuple<ProjectileCase, ProjectileEnding>> {};

TEST_P(ProjectileEnds, NothingHoldsItAfterwards) {
    const auto& [kind, ending] = GetParam();
    LogCapture log;
    test::LevelFixture level{3};
    game::GAMEController& gc = level.Level();
    auto& shooter = level.Scene()
                        .Instantiate(*gc.archerTypes[size_t(kind.archerIndex)], {50, kind.archerIndex == 2 ? 1.72f : 0.82f, 0})
                        .Get<game::ArcherController>();
    if (kind.archerIndex == 2) gc.AddArcher2(&shooter);
    else gc.AddArcher(&shooter);
    shooter.SetDefendingPosition(50);  // faces left
    shooter.mCollider->radius = 0;     // it shoots when told to only
    level.Frames(2);
    game::EnemyController* enemy = nullptr;
    if (ending != ProjectileEnding::FliesIntoNothing) {
        enemy = &level.Scene().Instantiate(*game::EnemyTemplates()[0], {45, 0.7f, 0}).Get<game::EnemyController>();
        // With no speed the enemy stays at 45, five units to the left of the shooter at 50 and on
        // the side it faces.
        enemy->speed = enemy->mspeed = 0;
        // With 1 health the first hit kills; with 1000 the enemy outlasts it, so the shot's end is
        // seen apart from the enemy's death.
        enemy->health = ending == ProjectileEnding::KillsTheEnemyItHits ? 1 : 1000;
    }
    level.Frames(2);
    shooter.CreateArrowAndShoot();
    const std::vector<game::Arrow*> flying = level.Scene().FindObjectsOfType<game::Arrow>();
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_EQ(flying.size(), 1u);
    const engine::Handle<game::Arrow> shot = flying[0]->Object().HandleOf(*flying[0]);
    // The shooter dies only after the shot is loose, and its reference is not used again.
    if (ending == ProjectileEnding::OutlivesItsShooter) shooter.TakeDamage(100000);
    level.Seconds(1);
    if (enemy) {
        EXPECT_LT(enemy->health, ending == ProjectileEnding::KillsTheEnemyItHits ? 1 : 1000) << "it hit";
    }
    // Added to the second already played, this takes the shot past its full lifetime, whether or
    // not it hit anything.
    level.Seconds(game::Arrow::LIFETIME);
    EXPECT_TRUE(shot.Gone());
    EXPECT_TRUE(level.Scene().FindObjectsOfType<game::Arrow>().empty());
    if (ending == ProjectileEnding::KillsTheEnemyItHits) {
        EXPECT_TRUE(level.Scene().FindObjectsOfType<game::EnemyController>().empty());
    }
    EXPECT_EQ(log.Count("has no operation"), 0);
    EXPECT_EQ(log.Count("removed while still listed"), 0);
    EXPECT_EQ(game::BuildStateReport(level.engine)["arrowsInFlight"], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ProjectileEnds,
                         testing::Combine(testing::ValuesIn(PROJECTILES),
                                          testing::Values(ProjectileEnding::FliesIntoNothing,
                                                          ProjectileEnding::KillsTheEnemyItHits,
                                                          ProjectileEnding::OutlivesItsShooter)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" +
                                    ProjectileEndingName(std::get<1>(i.param));
                         });

// Regression: an archer killed while a healer looked for work stayed listed after its object was
// freed; the healers' next search read the freed unit.
TEST(UnitRegistries, HealersLookingForWorkNeverReachAFallenArcher) {
    test::LevelFixture level{3};
    game::GAMEController& gc = level.Level();
    gc.healerHouse->SetHealerHouse(1, true);
    Soldier& archer = level.Scene().Instantiate(*gc.archerTypes[0], {60, 0.82f, 0}).Get<Soldier>();
    gc.AddArcher(&archer);
    level.Frames(1);
    // Makes the archer a patient the healers' search can pick; the three seconds that follow let
    // them look for work before he falls.
    archer.health -= 5;
    level.Seconds(3);
    archer.TakeDamage(10000);
    level.Seconds(25);  // two searches of the healer after the archer's object went
    EXPECT_EQ(gc.SearchWoundedSoldier(), nullptr);
    EXPECT_TRUE(gc.archers.empty());
}

TEST(UnitRegistries, AFallenBallistaLetsTheFactoryBuildAgain) {
    test::LevelFixture level{3};
    game::GAMEController& gc = level.Level();
    game::BalistaFactController& factory = *gc.catapultFact;
    factory.SetBalistaFact(1, true);
    // Each ballista costs 6: 30 less two of them leaves 18, the refused third takes nothing, and
    // the replacement later brings it to 12.
    gc.coins = 30;
    // The hero must stand at the factory for the T key to train there.
    level.Teleport(factory.Object().Position().x);
    level.Tap(Key::T);
    level.Tap(Key::T);
    ASSERT_EQ(gc.balistasCnt, 2);
    EXPECT_EQ(factory.bSign->Title2(), "  MAXED \nMax 2 Balistas");
    level.Tap(Key::T);
    EXPECT_EQ(gc.coins, 18) << "a third one is refused";

    // Ballistas are kept in the archers' list. No archer was added here, so the first entry is a
    // ballista.
    Soldier* first = gc.archers[0];
    ASSERT_NE(first, nullptr);
    first->TakeDamage(10000);
    // No frame is played in between, so the count must drop within TakeDamage itself, not when the
    // object is removed later.
    EXPECT_EQ(gc.balistasCnt, 1);
    EXPECT_EQ(factory.bSign->Title2(), "  MAXED \nTrain <sprite=0>6")
        << "the hero standing there sees it at once";
    level.Seconds(2);
    level.Tap(Key::T);
    EXPECT_EQ(gc.balistasCnt, 2);
    EXPECT_EQ(gc.coins, 12);
}

TEST(UnitRegistries, AVillagerRemovedWhileListedLeavesTheListAndItsCounter) {
    test::LevelFixture level{3};
    // Created after the level, so it hears nothing of the set-up and stops listening before the
    // level is torn down.
    LogCapture log;
    game::GAMEController& gc = level.Level();
    gc.houses[0]->SetHouse(1, 1000, true);
    gc.houses[0]->CreateVillager(false, true);
    level.Frames(2);
    ASSERT_EQ(gc.villagers.size(), 1u);
    ASSERT_EQ(gc.farmersText->text, "1");
    game::FarmerController* v = gc.villagers[0];
    // Bypasses the villager's death, so leaving the list and correcting the counter falls to the
    // removal itself. The pointer must not be used after this.
    level.Scene().Remove(v->Object());
    level.Frames(1);
    EXPECT_TRUE(gc.villagers.empty());
    EXPECT_EQ(gc.farmersText->text, "0");
    EXPECT_EQ(log.Count("removed while still listed"), 1);
    level.Frames(5);
    // The report is read after five more frames to show that the villager does not come back into
    // the count.
    EXPECT_EQ(game::BuildStateReport(level.engine)["counters"]["villagers"], 0);
}

}  // namespace
