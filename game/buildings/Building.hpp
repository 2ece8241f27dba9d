#pragma once
// The pattern every building slot follows: the hero arrives (tint, sign), presses Build (the price
// is checked after all updates), construction runs for the row's build time, then the new level is
// applied through the building's set operation. Subclasses give their level table and apply step.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BuildingShadow;
class BuildingsSign;
class GAMEController;
class PlayerControl;

class Building : public engine::Behaviour {
public:
    static constexpr engine::Color HERO_TINT{0.909f, 1.0f, 0.24f, 1.0f};

    int level = 0;
    int cost = 20;
    float buildTime = 5;
    bool upgrading = false;
    int srpiteNum = 0;
    bool maxed = false;
    bool playerInside = false;
    GAMEController* gameController = nullptr;
    BuildingsSign* bSign = nullptr;
    std::string signTitle, signText2;
    std::shared_ptr<engine::Template> upgradeAnim;
    engine::Handle<engine::GameObject> upgAnim;
    BuildingShadow* shadows = nullptr;
    engine::AudioSource* aud = nullptr;
    std::vector<const engine::AudioClip*> sounds;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnAfterUpdate() override;

    void SetSignText();
    void UpgradeBuilding();
    void Upgrade();
    void PlaySound(int index);
    ENGINE_CALLS()

    // The hero may stand in the boxes of two neighbours at once; he chooses the nearest
    // (PlayerControl::AtBuilding), and only that one tints, shows its sign and answers Build and Train.
    void HeroArrived();
    void HeroLeft();
    bool HeroAt() const { return m_heroAt; }        // the building serving the hero
    bool HeroInBox() const { return m_heroInBox; }  // the hero stands in its box, served or not

protected:
    virtual std::string SignName() const = 0;   // the sign's name: "WALL "
    virtual std::string MaxedName() const = 0;  // the name shown at the top level: "Wall"
    virtual int RowCost(int row) const = 0;     // `cost` of that row of the level table
    virtual int TopLevel() const = 0;
    // The sign's second line below the top level, and both lines at it.
    virtual std::string SignLine2() const;
    virtual std::pair<std::string, std::string> MaxedSign() const { return {MaxedName(), "  MAXED"}; }
    // Training buildings still serve the hero at the top level (Train works there).
    virtual bool ServesWhenMaxed() const { return false; }
    // Whether the hero's arrival tints the building and lets Build work (the arena under construction
    // only shows its sign).
    virtual bool ServesHero() const { return !maxed || ServesWhenMaxed(); }
    // The set operation with the new level after construction (startGame false).
    virtual void ApplyLevel(int newLevel) = 0;
    // The two lines the sign shows while the hero is at the building.
    virtual std::pair<std::string, std::string> SignLines() const;
    // The sign as it should read now: its lines while the hero is at the building, else empty.
    void ShowSign();
    // The steps every set operation ends with: construction over, sign, "built" sound.
    void FinishApply(int lvl, float rowBuildTime, bool startGame);
    PlayerControl* Hero() const;

private:
    bool m_heroAt = false;
    bool m_heroInBox = false;
};

}  // namespace game
