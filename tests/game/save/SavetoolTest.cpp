// The save tool as a user runs it: the executable next to the test binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test drives the built command-line tool as a separate process and judges it by exit status,
// captured output and the files it leaves. SetUp locates the executable and makes a fresh
// temporary folder, Run launches the tool through the shell, and Read fetches what it printed.
// Each Run overwrites the same out and err files, so a test has to read them before its next Run.
class SavetoolTest : public testing::Test {
protected:
    void SetUp() override {
        // Resolved from the running test binary, so the working directory the tests start in
        // doesn't matter.
        m_tool = fs::read_symlink("/proc/self/exe").parent_path() / "savetool";
        if (!fs::exists(m_tool)) GTEST_SKIP() << "savetool is not built next to the tests";
        std::string pattern = (fs::temp_directory_path() / "savetool-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the path is copied to m_folder only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        // Still empty when SetUp skipped or failed early, as TearDown runs then too.
        if (!m_folder.empty()) fs::remove_all(m_folder);
    }

    // Runs the tool with arguments (single-quoted for the shell); returns the exit status.
    int Run(const std::vector<std::string>& args) {
        // Single quotes let the double quotes in soldiersPosX="20.5,31.25" reach the tool
        // unchanged; an argument holding a single quote would break the command.
        std::string command = "'" + m_tool.string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >'" + (m_folder / "out").string() + "' 2>'" + (m_folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const char* name) {
        std::ifstream in(m_folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_tool;
    fs::path m_folder;
};

TEST_F(SavetoolTest, WritesAndDumpsMembers) {
    const std::string save = (m_folder / "autosave1.dat").string();
    ASSERT_EQ(Run({"write", save, "wave=14", "coins=20.5", "soldiersPosX=\"20.5,31.25\"", "playedTime=600000000"}), 0)
        << Read("err");
    ASSERT_EQ(Run({"dump", save}), 0) << Read("err");
    const std::string out = Read("out");
    // A prefix test. The first line has no newline before it, so the "\n..." searches below
    // couldn't find it.
    EXPECT_EQ(out.rfind("musicWaves=0\n", 0), 0u);
    for (const char* line : {"\nwave=14\n", "\ncoins=20.5\n", "\nsoldiersPosX=\"20.5,31.25\"\n", "\nplayedTime=600000000\n",
                             "\nlastSaveTime=null\n", "\nkids=1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST_F(SavetoolTest, RefusesBadInputWithStatusAndMessage) {
    const std::string save = (m_folder / "autosave1.dat").string();
    // wave=1 is valid and comes first, yet the bad member after it must keep the file from being
    // created.
    EXPECT_EQ(Run({"write", save, "wave=1", "nosuch=3"}), 2);
    EXPECT_NE(Read("err").find("unknown member \"nosuch\""), std::string::npos);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(Run({"write", save, "coins=abc"}), 2);
    EXPECT_FALSE(fs::exists(save));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(save) << "not a save";
    EXPECT_EQ(Run({"dump", save}), 1);
    EXPECT_NE(Read("err").find("cannot load"), std::string::npos) << Read("err");
    EXPECT_EQ(Run({"dump", (m_folder / "none.dat").string()}), 1);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(Read("out").find("usage: savetool dump FILE"), std::string::npos);
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

}  // namespace
