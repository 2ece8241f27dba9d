// A level asks the art for every picture and animation its units and buildings play; none may be
// missing (a missing one is logged as `assets: no animation "..."` and the unit shows nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

class LevelAssets : public testing::TestWithParam<const char*> {};

TEST_P(LevelAssets, ARunLogsNoMissingPictureOrAnimation) {
    std::vector<std::string> missing;
    engine::SetLogSink([&missing](engine::LogLevel, std::string_view line) {
        if (line.find("assets: no ") != std::string_view::npos) missing.emplace_back(line);
    });
    {
        test::LevelFixture level(3, GetParam());
        level.Seconds(5);
    }
    engine::SetLogSink(nullptr);
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " missing, the first: " << (missing.empty() ? "" : missing[0]);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelAssets, testing::Values("Level", "LevelWinter"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
