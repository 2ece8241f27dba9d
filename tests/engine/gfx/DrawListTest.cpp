/*
 * Builds small scenes and checks the quads that BuildWorldDrawList makes of them: their order,
 * which are left out, their corners and their colours. The fixture owns a scene, a camera and a
 * one-sprite atlas; tests add sprites, adjust them, then call Build for a fresh list. Quad corners
 * are in target pixels with y pointing down, so the origin of the world lands at (240, 135).
 * Corner 0 is the top-left of an unturned sprite, 1 the top-right and 2 the bottom-right.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::Vec3;

// A scene with a camera at the origin showing 480x270 target pixels (15 x 8.4375 units).
class DrawListFixture : public testing::Test {
protected:
    DrawListFixture() {
        engine::AtlasBuilder builder(64, 1);
        builder.Add("box", engine::Image(8, 4, engine::Hex(0xffffff)), 0, 4);  // pivot bottom-left
        atlas = builder.Build();
        box = atlas.Find("box");
        camera = &t.Scene().CreateObject("Camera").Add<engine::Camera>();
    }
    engine::SpriteRenderer& Sprite(const char* name, Vec3 at, int order = 0) {
        auto& r = t.Scene().CreateObject(name).Add<engine::SpriteRenderer>();
        r.Object().SetPosition(at);
        r.sprite = box;
        r.order = order;
        return r;
    }
    // The window is four times the target size, yet that factor does not show up in the quads,
    // which stay in target pixels. Each call collects the scene anew, so changes made between two
    // calls are seen.
    engine::DrawList Build() {
        engine::DrawList list;
        engine::BuildWorldDrawList(t.Scene(), camera->Layout(1920, 1080), list);
        return list;
    }
    // Gives one name per quad in drawing order, so an object that draws several quads appears
    // several times.
    std::vector<std::string> Names(const engine::DrawList& list) {
        std::vector<std::string> out;
        for (const auto& q : list.quads) out.push_back(q.source->Object().Name());
        return out;
    }
    test::TestEngine t;
    engine::Atlas atlas;
    const engine::SpriteFrame* box = nullptr;
    engine::Camera* camera = nullptr;
};

struct SortEntry {
    const char* name;
    int order;
    float z;
};
struct SortCase {
    const char* title;
    std::vector<SortEntry> created;  // in creation order
    std::vector<std::string> drawn;  // back to front
};

class SortTest : public DrawListFixture, public testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, DrawsByOrderThenDepthThenCreation) {
    for (const SortEntry& e : GetParam().created) Sprite(e.name, {0, 0, e.z}, e.order);
    EXPECT_EQ(Names(Build()), GetParam().drawn);
}

// Later in the list means in front. Equal orders are sorted by falling z, so 3 is drawn before 0
// and 0 before -1. In OrderBeatsDepth, depth alone would put b in front with its z of -10, but its
// lower order keeps it behind a. Full ties must keep creation order, or overlapping sprites could
// swap places.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortTest,
    testing::Values(SortCase{"HigherOrderInFront", {{"front", 5, 0}, {"back", -5, 0}, {"mid", 0, 0}}, {"back", "mid", "front"}},
                    SortCase{"LowerDepthInFrontOnEqualOrder", {{"near", 0, -1}, {"far", 0, 3}, {"zero", 0, 0}}, {"far", "zero", "near"}},
                    SortCase{"OrderBeatsDepth", {{"a", 1, 10}, {"b", 0, -10}}, {"b", "a"}},
                    SortCase{"CreationOrderBreaksTies", {{"first", 2, 1}, {"second", 2, 1}, {"third", 2, 1}}, {"first", "second", "third"}}),
    [](const auto& i) { return std::string{i.param.title}; });

struct CullCase {
    const char* name;
    Vec3 position;  // the sprite is 8x4 pixels = 0.25 x 0.125 units, pivot at its bottom-left
    bool drawn;
};

class CullTest : public DrawListFixture, public testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, LeavesOutWhatIsWhollyOffScreen) {
    Sprite("s", GetParam().position);
    const engine::DrawList list = Build();
    EXPECT_EQ(list.quads.size(), GetParam().drawn ? 1u : 0u);
    // A sprite outside the view is counted as culled, not just missing from the quads.
    EXPECT_EQ(list.culled, GetParam().drawn ? 0 : 1);
}

// The view reaches 7.5 units to each side and 4.21875 up and down. At x = -7.6 the sprite ends at
// -7.35 and still shows; at -7.75 it ends at exactly -7.5, and merely touching the edge counts as
// outside. The pivot is at the bottom, so 4.22 is already out above, while -4.3 still reaches up
// to -4.175.
INSTANTIATE_TEST_SUITE_P(
    Edges, CullTest,
    testing::Values(CullCase{"Centre", {0, 0}, true}, CullCase{"PartlyLeft", {-7.6f, 0}, true},
                    CullCase{"JustOutLeft", {-7.75f, 0}, false}, CullCase{"PartlyRight", {7.4f, 0}, true},
                    CullCase{"OutRight", {7.5f, 0}, false}, CullCase{"OutAbove", {0, 4.22f}, false},
                    CullCase{"PartlyBelow", {0, -4.3f}, true}, CullCase{"OutBelow", {0, -4.4f}, false}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST_F(DrawListFixture, HiddenAndSpritelessRenderersAreNotDrawn) {
    Sprite("shown", {0, 0});
    Sprite("disabled", {0, 0}).SetVisible(false);
    Sprite("hidden", {0, 0}).Object().SetActive(false);
    Sprite("empty", {0, 0}).sprite = nullptr;
    EXPECT_EQ(Names(Build()), std::vector<std::string>{"shown"});
}

TEST_F(DrawListFixture, QuadsSitOnWholeTargetPixelsAtThePivot) {
    Sprite("s", {1, 0.5f});
    const auto q = Build().quads.at(0);
    // Pivot (1, 0.5) is target pixel (240 + 32, 135 - 16); the box rises 4 pixels from there.
    EXPECT_FLOAT_EQ(q.v[0].x, 272);
    // The top edge: 135 - 16 for the pivot, less the 4 pixels of height.
    EXPECT_FLOAT_EQ(q.v[0].y, 115);
    EXPECT_FLOAT_EQ(q.v[2].x, 280);
    EXPECT_FLOAT_EQ(q.v[2].y, 119);
    // Texture coordinates are pixels on the atlas page, not fractions from 0 to 1.
    EXPECT_FLOAT_EQ(q.v[0].u, static_cast<float>(box->x));
    EXPECT_FLOAT_EQ(q.v[2].u, static_cast<float>(box->x + box->w));
}

TEST_F(DrawListFixture, NegativeScaleAndFlipMirrorAboutThePivot) {
    auto& mirrored = Sprite("scaled", {0, 0});
    mirrored.Object().SetLocalScale({-1, 1});
    auto& flipped = Sprite("flipped", {0, 0});
    flipped.flipX = true;
    auto& both = Sprite("both", {0, 0});
    both.flipX = true;
    both.Object().SetLocalScale({-1, 1});
    const auto list = Build();
    // The three sprites share order and depth, so the quads come in creation order and the index
    // picks the sprite.
    for (int i : {0, 1}) {
        // The picture's left edge (u = x) is now on the right of the pivot.
        EXPECT_FLOAT_EQ(list.quads[i].v[0].x, 240) << i;
        // Unmirrored, the box covers 240 to 248. Mirroring about its own middle would leave it
        // there; about the pivot it moves to 232 to 240.
        EXPECT_FLOAT_EQ(list.quads[i].v[1].x, 232) << i;
    }
    EXPECT_FLOAT_EQ(list.quads[2].v[1].x, 248);  // two mirrors cancel
}

TEST_F(DrawListFixture, RotationTurnsCounterClockwiseOnScreen) {
    Sprite("s", {0, 0}).Object().SetRotation(90);
    const auto q = Build().quads.at(0);
    // The bottom-right corner (8 pixels right of the pivot) ends up 8 pixels above it.
    EXPECT_NEAR(q.v[2].x, 240, 1e-3f);
    // The corner starts at (248, 135) and turns about the pivot (240, 135); up on the screen is a
    // smaller y.
    EXPECT_NEAR(q.v[2].y, 135 - 8, 1e-3f);
}

TEST_F(DrawListFixture, MaterialTintMultipliesTheRenderersColour) {
    auto& a = Sprite("a", {0, 0});
    auto& b = Sprite("b", {1, 0});
    auto wind = std::make_shared<engine::Material>("Wind");
    a.material = b.material = wind;
    a.color = {1, 1, 1, 0.5f};
    // The tint is set after both sprites got the material and reaches both, since they share the
    // one object. Only _TintColor counts; the all-zero _Unrelated would otherwise blacken them.
    wind->SetColor("_TintColor", {1, 0.5f, 1, 0.5f});
    wind->SetColor("_Unrelated", {0, 0, 0, 0});
    const auto list = Build();
    // Channels multiply as fractions and are then rounded: alpha 0.5 * 0.5 * 255 = 63.75 becomes
    // 64, green 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(list.quads[0].v[0].color, (engine::Rgba{255, 128, 255, 64}));
    EXPECT_EQ(list.quads[1].v[0].color, (engine::Rgba{255, 128, 255, 128}));
}

TEST_F(DrawListFixture, ParticlesDrawWithTheSpritesByOrder) {
    Sprite("back", {0, 0}, -1);
    auto& emitter = t.Scene().CreateObject("rain");
    auto& ps = emitter.Add<engine::ParticleSystem>();
    // No rate and no speed leave exactly the three emitted below, all at the emitter.
    ps.emissionRate = 0;
    ps.speedMin = ps.speedMax = 0;
    ps.Emit(3);
    Sprite("front", {0, 0}, 1);
    // Each particle is a quad of its own, sorted by the emitter's order among the sprites.
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"back", "rain", "rain", "rain", "front"}));
    const auto q = Build().quads[1];
    EXPECT_EQ(q.page, engine::SOLID_PAGE);
    EXPECT_GE(q.v[1].x - q.v[0].x, 1);  // a tiny particle still covers a pixel
}

}  // namespace
