/*
 * Checks the pixel-art drawing functions by building small images and comparing single pixels or
 * whole pictures. Grids of characters go in through ImageFromGrid, and Text turns the result back
 * into characters, so a failure prints as a readable picture. Shading and shape tests read pixels
 * with At instead, because they depend on exact edges and on drawing order.
 */
#include "engine/gfx/PixelArt.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {

using engine::Image;
using engine::Rgba;

constexpr Rgba RED{200, 0, 0, 255}, BLUE{0, 0, 200, 255}, INK{10, 10, 20, 255};

// The sink holds this object's address, so the capture must stay in place and the destructor must
// remove the sink before lines is gone. It sets no sink rather than restoring an earlier one, so
// captures don't nest.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { engine::SetLogSink(nullptr); }
};

// The picture as text, one char a pixel: '.' clear, 'r' red, 'b' blue, 'k' ink, '?' anything else.
std::vector<std::string> Text(const Image& img) {
    std::vector<std::string> rows;
    for (int y = 0; y < img.Height(); ++y) {
        std::string row;
        for (int x = 0; x < img.Width(); ++x) {
            const Rgba c = img.At(x, y);
            // Opacity is tested first, so a clear pixel gives '.' whatever colour values it still
            // carries.
            row += !c.Opaque() ? '.' : c == RED ? 'r' : c == BLUE ? 'b' : c == INK ? 'k' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GridSpriteTest, CharactersMapToPaletteAndShortRowsArePadded) {
    const engine::GridPalette pal{{'r', RED}, {'b', BLUE}};
    // The widest row sets the width at 3, so "b" gains two clear pixels. '.' and the space have no
    // palette entry, yet both come out clear.
    const Image img = engine::ImageFromGrid({"rb.", "b", " r"}, pal, "test");
    EXPECT_EQ(Text(img), (std::vector<std::string>{"rb.", "b..", ".r."}));
}

TEST(GridSpriteTest, AnUnknownCharacterIsLoggedOnceAndDrawnTransparent) {
    LogCapture log;
    const engine::GridPalette pal{{'r', RED}};
    const Image img = engine::ImageFromGrid({"rzr", "zzr"}, pal, "icon/broken");
    EXPECT_EQ(Text(img), (std::vector<std::string>{"r.r", "..r"}));
    // 'z' occurs three times over two rows, but the warning comes once for the whole image.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("icon/broken"), std::string::npos);
    EXPECT_NE(log.lines[0].find("'z'"), std::string::npos);
}

struct OutlineCase {
    const char* name;
    std::vector<std::string> shape;
    bool corners;
    std::vector<std::string> expected;
};

class OutlineTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, InkGoesOnClearPixelsTouchingTheShape) {
    const OutlineCase& c = GetParam();
    // These views point into the parameter's strings, which outlive the calls below.
    std::vector<std::string_view> rows(c.shape.begin(), c.shape.end());
    Image img = engine::ImageFromGrid(rows, engine::GridPalette{{'r', RED}}, "outline");
    engine::Outline(img, INK, c.corners);
    EXPECT_EQ(Text(img), c.expected);
}

// With corners off, only side neighbours get ink: in TouchesTheEdge the last pixel meets the shape
// diagonally and stays clear. In HoleInside the enclosed pixel is inked as well.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OutlineTest,
    testing::Values(OutlineCase{"DotSides", {"...", ".r.", "..."}, false, {".k.", "krk", ".k."}},
                    OutlineCase{"DotCorners", {"...", ".r.", "..."}, true, {"kkk", "krk", "kkk"}},
                    OutlineCase{"HoleInside", {".....", ".rrr.", ".r.r.", ".rrr.", "....."}, false,
                                {".kkk.", "krrrk", "krkrk", "krrrk", ".kkk."}},
                    OutlineCase{"TouchesTheEdge", {"rr.", "..."}, false, {"rrk", "kk."}}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(ShadeLayerTest, LightOnTheUpperLeftEdgesDarkOnTheLowerRight) {
    Image img(6, 6);
    engine::FillRect(img, 1, 1, 4, 4, RED);
    const engine::Ramp ramp{Rgba{1, 1, 1, 255}, Rgba{2, 2, 2, 255}, Rgba{3, 3, 3, 255}};
    engine::ShadeLayer(img, ramp);
    EXPECT_EQ(img.At(1, 2), ramp.light);  // left edge
    EXPECT_EQ(img.At(2, 1), ramp.light);  // top edge
    EXPECT_EQ(img.At(2, 2), ramp.mid);    // inside
    EXPECT_EQ(img.At(4, 3), ramp.dark);   // right edge
    EXPECT_EQ(img.At(3, 4), ramp.dark);   // bottom edge
    EXPECT_EQ(img.At(1, 4), ramp.mid);    // lower-left corner faces both ways
    EXPECT_FALSE(img.At(0, 0).Opaque());  // clear stays clear
}

TEST(PrimitivesTest, ShapesStayInsideTheImageAndFillWhatTheyCover) {
    Image img(8, 8);
    engine::FillEllipse(img, 4, 4, 3, 3, RED);
    // Order matters, as each shape paints over the one before. The band has radius 2 around the
    // diagonal, and the centre of pixel (4, 1) is 3/√2, about 2.12, away from it, so the circle's
    // red survives there.
    engine::FillCapsule(img, {-5, -5}, {20, 20}, 2, BLUE);  // runs far outside
    engine::FillPolygon(img, {{0, 8}, {4, 4}, {8, 8}}, RED);
    EXPECT_EQ(img.At(4, 1), RED);  // top of the circle
    EXPECT_EQ(img.At(0, 0), BLUE);
    EXPECT_EQ(img.At(4, 7), RED);  // the polygon drew over the diagonal
    EXPECT_EQ(img.At(7, 7), BLUE);  // its right edge runs through this pixel's centre: left out
    EXPECT_FALSE(img.At(0, 4).Opaque());
}

TEST(PrimitivesTest, FlipMirrorsColumns) {
    const Image img = engine::ImageFromGrid({"rb."}, engine::GridPalette{{'r', RED}, {'b', BLUE}}, "flip");
    EXPECT_EQ(Text(engine::FlipH(img)), (std::vector<std::string>{".br"}));
}

TEST(DitherTest, CoverageMatchesTheRequestedFraction) {
    // Each fraction is a whole number of sixteenths, so the 4x4 block must have exactly 0, 4, 8,
    // 12 or 16 pixels on and the cast loses nothing.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        int on = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) on += engine::Dither(x, y, t);
        EXPECT_EQ(on, static_cast<int>(t * 16)) << "t = " << t;
    }
}

TEST(NoiseTest, PeriodicNoiseTilesHorizontally) {
    for (float y : {0.0f, 13.5f, 40.0f})
        for (float x : {0.0f, 5.0f, 31.0f}) EXPECT_FLOAT_EQ(engine::ValueNoise(x, y, 16, 7, 128), engine::ValueNoise(x + 128, y, 16, 7, 128));
}

}  // namespace
