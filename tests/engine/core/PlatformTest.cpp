// Opening web pages: what is refused before anything is started, and what happens with and without
// a program to open them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Platform.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Checks both outcomes of OpenWebPage through its return value and the log. Addresses without a
// usable host must be refused, and accepted ones are tried with PATH pointing at a private folder
// that holds either nothing or a fake xdg-open script. The script records its argument in a file,
// which the test waits for and compares with the address it passed in. The tests that start or
// look for a program are left out on Windows and macOS.
struct RefusedAddress {
    const char* name;
    const char* url;
};

class WebPageRefused : public testing::TestWithParam<RefusedAddress> {};

TEST_P(WebPageRefused, IsNotHandedOnAndIsLogged) {
    test::LogCapture log;
    EXPECT_FALSE(engine::OpenWebPage(GetParam().url));
    EXPECT_TRUE(log.Contains(std::string("open web page: refused address \"") + GetParam().url + "\""));
}

// These have a valid scheme but no host: what follows the slashes is a path, query, fragment, port
// or user name, or brackets that are empty or never closed.
INSTANTIATE_TEST_SUITE_P(
    EmptyHosts, WebPageRefused,
    testing::Values(RefusedAddress{"BareHttp", "http://"}, RefusedAddress{"BareHttps", "https://"},
                    RefusedAddress{"PathOnly", "https:///index.html"}, RefusedAddress{"QueryOnly", "http://?q=1"},
                    RefusedAddress{"FragmentOnly", "http://#top"}, RefusedAddress{"PortOnly", "http://:8080/"},
                    RefusedAddress{"UserOnly", "https://someone@/"}, RefusedAddress{"EmptyIpv6", "http://[]/"},
                    RefusedAddress{"UnclosedIpv6", "http://[::1/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets PATH for one test and puts it back.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv("PATH")) m_old = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() {
        if (m_old) setenv("PATH", m_old->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    // Empty when PATH was not set at all, so the destructor unsets it rather than leaving it as an
    // empty string.
    std::optional<std::string> m_old;
};

class WebPageOpener : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests running at the same time out of each other's
        // folders; remove_all clears leftovers from an earlier process with the same id.
        m_dir = std::filesystem::temp_directory_path() /
                ("htv-opener-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};

#if !defined(_WIN32) && !defined(__APPLE__)
TEST_F(WebPageOpener, WithoutAProgramToOpenItTheFailureIsReportedAndLogged) {
    test::LogCapture log;
    ScopedPath path(m_dir.string());  // an empty folder: no xdg-open anywhere on it
    EXPECT_FALSE(engine::OpenWebPage("https://example.org/"));
    EXPECT_TRUE(log.Contains("open web page https://example.org/: no program to open it"));
}

TEST_F(WebPageOpener, APlainAddressReachesTheOpenerUnchanged) {
    const std::filesystem::path opened = m_dir / "opened";
    const std::filesystem::path opener = m_dir / "xdg-open";
    {
        // The inner block closes the script before it is run, since Linux refuses to execute a
        // file still open for writing. The script writes to a ".part" file and then renames it, so
        // once "opened" exists its content is complete. It calls /bin/mv by full path because PATH
        // holds only the test folder.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part'\n/bin/mv '" << opened.string()
               << ".part' '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string url = "https://example.org/a?b=c#d";
    {
        ScopedPath path(m_dir.string());
        ASSERT_TRUE(engine::OpenWebPage(url));
    }
    // The opener runs detached; give it time to write what it was given.
    for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The wait lasts at most about 500 times 20 ms, ten seconds. If the file never appeared, the
    // stream yields nothing and the comparison fails with an empty string.
    std::ifstream in(opened);
    const std::string got{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(got, url);
}
#endif

}  // namespace
