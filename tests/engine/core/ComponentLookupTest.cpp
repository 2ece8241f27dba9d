// Looking components up by class: a final class is found exactly where a component of that class is,
// a base class finds its subclasses, and parents are searched nearest first.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class Part : public engine::Behaviour {
public:
    int id = 0;
};
class Wheel final : public Part {};
class Bell final : public engine::Behaviour {};
class Lamp : public Part {};
class RedLamp final : public Lamp {};

struct LookupCase {
    const char* name;
    bool bellOnParent, wheelOnChild, redLampOnChild;
    // What the child finds.
    bool wheel, bell, bellInParents, part, lamp, redLamp;
};
class ComponentLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ComponentLookup, FindsWhatIsThereAndNothingElse) {
    const LookupCase& c = GetParam();
    test::TestEngine t;
    auto& parent = t.Scene().CreateObject("Parent");
    auto& child = t.Scene().CreateObject("Child", &parent);
    if (c.bellOnParent) parent.Add<Bell>();
    if (c.redLampOnChild) child.Add<RedLamp>().id = 2;
    if (c.wheelOnChild) child.Add<Wheel>().id = 1;
    EXPECT_EQ(child.TryGet<Wheel>() != nullptr, c.wheel);
    EXPECT_EQ(child.TryGet<Bell>() != nullptr, c.bell);
    EXPECT_EQ(child.GetInParents<Bell>() != nullptr, c.bellInParents);
    EXPECT_EQ(child.TryGet<Lamp>() != nullptr, c.lamp);
    EXPECT_EQ(child.TryGet<RedLamp>() != nullptr, c.redLamp);
    Part* part = child.TryGet<Part>();
    ASSERT_EQ(part != nullptr, c.part);
    if (part) {
        EXPECT_EQ(part->id, c.redLampOnChild ? 2 : 1);  // the first attached
    }
    if (Wheel* w = child.TryGet<Wheel>()) {
        EXPECT_EQ(w->id, 1);
    }
    EXPECT_EQ(t.Scene().FindObjectsOfType<Wheel>().size(), c.wheel ? 1u : 0u);
    EXPECT_EQ(t.Scene().FindObjectsOfType<Part>().size(), size_t(c.wheelOnChild) + size_t(c.redLampOnChild));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ComponentLookup,
    testing::Values(LookupCase{"Nothing", false, false, false, false, false, false, false, false, false},
                    LookupCase{"FinalClassAlone", false, true, false, true, false, false, true, false, false},
                    LookupCase{"FinalClassOnTheParent", true, false, false, false, false, true, false, false, false},
                    LookupCase{"FinalSubclassOfANonFinalOne", false, false, true, false, false, false, true, true, true},
                    LookupCase{"Everything", true, true, true, true, false, true, true, true, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The engine's own components looked up the way a projectile's behaviour does on creation: each is
// found as itself among the others, on its own object only, and a missing one is null.
TEST(ComponentLookupEngine, EachEngineComponentIsFoundOnItsOwnObject) {
    test::TestEngine t;
    auto& shot = t.Scene().CreateObject("Shot");
    auto& other = t.Scene().CreateObject("Other");
    auto& otherPicture = other.Add<engine::SpriteRenderer>();
    auto& body = shot.Add<engine::Rigidbody>();
    shot.Add<engine::BoxCollider>();
    auto& picture = shot.Add<engine::SpriteRenderer>();
    auto& sound = shot.Add<engine::AudioSource>();
    shot.Add<Bell>();
    EXPECT_EQ(shot.TryGet<engine::Rigidbody>(), &body);
    EXPECT_EQ(shot.TryGet<engine::SpriteRenderer>(), &picture);
    EXPECT_EQ(shot.TryGet<engine::AudioSource>(), &sound);
    EXPECT_EQ(other.TryGet<engine::SpriteRenderer>(), &otherPicture);
    EXPECT_EQ(other.TryGet<engine::AudioSource>(), nullptr);
    EXPECT_EQ(other.TryGet<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(shot.TryGet<engine::Collider>(), shot.TryGet<engine::BoxCollider>());
    EXPECT_NE(shot.TryGet<engine::Collider>(), nullptr);
}

}  // namespace
