// The level controller's unit registries: who lives, the counters on screen, upgrades of single
// units by the hero, the wounded search and the healing pool.
#include <algorithm>

#include "engine/gfx/Ui.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

namespace {
bool IsBallista(const Soldier* s) { return s->level >= 3; }  // level 3 in the archers' registry
}  // namespace

void GAMEController::OnRemove() {
    // The level goes with its units; they must not report back to registries being taken down.
    m_closing = true;
    infantries.Clear();
    archers.Clear();
    gladiators.Clear();
    villagers.Clear();
}

void GAMEController::RefreshCounters() {
    const int pruned = infantries.Prune() + archers.Prune() + gladiators.Prune();
    (void)pruned;  // each dropped entry has been logged; the counts below no longer see it
    if (soldiersText) soldiersText->SetText(std::to_string(infantries.size()));
    if (archersText)
        archersText->SetText(std::to_string(CountArchersOnly()) + "/" +
                             std::to_string(archery ? archery->maxArchers : 0));
    const int ballistas = int(std::count_if(archers.begin(), archers.end(), IsBallista));
    if (ballistas != balistasCnt) {
        balistasCnt = ballistas;
        if (catapultFact) catapultFact->RefreshSign();  // "MAXED" while two stand, and no longer after
    }
}

void GAMEController::Register(UnitRegistry<Soldier>& registry, Soldier* unit) {
    if (!unit || m_closing) return;
    registry.Add(*unit);
    unit->m_listedBy = Object().HandleOf(*this);
    RefreshCounters();
}

bool GAMEController::RemoveUnit(Soldier* unit) {
    if (!unit || m_closing) return false;
    // A unit is in one registry; looking in all of them means no kind can be forgotten.
    bool listed = infantries.Remove(unit);
    listed = archers.Remove(unit) || listed;
    listed = gladiators.Remove(unit) || listed;
    unit->m_listedBy = {};
    RefreshCounters();
    return listed;
}

Soldier* GAMEController::GetInfantry(int index) const {
    return index < 0 ? nullptr : infantries[size_t(index)];
}
Soldier* GAMEController::GetArcher(int index) const { return index < 0 ? nullptr : archers[size_t(index)]; }

void GAMEController::AddInfantry(Soldier* soldier) { Register(infantries, soldier); }
void GAMEController::RemoveInfantry(Soldier* soldier) { RemoveUnit(soldier); }
void GAMEController::AddGladiator(Soldier* soldier) { Register(gladiators, soldier); }
void GAMEController::RemoveGladiator(Soldier* soldier) { RemoveUnit(soldier); }
void GAMEController::AddArcher(Soldier* archer) { Register(archers, archer); }
// A ballista joins the archers; the ballistas' count follows from the registry.
void GAMEController::AddArcher2(Soldier* ballista) { Register(archers, ballista); }
void GAMEController::RemoveArcher(Soldier* archer) { RemoveUnit(archer); }

int GAMEController::CountArchersOnly() const {
    return int(std::count_if(archers.begin(), archers.end(), [](Soldier* a) { return a->level < 3; }));
}

Soldier* GAMEController::CreateUnit(const std::vector<std::shared_ptr<engine::Template>>& types, int level,
                                    float x, float y) {
    // The array starts at level 1, so [level] is the template one level above the old unit.
    if (level < 0 || level >= int(types.size()) || !types[size_t(level)]) return nullptr;
    engine::GameObject& o = GetScene().Instantiate(*types[size_t(level)], {x, y, 0}, Object().Rotation());
    Soldier* unit = o.TryGet<Soldier>();
    if (!unit) return nullptr;
    unit->health = unit->baseHealth * moreSoldiersHP;
    unit->speed = 0;
    return unit;
}

Soldier* GAMEController::SetSoldier(int level, float x, int pay, int action, float destinationX) {
    PayCoins(pay);
    Soldier* unit = CreateUnit(soldierTypes, level, x, 0.78f);
    if (!unit) return nullptr;
    unit->SetPreviousAction(action);
    if (unit->action == 1) unit->GoToDestionation2(destinationX);
    AddInfantry(unit);
    return unit;
}

Soldier* GAMEController::SetArcher(int level, float x, int pay, int action, float destinationX) {
    PayCoins(pay);
    Soldier* unit = CreateUnit(archerTypes, level, x, 0.82f);
    if (!unit) return nullptr;
    unit->SetPreviousAction(action);
    if (unit->action == 1) unit->GoToDestionation2(destinationX);
    AddArcher(unit);
    return unit;
}

Soldier* GAMEController::SearchWoundedSoldier() const {
    // The registries hand out living objects only; a unit at 0 health is dying and is not healed.
    for (Soldier* s : infantries)
        if (s->health > 0 && s->health < s->maxHealth) return s;
    for (Soldier* s : archers)
        if (s->health > 0 && s->health < s->maxHealth && s->level <= 2) return s;
    for (Soldier* s : gladiators)
        if (s->health > 0 && s->health < s->maxHealth) return s;
    return nullptr;
}

void GAMEController::HealTotalPoints(float healTotal) {
    // Spread over the wounded in registry order: foot soldiers first, then archers and ballistas.
    auto spread = [&healTotal](const UnitRegistry<Soldier>& list) {
        for (Soldier* s : list) {
            if (s->health <= 0 || s->health >= s->maxHealth) continue;
            const float missing = s->maxHealth - s->health;
            if (missing >= healTotal) {
                s->health += healTotal;
                healTotal = 0;
                return true;
            }
            s->health = s->maxHealth;
            healTotal -= missing;
        }
        return false;
    };
    if (healTotal <= 0 || spread(infantries) || healTotal <= 0) return;
    spread(archers);
}

}  // namespace game
