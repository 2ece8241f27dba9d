// The level controller's unit registries: who lives, the counters on screen, upgrades of single
// units by the hero, the wounded search and the healing pool.
#include <algorithm>

#include "engine/gfx/Ui.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

namespace {
void Erase(std::vector<Soldier*>& list, Soldier* s) { list.erase(std::remove(list.begin(), list.end(), s), list.end()); }
Soldier* At(const std::vector<Soldier*>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}
}  // namespace

void GAMEController::RefreshCounters() {
    if (soldiersText) soldiersText->SetText(std::to_string(infantries.size()));
    if (archersText)
        archersText->SetText(std::to_string(CountArchersOnly()) + "/" + std::to_string(archery ? archery->maxArchers : 0));
}

Soldier* GAMEController::GetInfantry(int index) const { return At(infantries, index); }
Soldier* GAMEController::GetArcher(int index) const { return At(archers, index); }

void GAMEController::AddInfantry(Soldier* soldier) {
    if (soldier) infantries.push_back(soldier);
    RefreshCounters();
}
void GAMEController::RemoveInfantry(Soldier* soldier) {
    Erase(infantries, soldier);
    RefreshCounters();
}
void GAMEController::AddGladiator(Soldier* soldier) {
    if (soldier) gladiators.push_back(soldier);
}
void GAMEController::RemoveGladiator(Soldier* soldier) { Erase(gladiators, soldier); }
void GAMEController::AddArcher(Soldier* archer) {
    if (archer) archers.push_back(archer);
    RefreshCounters();
}
void GAMEController::AddArcher2(Soldier* ballista) {
    if (ballista) archers.push_back(ballista);
    balistasCnt += 1;
}
void GAMEController::RemoveArcher(Soldier* archer) {
    Erase(archers, archer);
    RefreshCounters();
}

int GAMEController::CountArchersOnly() const {
    return int(std::count_if(archers.begin(), archers.end(), [](Soldier* a) { return a && a->level < 3; }));
}

Soldier* GAMEController::CreateUnit(const std::vector<std::shared_ptr<engine::Template>>& types, int level, float x,
                                    float y) {
    // The array starts at level 1, so [level] is the template one level above the old unit.
    if (level < 0 || level >= int(types.size()) || !types[size_t(level)]) return nullptr;
    engine::GameObject& o = GetScene().Instantiate(*types[size_t(level)], {x, y, 0}, Object().Rotation());
    Soldier* unit = o.TryGet<Soldier>();
    if (!unit) return nullptr;
    unit->health = unit->baseHealth * moreSoldiersHP;
    unit->speed = 0;
    return unit;
}

void GAMEController::SetSoldier(int level, float x, int pay, int action, float destinationX) {
    PayCoins(pay);
    Soldier* unit = CreateUnit(soldierTypes, level, x, 0.78f);
    if (!unit) return;
    unit->SetPreviousAction(action);
    if (unit->action == 1) unit->GoToDestionation2(destinationX);
    AddInfantry(unit);
}

void GAMEController::SetArcher(int level, float x, int pay, int action, float destinationX) {
    PayCoins(pay);
    Soldier* unit = CreateUnit(archerTypes, level, x, 0.82f);
    if (!unit) return;
    unit->SetPreviousAction(action);
    if (unit->action == 1) unit->GoToDestionation2(destinationX);
    AddArcher(unit);
}

Soldier* GAMEController::SearchWoundedSoldier() const {
    for (Soldier* s : infantries)
        if (s && s->health < s->maxHealth) return s;
    for (Soldier* s : archers)
        if (s && s->health < s->maxHealth && s->level <= 2) return s;
    for (Soldier* s : gladiators)
        if (s && s->health < s->maxHealth) return s;
    return nullptr;
}

void GAMEController::HealTotalPoints(float healTotal) {
    // Spread over the wounded in registry order: foot soldiers first, then archers and ballistas.
    auto spread = [&healTotal](const std::vector<Soldier*>& list) {
        for (Soldier* s : list) {
            if (!s || s->health >= s->maxHealth) continue;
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
    if (spread(infantries) || healTotal <= 0) return;
    spread(archers);
}

}  // namespace game
