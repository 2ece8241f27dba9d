#include <gtest/gtest.h>

#include "engine/physics/Colliders.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/world/ContactLayers.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

struct UnitColliders {
    engine::Collider* range = nullptr;
    engine::Collider* box = nullptr;
};

UnitColliders Of(engine::GameObject& o, const char* boxChild) {
    UnitColliders c;
    c.range = o.TryGet<engine::CircleCollider>();
    if (engine::GameObject* child = o.FindChild(boxChild)) c.box = child->TryGet<engine::BoxCollider>();
    return c;
}

// Two foot soldiers and an archer standing in one another, with a raider at their front: the units'
// colliders do not meet each other (nobody listens), while the raider's reach meets their boxes and
// their ranges and boxes meet its body, so the fight goes on as before.
TEST(ContactLayers, ACrowdOfUnitsMeetsTheRaiderButNotItself) {
    test::LevelFixture level;
    auto& gc = level.Level();
    game::Soldier* first = gc.SetSoldier(0, 60, 0, 2, 60);
    game::Soldier* second = gc.SetSoldier(0, 60.2f, 0, 2, 60.2f);
    game::Soldier* archer = gc.SetArcher(1, 60.1f, 0, 2, 60.1f);
    ASSERT_TRUE(first && second && archer);
    auto& raider = level.Scene().Instantiate(*game::EnemyTemplates()[0], {60.4f, 0.7f, 0});
    level.Frames(2);
    const UnitColliders a = Of(first->Object(), "BoxSoldier"), b = Of(second->Object(), "BoxSoldier"),
                        c = Of(archer->Object(), "BoxSoldier"), r = Of(raider, "Body");
    ASSERT_TRUE(a.range && a.box && b.range && b.box && c.range && c.box && r.range && r.box);
    const engine::PhysicsWorld& physics = level.engine.Physics();

    for (const UnitColliders* x : {&a, &b, &c})
        for (const UnitColliders* y : {&a, &b, &c}) {
            if (x == y) continue;
            EXPECT_FALSE(physics.Touching(*x->range, *y->range));
            EXPECT_FALSE(physics.Touching(*x->range, *y->box));
            EXPECT_FALSE(physics.Touching(*x->box, *y->box));
        }
    EXPECT_FALSE(physics.Touching(*r.range, *r.box));  // its own reach and body
    EXPECT_TRUE(physics.Touching(*r.range, *a.box));
    EXPECT_TRUE(physics.Touching(*a.box, *r.box));
    EXPECT_TRUE(physics.Touching(*a.range, *r.box));
    EXPECT_TRUE(physics.Touching(*c.range, *r.box));
    const auto* infantry = dynamic_cast<game::InfantryController*>(first);
    ASSERT_NE(infantry, nullptr);
    EXPECT_EQ(infantry->fightEnemy.Get(), &raider.Get<game::EnemyController>());
}

}  // namespace
