#pragma once
// The level controller: one per level scene. It owns the kingdom's gold, life and spears, the
// difficulty, the head-up texts, the global sounds, the game speed and the touch controls; nearly
// every component of a level finds it once at creation and keeps the reference.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"
#include "engine/gfx/Material.hpp"
#include "game/level/KillCounts.hpp"
#include "game/level/UnitRegistry.hpp"
#include "game/save/GameData.hpp"
#include "game/save/LevelSave.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SpriteRenderer;
class ScreenText;
class TouchLayer;
}  // namespace engine

namespace game {

class ArcherTowerController;
class ArmoryController;
class ArrowRain;
class BlacksmithController;
class ArenaController;
class DogController;
class ArcheryController;
class BalistaFactController;
class BarracksController;
class HealerHouseController;
class MillController;
class StoneMineController;
class WoodcutterController;
class DifficultyController;
class FarmerController;
class HouseController;
class Soldier;
class EmperorController;
class PlayerControl;
class WallController;
class WaveController;
class TouchKey;
class RainController;
class SnowController;
class BonusMenu;

class GAMEController final : public engine::Behaviour {
public:
    // Economy and life.
    float coins = 30;
    float health = 1000;
    float maxHealth = 1000;
    int spears = 1;
    int spearsWithBonus = 1;
    int moreCoinsNextWave = 4;
    int difficulty = 0;
    std::string NOT_ENOUGH_MONEY = "Not enough gold";
    std::string NO_VILLAGERS = "No villagers";
    bool betweenWaves = true;
    int waveReached = 0;

    // Kingdom bonuses and powers.
    float moreSoldiersHP = 1, moreSoldiersAttack = 1, moreSoldiersDef = 1, moreTowerDamage = 1;
    float moreWallHP = 1, moreRepairPoints = 1;
    float morePlayerSpeed = 0;
    int moreWaveTime = 0;
    int dogUnlocked = 0, arrowRainUnlocked = 0, vikingsUnlocked = 0, eaglesUnlocked = 0;
    int arrowRainActiveWave = 1000, vikingActiveWave = 1000, eaglesActiveWave = 1000;
    int vikingsCount = 0;
    int skullCnt = 0;
    int kidArchers = 1;
    int barracksLvl = 0, archRangeLvl = 0;
    int blacksmithLvl = 0, armoryLvl = 0, arenaLvl = 0;  // kept by those buildings; restored from a save
    KillCounts kills;  // enemies killed so far, by the source of the killing blow

    // Unit registries: living units only, in order of registration, held by weak handles. A unit
    // leaves every one of them through RemoveUnit, whatever ends it.
    UnitRegistry<Soldier> infantries{"infantries"}, archers{"archers"}, gladiators{"gladiators"};
    UnitRegistry<FarmerController> villagers{"villagers"};
    int balistasCnt = 0;  // ballistas in `archers`, counted again whenever that registry changes
    int villagerGoToTrainArcher = 0;
    std::vector<std::shared_ptr<engine::Template>> soldierTypes;  // index = level - 1 (4: the summoned warrior)
    std::vector<std::shared_ptr<engine::Template>> archerTypes;   // index = level - 1 (2: the ballista)
    std::vector<WallController*> damagedWallsLeft, damagedWallsRight;
    bool wallDamaged = false;

