// The level's scenery as a player meets it: the landscape never shows a gap on the way through the
// village, the hens are in their pen when he gets there, birds cross the sky, in both seasons; and
// none of it takes a draw from the game's dice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/scenes/ScenerySetup.hpp"
#include "game/world/Bird1.hpp"
#include "game/world/ChickenController.hpp"
#include "game/world/ScrollingBG.hpp"
#include "game/world/ScrollingBgObject.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

constexpr float VIEW_HALF_WIDTH = 7.5f, VIEW_HALF_HEIGHT = 4.2f;

// Whether the strip's tiles cover the view around camera x.
bool Covers(const game::ScrollingBG& strip, float cameraX) {
    const auto covered = [&](float x) {
        for (const engine::GameObject* tile : strip.layers)
            if (std::abs(tile->Position().x - x) <= strip.backgroundSize / 2) return true;
        return false;
    };
    return covered(cameraX - VIEW_HALF_WIDTH) && covered(cameraX) && covered(cameraX + VIEW_HALF_WIDTH);
}

struct SeasonCase {
    const char* name;
    const char* scene;
    const char* fence;  // the pen's back fence as this season draws it
};

class LevelScenery : public testing::TestWithParam<SeasonCase> {};

TEST_P(LevelScenery, TheWalkToThePenShowsNoGapThenHensInThePenAndBirdsInTheSky) {
    const SeasonCase& c = GetParam();
    test::LevelFixture level(5, c.scene);
    level.Frames(2);
    engine::GameObject& camera = level.Scene().FindObjectOfType<engine::Camera>()->Object();
    const auto strips = level.Scene().FindObjectsOfType<game::ScrollingBG>();
    ASSERT_EQ(strips.size(), 5u) << "clouds, mountains, hills, trees and ground";
    // The hero starts inside every far building's zone, so none leaps at his first visit.
    const auto zones = level.Scene().FindObjectsOfType<game::ScrollingBgObject>();
    ASSERT_FALSE(zones.empty());
    for (const game::ScrollingBgObject* z : zones) EXPECT_TRUE(z->scrolling) << z->Object().Name();

    // Right to the pen, then back a little way and right again: every strip covers the view always.
    const float pen = (game::PEN_LEFT + game::PEN_RIGHT) / 2;
    for (float target : {pen, pen - 20, pen}) {
        const bool right = target > level.Hero().Object().Position().x;
        const engine::Key key = right ? engine::Key::RightArrow : engine::Key::LeftArrow;
        level.Down(key);
        for (int f = 0; f < 60 * 60 && (level.Hero().Object().Position().x < target) == right; ++f) {
            level.Frames(1);
            for (const game::ScrollingBG* s : strips)
                ASSERT_TRUE(Covers(*s, camera.Position().x)) << s->Object().Name() << " at camera x " << camera.Position().x;
        }
        level.Up(key);
    }
    level.Seconds(4);  // the camera catches up with him

    const float cameraX = camera.Position().x;
    const auto hens = level.Scene().FindObjectsOfType<game::ChickenController>();
    ASSERT_EQ(hens.size(), 4u);
    for (const game::ChickenController* hen : hens) {
        const float x = hen->Object().Position().x;
        EXPECT_GE(x, game::PEN_LEFT);
        EXPECT_LE(x, game::PEN_RIGHT);
        EXPECT_LT(std::abs(x - cameraX), VIEW_HALF_WIDTH) << "in sight at the pen";
    }
    const engine::GameObject* fence = level.Scene().Find("ChickenPen/FenceBack");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->Get<engine::SpriteRenderer>().sprite, game::Assets().art.FindSprite(c.fence));

    // Within a minute at the pen a bird flies through the picture.
    bool birdSeen = false;
    for (int f = 0; f < 60 * 60 && !birdSeen; ++f) {
        level.Frames(1);
        for (const game::Bird1* bird : level.Scene().FindObjectsOfType<game::Bird1>()) {
            const engine::GameObject* picture = bird->Object().FindChild("Picture");
            ASSERT_NE(picture, nullptr);
            const engine::Vec3 p = picture->Position();
            if (std::abs(p.x - camera.Position().x) < VIEW_HALF_WIDTH && std::abs(p.y - camera.Position().y) < VIEW_HALF_HEIGHT)
                birdSeen = picture->Get<engine::SpriteRenderer>().IsVisible();
        }
    }
    EXPECT_TRUE(birdSeen);
}

INSTANTIATE_TEST_SUITE_P(Seasons, LevelScenery,
                         testing::Values(SeasonCase{"Summer", "Level", "critter/fence/back"},
                                         SeasonCase{"Winter", "LevelWinter", "winter/critter/fence/back"}),
                         test::CaseName{});

// Birds, hens and their clucks throw their own dice: over ten minutes with the camera going to and
// fro, the game's generator is where it started.
TEST(SceneryDice, TheSceneryNeverTakesADrawFromTheGame) {
    for (bool winter : {false, true}) {
        engine::Engine engine(21);
        engine.Scenes().Register("Scenery", [winter](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera");
            camera.SetPosition(engine::Vec3{game::PEN_LEFT, 3.4f, -10});
            camera.Add<engine::Camera>();
            game::BuildScenery(scene, camera, winter);
        });
        engine.LoadScene("Scenery");
        engine::GameObject* camera = engine.CurrentScene().Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        for (int f = 0; f < 36000; ++f) {
            const float x = game::PEN_LEFT + 40 * float(std::sin(f / 3000.0));
            camera->SetPosition(engine::Vec3{x, 3.4f, -10});
            engine.RunFrame(1.0 / 60);
        }
        EXPECT_EQ(engine.CurrentScene().FindObjectsOfType<game::ChickenController>().size(), 4u);
        engine::Random fresh(21);
        EXPECT_EQ(engine.GetRandom().Next(), fresh.Next()) << (winter ? "winter" : "summer");
    }
}

}  // namespace
