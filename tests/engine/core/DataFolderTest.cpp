// The user's data folder follows XDG_DATA_HOME only when it is an absolute path, as the XDG rules
// say; anything else is the default under the home folder, never the root or the current folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Platform.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Sets an environment variable for the test's length (nullopt: unset) and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct XdgCase {
    const char* name;
    std::optional<std::string> xdgDataHome;  // "<tmp>/" is replaced by the test's folder
    const char* expected;                    // under the test's folder
};

class DataFolder : public testing::TestWithParam<XdgCase> {};

TEST_P(DataFolder, IsUnderTheHomeFolderUnlessXdgDataHomeIsAbsolute) {
    const XdgCase& c = GetParam();
    test::TempFolder folder;
    test::LogCapture log;
    std::optional<std::string> xdg = c.xdgDataHome;
    if (xdg && xdg->rfind("<tmp>/", 0) == 0) xdg = folder.Path() + xdg->substr(5);
    ScopedEnv home("HOME", folder.Path("home"));
    ScopedEnv data("XDG_DATA_HOME", xdg);
    EXPECT_EQ(engine::DefaultDataFolder(), folder.Path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    XdgDataHome, DataFolder,
    testing::Values(XdgCase{"unset", std::nullopt, "home/.local/share/HoldTheVillage/HoldTheVillage"},
                    XdgCase{"empty", std::string(), "home/.local/share/HoldTheVillage/HoldTheVillage"},
                    XdgCase{"relative", std::string("some/folder"), "home/.local/share/HoldTheVillage/HoldTheVillage"},
                    XdgCase{"absolute", std::string("<tmp>/xdg"), "xdg/HoldTheVillage/HoldTheVillage"}),
    test::CaseName{});

}  // namespace