    // Buildings and objects of the scene.
    std::vector<WallController*> walls;  // 0 and 1 left of the middle, 2 and 3 right of it
    std::vector<HouseController*> houses;  // 1 to 3 left of the middle, 4 to 6 right of it
    std::vector<ArcherTowerController*> towers;  // 0 and 1 left of the middle, 2 and 3 right of it
    BarracksController* barracks = nullptr;
    ArcheryController* archery = nullptr;
    BalistaFactController* catapultFact = nullptr;
    HealerHouseController* healerHouse = nullptr;
    MillController* mill = nullptr;
    WoodcutterController* woodcutter = nullptr;
    StoneMineController* stoneMine = nullptr;
    BlacksmithController* blacksmith = nullptr;
    ArmoryController* armory = nullptr;
    // The powers: the summoned warrior's template (a level-5 foot soldier), the arrow-rain object,
    // and the buttons' pictures: [0] arrow rain, [1] warrior, [2] eagles not ready, [3]-[5] ready.
    std::shared_ptr<engine::Template> viking;
    std::shared_ptr<engine::Template> summonFlash;  // the light he steps out of; removes itself
    engine::Handle<ArrowRain> arrowRainObj;  // weakly: a removed volley is a logged no-op
    std::vector<int> magicsSprites;
    ArenaController* arena = nullptr;
    engine::Handle<DogController> dog;  // the hero's dog; revived at every wave start once unlocked
    PlayerControl* player = nullptr;
    WaveController* waveC = nullptr;
    EmperorController* emperor = nullptr;      // found at creation
    DifficultyController* diffController = nullptr;  // found at creation
    engine::TouchLayer* touchControl = nullptr;      // the touch-control manager, found at creation
    engine::Material* windMat = nullptr;
    engine::Handle<RainController> rain;   // the summer level's storm (none in winter)
    engine::Handle<SnowController> snow2;  // the winter level's heavy snow (none in summer)
    engine::GameObject* pauseGame = nullptr;
    engine::GameObject* encyclopedia = nullptr;
    engine::GameObject* wheel = nullptr;
    engine::GameObject* turorialC = nullptr;
    engine::GameObject* saveAnim = nullptr;
    engine::GameObject* lifeSpr = nullptr;
    BonusMenu* bonusMenu = nullptr;  // the bonus panel: what the kingdom has won, lit as it is won

    // Head-up display.
    engine::ScreenText* goldText = nullptr;
    engine::Animator* goldTxtAnim = nullptr;  // taken from the gold text's object at creation
    engine::ScreenText* incomeText = nullptr;
    engine::ScreenText* waveText = nullptr;
    engine::Animator* waveTextAnim = nullptr;
    engine::ScreenText* farmersText = nullptr;
    engine::ScreenText* soldiersText = nullptr;
    engine::ScreenText* archersText = nullptr;
    engine::ScreenText* signErrorText = nullptr;
    // Shown on every screen, touch or not: the spears left and the wave being played.
    engine::ScreenText* spearsText = nullptr;
    engine::ScreenText* waveLabel = nullptr;
    TouchKey* spearKey = nullptr;
    TouchKey* SkipKey = nullptr;
    TouchKey* fastForwardKey = nullptr;
    TouchKey* arrorRainBtn = nullptr;
    TouchKey* vikingBtn = nullptr;
    TouchKey* eaglesBtn = nullptr;
    std::vector<int> speedIcons;  // [0] normal speed, [1] fast: icon ids of the fast-forward button

    // Sound.
    engine::AudioSource* globalSounds = nullptr;
    std::vector<const engine::AudioClip*> globalSoundsArr;

    int saveFileNum = 1;
    int saveRetry = 0;
    // Saving and loading (game/save/LevelSave.hpp, GAMEControllerSave.cpp).
    GameData data;                                // the record last written
    TimeSpanTicks playTime{0};                    // played time loaded from the slot
    std::chrono::system_clock::time_point startTime;  // level start minus 10 s
    std::vector<FarmerController*> farmers;       // villagers found while saving
    LevelSaves saves;

    void OnCreate() override;
    void OnStart() override;  // the second part of a restore
    void LoadData(int saveFileId);
    void SaveData();
    void SaveData(bool gameOver);
    void OnRemove() override;

    void PayCoins(int paid);
    void GainCoins(int gold, bool effect);
    void SetHealth(float damage);
    void GainHealth();
    void GameOver();
    void UpdateWave(int waveId);
    void SignError(const std::string& error);
    void HideSignError();
    void PlayNoMoneySound();
    void PlayNoMoneySound2();
    void PlayBuildingUpgrade();
    void Play_Built();
    void PlayMoneyGainSound();
    void StartRainSound();
    void SpeedTime();
    void NormalTime();
    void NormalTime2();
    void ShowFastForward();
    void HideFastForward();
    void ShowFFKey();
    void ShowEncyclopedia();
    void EnableTouchControls();
    void DisableTouchControls();
    void HideObject();
    void StartRain();
    void StopRain();
    void StartHeavySnow();
    void StopHeavySnow();
    void TrowSpear();  // refreshes the spear count on its button

