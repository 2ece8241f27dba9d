// A person drawn at another size keeps his feet on the pivot and grows by that size in every
// measurement (the summoned warrior is a quarter bigger than a soldier).
#include <gtest/gtest.h>

#include "game/art/Figure.hpp"
#include "game/art/Palette.hpp"

namespace {

using game::art::DrawFigure;

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Box Opaque(const engine::Image& img) {
    Box b;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.Get(x, y).a > 0) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

game::art::FigureLook Look() {
    game::art::FigureLook look;
    look.skin = game::art::SKIN;
    look.hair = game::art::HAIR;
    look.tunic = look.sleeve = look.cape = game::art::BLUE;
    look.trousers = look.boots = look.belt = look.headgear = game::art::WOOD;
    return look;
}

struct SizeCase { const char* name; float size; };
class FigureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(FigureSize, GrowsByItsSizeAboutTheSoles) {
    game::art::Pose pose;
    const Box normal = Opaque(DrawFigure(Look(), pose));
    const engine::Image sized = DrawFigure(Look(), pose, GetParam().size);
    const Box big = Opaque(sized);
    EXPECT_EQ(big.bottom, normal.bottom);  // he stands on the same line
    const float heightRatio = float(big.bottom - big.top + 1) / float(normal.bottom - normal.top + 1);
    EXPECT_NEAR(heightRatio, GetParam().size, 0.06f);
    const float widthRatio = float(big.right - big.left + 1) / float(normal.right - normal.left + 1);
    EXPECT_NEAR(widthRatio, GetParam().size, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Table, FigureSize,
                         testing::Values(SizeCase{"SummonedWarrior", 1.25f}, SizeCase{"Lad", 0.88f}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
