/*
 * Runs an arena that is a building site in the early waves, opens at OPENING_WAVE and from then on
 * sends out gladiators according to its level. OnStart decides between site and open arena,
 * ArenaStages moves the picture on as waves come, and SetArena applies a level. CreateGladiators
 * starts the show in the distance and the timed calls that put the fighters on the field. The
 * level is mirrored in the game controller's arenaLvl, from which OnStart takes it back.
 */
#include "game/buildings/ArenaController.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/frontend/TutorialsController.hpp"

namespace game {

// CallLater is given these same strings further down, so a method's name has to be changed in both
// places.
const engine::CallTable& ArenaController::Calls() {
    static const auto table = engine::MakeCalls<ArenaController>(
        Building::Calls(), {
                               {"CreateGladiatorOnField", &ArenaController::CreateGladiatorOnField},
                               {"HideFarGladiataorsAnim", &ArenaController::HideFarGladiataorsAnim},
                           });
    return table;
}

ArenaController::ArenaController() {
    // Levels 0 and 1 cost nothing, since the arena opens by wave and not by purchase. Both rows
    // also share build time and picture, which SetArena relies on when it turns 0 into 1.
    arenas = {{0, 0, 7, false, 0}, {1, 0, 7, false, 0}, {2, 9, 7, false, 1}, {3, 10, 7, false, 2}};
    arena = arenas[0];
    buildTime = arena.buildTime;
}

void ArenaController::OnCreate() {
    Building::OnCreate();
    if (!anim) anim = TryGet<engine::Animator>();
    SetSignText();
    if (gameController) {
        // A save restored from now on hands its gladiators straight to us; those restored before we
        // existed wait in the list, taken at our start.
        const engine::Handle<ArenaController> self = Object().HandleOf(*this);
        // The callback holds a handle instead of `this`, so once the arena is gone it does
        // nothing.
        gameController->saves.createGladiatorOnStart = [self](const RestoredGladiator& g) {
            if (ArenaController* arena = self.Get()) arena->RestoreGladiator(g.x, g.health);
        };
    }
}

void ArenaController::RestoreGladiator(float x, float health) {
    GladiatorController* g = CreateGladiatorOnStart();
    if (!g) {
        engine::LogWarning("arena: no gladiator template; a saved gladiator at x " + std::to_string(x) + " is lost");
        return;
    }
    // The saved health is set as it is, without the moreSoldiersHP factor that a new gladiator
    // gets in CreateGladiatorOnField. Only x comes from the save; y and z stay those of the gate.
    g->health = health;
    const engine::Vec3 p = g->Object().Position();
    g->Object().SetPosition(engine::Vec3{x, p.y, p.z});
}

int ArenaController::WaveId() const {
    return gameController && gameController->waveC ? gameController->waveC->waveId : 0;
}

// Counts the thresholds already reached: none gives stage 0, two give stage 2. This finds the
// right picture for a game that comes in between two thresholds, where ArenaStages would not
// match.
int ArenaController::StageOfWave(int waveId) {
    int stage = 0;
    for (int w : STAGE_WAVES)
        if (waveId >= w) ++stage;
    return stage;
}

void ArenaController::SetPicture(const engine::SpriteFrame* spr) {
    if (spriteRenderer && spr) spriteRenderer->sprite = spr;
}

void ArenaController::OnStart() {
    if (gameController) {
        std::vector<RestoredGladiator> waiting;
        // The list is emptied before its entries are used, so no waiting gladiator can be created
        // twice.
        waiting.swap(gameController->saves.pendingGladiators);
        for (const RestoredGladiator& g : waiting) RestoreGladiator(g.x, g.health);
    }
    // A saved game's arena comes back at its level; one saved before its opening is a site again.
    if (gameController && gameController->arenaLvl > 0) SetArena(gameController->arenaLvl, true);
    // An arena restored above is already open and must not get the site's picture and smoke.
    if (level > 0) return;
    const int wave = WaveId();
    if (wave > OPENING_WAVE - 1) {
        // Passing 0 is enough: SetArena sees the wave and raises the level to 1 itself.
        SetArena(0, true);  // it opened while that game was played
        return;
    }
    m_stage = StageOfWave(wave);
    if (m_stage < int(buildSprites.size())) SetPicture(buildSprites[size_t(m_stage)]);
    if (smoke) smoke->SetActive(true);
    if (stands) stands->SetActive(false);
    level = 0;
}

std::pair<std::string, std::string> ArenaController::SignLines() const {
    if (level == 0) return {"Arena", "  BUILDING..."};
    return Building::SignLines();
}

void ArenaController::OnAfterUpdate() {
    // The rock in front is part of the picture: it takes the arena's tint.
    if (arenaRockSR && spriteRenderer) arenaRockSR->color = spriteRenderer->color;
    // While the arena is a site the base class's update is held back. The tint above is copied
    // first, so the rock follows in either case.
    if (WaveId() < OPENING_WAVE && level == 0) return;
    Building::OnAfterUpdate();
}

void ArenaController::ArenaChangeSprite(const engine::SpriteFrame* spr) { SetPicture(spr); }

void ArenaController::ArenaStages(int waveId) {
    for (int i = 0; i < 4; ++i) {
        // Only the exact wave moves the stage on, so this has to be called for each wave as it
        // comes. Stage i + 1 agrees with StageOfWave as long as the thresholds rise.
        if (waveId != STAGE_WAVES[i]) continue;
        m_stage = i + 1;
        if (m_stage < int(buildSprites.size())) ArenaChangeSprite(buildSprites[size_t(m_stage)]);
    }
    if (waveId != OPENING_WAVE) return;
    ShowTutorial(ARENA_TUTORIAL);
    if (!arenaSprites.empty()) ArenaChangeSprite(arenaSprites[0]);
    SetArena(1, false);
    if (smoke) smoke->SetActive(false);
    if (crowd) crowd->Play();
}

void ArenaController::ShowTutorial(int id) {
    tutorialAsked = id;
    if (gameController) ShowTutorialPanel(*gameController, id);
}

void ArenaController::SetArena(int lvl, bool startGame) {
    if (lvl < 0 || lvl >= int(arenas.size())) {
        engine::LogWarning("arena: level " + std::to_string(lvl) + " is not in the table; kept at " +
                           std::to_string(level));
        return;
    }
    level = lvl;
    arena = arenas[size_t(lvl)];
    cost = arena.cost;
    srpiteNum = arena.srpiteNum;
    if (lvl > 0 && smoke) smoke->SetActive(false);
    // A level 0 asked for at or after the opening wave means an arena that has opened meanwhile.
    // `level` becomes 1 while `arena` stays on row 0.
    if (startGame && WaveId() > OPENING_WAVE - 1 && level == 0) {
        level = 1;
        if (smoke) smoke->SetActive(false);
    }
    if (level > 0) {
        // No stage applies any more once the arena is open.
        m_stage = -1;
        if (stands) stands->SetActive(true);
        if (srpiteNum < int(arenaSprites.size())) SetPicture(arenaSprites[size_t(srpiteNum)]);
    }
    // Stored after the correction above, so the game controller gets 1 and not 0 for an arena that
    // has opened. FinishApply is given `level` instead of `lvl` for the same reason.
    if (gameController) gameController->arenaLvl = level;
    FinishApply(level, arena.buildTime, startGame);
    // The hero standing here as it opens (or tops out) is served as if he had just arrived.
    if (HeroAt()) {
        // If he is not served at the new level, the tint and the playerInside mark left from
        // before are cleared, so that HeroArrived begins afresh.
        if (!ServesHero()) {
            if (spriteRenderer) spriteRenderer->color = {1, 1, 1, 1};
            playerInside = false;
        }
        HeroArrived();
    }
}

// The level decides how many fighters come: level 3 makes three calls, at 4.5 to 5.5, 6 to 7 and
// 7.5 to 8.5 seconds. The spans do not overlap, so the gladiators step out one after another, and
// the first comes after the distant show's flag is cleared at 3.5.
void ArenaController::CreateGladiators(int waveId) {
    if (waveId < OPENING_WAVE) return;
    engine::Random& r = GetRandom();
    switch (arena.level) {
        case 3:
            GladiatorsFarByLevel(3);
            CallLater("CreateGladiatorOnField", r.Range(4.5f, 5.5f));
            CallLater("CreateGladiatorOnField", r.Range(6.0f, 7.0f));
            CallLater("CreateGladiatorOnField", r.Range(7.5f, 8.5f));
            break;
        case 2:
            GladiatorsFarByLevel(2);
            CallLater("CreateGladiatorOnField", r.Range(4.5f, 5.5f));
            CallLater("CreateGladiatorOnField", r.Range(6.0f, 7.0f));
            break;
        default:
            // Row 0 ends up here too, as after SetArena(0, true), and is treated as level 1 with
            // one gladiator.
            if (arena.level != 1) level = 1;
            GladiatorsFarByLevel(1);
            CallLater("CreateGladiatorOnField", r.Range(4.5f, 5.5f));
            break;
    }
}

void ArenaController::GladiatorsFarByLevel(int lvl) {
    // All are hidden first, so figures left from an earlier call do not add to the `lvl` shown
    // now.
    for (engine::GameObject* g : gladiatorsFar)
        if (g) g->SetActive(false);
    if (anim) anim->SetBool("createGladiator", true);
    CallLater("HideFarGladiataorsAnim", 3.5);
    for (int i = 0; i < lvl && i < int(gladiatorsFar.size()); ++i)
        if (gladiatorsFar[size_t(i)]) gladiatorsFar[size_t(i)]->SetActive(true);
}

void ArenaController::HideFarGladiataorsAnim() {
    // Only the animator's flag is cleared here; the figures themselves are switched off at the
    // start of the next GladiatorsFarByLevel.
    if (anim) anim->SetBool("createGladiator", false);
}

// Shared by restored and new gladiators, so both are entered with the game controller here. Gives
// null when there is no template or the created object has no GladiatorController; both callers
// check for that.
GladiatorController* ArenaController::CreateGladiatorOnStart() {
    if (gladPrefabs.empty()) return nullptr;
    const auto& prefab = gladPrefabs[size_t(GetRandom().Range(0, int(gladPrefabs.size())))];
    if (!prefab) return nullptr;
    engine::GameObject& o = GetScene().Instantiate(*prefab, gatePos, Object().Rotation());
    GladiatorController* g = o.TryGet<GladiatorController>();
    if (g && gameController) gameController->AddGladiator(g);
    return g;
}

void ArenaController::CreateGladiatorOnField() {
    GladiatorController* g = CreateGladiatorOnStart();
    if (!g) return;
    if (aud1) aud1->Play();
    // Only newly called gladiators get the factor: a baseHealth of 100 with 1.2 starts at 120.
    if (gameController) g->health = g->baseHealth * gameController->moreSoldiersHP;
    g->SetSoldierBonuses();
}

}  // namespace game