    // Kingdom bonuses raised by buildings once, when an upgrade completes (never on a restore).
    // The soldiers' hit-point factor grows by `bonus`; every soldier in play gets the new full health.
    void SetMoreSoldierHP(float bonus);
    // `bonus` more spears in this wave and in every later one.
    void SetMoreSpears(int bonus);
    // `bonus` more gold every wave, and `bonus` gold at once.
    void SetMoreWaveCoins(int bonus);
    // The other kingdom bonuses and powers (the fortune wheel's prizes, the blacksmith, the armory):
    // each applies at once to every unit, tower and wall concerned and shows on the bonus panel.
    void SetMoreSoldierAttack(float bonus);
    void SetMoreSoldierDefense(float bonus);
    void SetMoreTowerAttack(float bonus);
    void SetMoreWallHP(float bonus);
    void SetMoreRepairPoints();
    void SetMoreHeroSpeed();
    void SetMoreWaveTime();
    void UnlockDog();
    void UnlockArrowRain();
    void UnlockViking();
    void UnlockEagles();
    void WheelNoLuck();
    void ShowTutorialArrowRain();
    void ShowTutorialSummonWarrior();
    void ShowTutorialWrathOfGods();
    // After a saved game is loaded: the panel's covers and texts and the bonuses of the walls and
    // the hero from the stored values; nothing is granted again and no light is shown.
    void RestoreBonuses();

    // The power buttons: ready (Unlock...) or not ready (Disable...); RefreshPowerButtons at each
    // wave start lights those whose wave has come.
    void UnlockArrowRainButton();
    void UnlockVikingButton();
    void UnlockEaglesButton();
    void DisableArrowRainButton();
    void DisableVikingButton();
    void DisableEaglesButton();
    void RefreshPowerButtons();
    static constexpr float ARROW_RAIN_Y = 14.5f;  // the height the volley falls from
    void CallArrowRain(float x);
    // The summoned warrior appears a unit left of x, facing away from the middle; null without a template.
    Soldier* CallViking(float x);

    // Registries and repair dispatch.
    const UnitRegistry<Soldier>& GetInfantries() const { return infantries; }
    Soldier* GetInfantry(int index) const;
    void AddInfantry(Soldier* soldier);
    void RemoveInfantry(Soldier* soldier);
    void AddGladiator(Soldier* soldier);
    void RemoveGladiator(Soldier* soldier);
    const UnitRegistry<Soldier>& GetArchers() const { return archers; }
    Soldier* GetArcher(int index) const;
    void AddArcher(Soldier* archer);
    void AddArcher2(Soldier* ballista);
    void RemoveArcher(Soldier* archer);
    // The one way out for a unit that dies, is replaced by its upgrade or is removed: it leaves
    // every registry, and the counters on screen, the ballistas' count and the ballista factory's
    // sign follow. True when it was listed anywhere; a unit not listed changes nothing.
    bool RemoveUnit(Soldier* unit);
    int CountArchersOnly() const;
    void AddVillager(FarmerController* villager);
    bool RemoveVillager(FarmerController* villager);  // true when it was listed
    // Return the new unit (null when no template fits the level).
    Soldier* SetSoldier(int level, float x, int pay, int action, float destinationX);
    Soldier* SetArcher(int level, float x, int pay, int action, float destinationX);
    Soldier* SearchWoundedSoldier() const;
    void HealTotalPoints(float healTotal);
    void CreateVillagers();
    bool CheckifAnyWallDamaged();
    void CallVillagersToRepair1(const std::vector<WallController*>& list);
    void CallVillagersToRepair2(const std::vector<WallController*>& list);
    WallController* CheckIfLefWalsDamaged() const;
    WallController* CheckIfRightWalsDamaged() const;
    void StopFarmersRepairing();
    void CheckSoldiersCnt() {}

    // The gold as the counter shows it ("x " and the number).
    std::string GoldLabel() const;
    ENGINE_CALLS()

private:
    int CurrentWave() const;
    void SetPowerButton(TouchKey* button, int power, bool ready, int level, int activeWave);
    void PlayClip(int index);
    void PlayClipOnce(int index);
    void SetText(engine::ScreenText* text, const std::string& value);
    void SetLifeBar();
    void RefreshCounters();
    void Register(UnitRegistry<Soldier>& registry, Soldier* unit);
    Soldier* CreateUnit(const std::vector<std::shared_ptr<engine::Template>>& types, int level, float x, float y);
    bool m_closing = false;  // the level is being taken down: units leaving need no bookkeeping
};

// Numbers as the head-up display prints them: whole values without decimals.
std::string NumberText(float value);

}  // namespace game
