/*
 * Covers scene switching, object queries, recipes, transforms, random numbers, the stored settings
 * and the check on web addresses. A load request only names the next scene; running frames
 * performs the switch, which calls the registered builder and then the creation steps of what it
 * built. Carrier and Finder record what those steps did and saw, so the tests can tell the order
 * afterwards. The settings tests use a folder of their own that is made before and deleted after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/Settings.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class Carrier : public engine::Behaviour {
public:
    int difficulty = 0;
    // Counts creation steps, so a test can tell a survivor that was moved from one that was built
    // again.
    int creations = 0;
    void OnCreate() override {
        ++creations;
        GetScene().KeepAcrossScenes(Object());
    }
};

class Finder : public engine::Behaviour {
public:
    Carrier* found = nullptr;
    // Searches just once, during creation, so the pointer stays as a record of what was visible at
    // that moment.
    void OnCreate() override { found = GetScene().FindObjectOfType<Carrier>(); }
};

TEST(Scenes, SurvivorMovesOverAndIsSeenByTheNewScenesCreation) {
    test::TestEngine t;
    t.engine.Scenes().Register("Level", [](engine::Scene& s) { s.CreateObject("Controller").Add<Finder>(); });
    auto& carrier = t.Scene().CreateObject("Difficulty").Add<Carrier>();
    carrier.difficulty = 3;
    t.Scene().CreateObject("Menu");
    t.engine.LoadScene("Level");
    EXPECT_EQ(t.Scene().Name(), "Test");  // at the end of the frame, not at once
    t.RunFrames(1);
    ASSERT_EQ(t.Scene().Name(), "Level");
    EXPECT_EQ(t.Scene().Find("Menu"), nullptr);
    auto* finder = t.Scene().FindObjectOfType<Finder>();
    ASSERT_NE(finder, nullptr);
    // The same address means the object itself changed scenes; a copy with equal values would fail
    // here.
    ASSERT_EQ(finder->found, &carrier);
    EXPECT_EQ(finder->found->difficulty, 3);
    EXPECT_EQ(carrier.creations, 1);  // moved, not made again
}

TEST(Scenes, CreationStepsSeeObjectsBuiltAfterThem) {
    test::TestEngine t;
    t.engine.Scenes().Register("Level", [](engine::Scene& s) {
        s.CreateObject("Controller").Add<Finder>();  // built before the carrier it looks for
        // The difficulty is set after Add returns, yet Finder must find this object: creation
        // steps wait until the whole builder has run.
        s.CreateObject("Carrier").Add<Carrier>().difficulty = 1;
    });
    t.engine.LoadScene("Level");
    t.RunFrames(1);
    auto* finder = t.Scene().FindObjectOfType<Finder>();
    ASSERT_NE(finder, nullptr);
    ASSERT_NE(finder->found, nullptr);
    EXPECT_EQ(finder->found->difficulty, 1);
}

TEST(Scenes, AsyncLoadSwitchesOneFrameLater) {
    test::TestEngine t;
    t.engine.Scenes().Register("Other", [](engine::Scene&) {});
    t.engine.LoadSceneAsync("Other");
    // A plain LoadScene would have switched by the end of this frame; the asynchronous one is
    // still loading and needs a second.
    t.RunFrames(1);
    EXPECT_EQ(t.Scene().Name(), "Test");
    EXPECT_TRUE(t.engine.IsLoading());
    t.RunFrames(1);
    EXPECT_EQ(t.Scene().Name(), "Other");
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
    test::TestEngine t;
    test::LogCapture log;
    EXPECT_FALSE(t.engine.LoadScene("Nowhere"));
    t.RunFrames(1);
    EXPECT_EQ(t.Scene().Name(), "Test");
    EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));
}

TEST(Scenes, QueriesSeeActiveObjectsInCreationOrder) {
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A").Add<Carrier>();
    auto& hidden = t.Scene().CreateObject("B");
    hidden.Add<Carrier>();
    hidden.SetActive(false);
    auto& c = t.Scene().CreateObject("C").Add<Carrier>();
    EXPECT_EQ(t.Scene().FindObjectOfType<Carrier>(), &a);
    // The carrier on the hidden object is left out of the list, and the lookup by name below skips
    // hidden objects too.
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a, &c}));
    EXPECT_EQ(t.Scene().Find("B"), nullptr);
}

// Adds nothing, so it only checks that a query for the base class also returns derived behaviours.
class Heir : public Carrier {};
struct Labelled {
    virtual ~Labelled() = default;
    int label = 5;
};
// With Labelled as the first base, the Behaviour part sits at another address than the Labelled
// part. A query that reinterpreted the Behaviour pointer instead of converting it would hand out a
// wrong Labelled pointer.
class LabelledPart : public Labelled, public engine::Behaviour {};  // not at the start of its object

TEST(Scenes, QueriesKeepAttachOrderWhileBehavioursComeAndGo) {
    test::TestEngine t;
    auto& early = t.Scene().CreateObject("Early");
    auto& a = early.Add<Carrier>();
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a}));  // asked once already
    auto& gone = t.Scene().CreateObject("Gone").Add<Carrier>();
    auto& heir = t.Scene().CreateObject("Heir").Add<Heir>();
    // Separates attach order from object order: this carrier sits on the oldest object but must
    // come last in the list.
    auto& late = early.Add<Carrier>();  // attached last, to the first object
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a, &gone, &heir, &late}));
    t.Scene().Remove(gone.Object());
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a, &gone, &heir, &late}));  // until the frame's end
    t.RunFrames(1);
    auto& newcomer = t.Scene().CreateObject("New").Add<Carrier>();
    heir.Object().SetActive(false);
    // By now the removed carrier is gone and the heir is hidden, so two of the four earlier
    // entries drop out while the rest keep their order.
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a, &late, &newcomer}));
    EXPECT_EQ(t.Scene().FindObjectOfType<Heir>(), nullptr);
    heir.Object().SetActive(true);
    EXPECT_EQ(t.Scene().FindObjectOfType<Heir>(), &heir);
    // Shown again, the heir returns to its old place between a and late; it is not appended as if
    // newly attached.
    EXPECT_EQ(t.Scene().FindObjectsOfType<Carrier>(), (std::vector<Carrier*>{&a, &heir, &late, &newcomer}));
    // A class that is not the behaviour's first base is handed out as itself.
    auto& part = t.Scene().CreateObject("Part").Add<LabelledPart>();
    Labelled* found = t.Scene().FindObjectOfType<Labelled>();
    EXPECT_EQ(found, static_cast<Labelled*>(&part));
    ASSERT_NE(found, nullptr);
    // Reads through the returned pointer, which gives 5 only if it really points at the Labelled
    // part.
    EXPECT_EQ(found->label, 5);
}

struct GuardValues {
    float health = 10;
    std::string tag = "BoxSoldier";
};
// Keeps the health that OnCreate saw apart from the current one. If creation ran inside Add,
// before the recipe assigned the value, healthAtCreation would stay 0.
class Guard : public engine::Behaviour {
public:
    float health = 0;
    float healthAtCreation = 0;
    void OnCreate() override { healthAtCreation = health; }
};

TEST(Templates, CopyTakesTheValuesOfThatMomentAndIsCreatedBeforeReturning) {
    test::TestEngine t;
    auto recipe = engine::MakeRecipe<GuardValues>("Guard", {}, [](engine::GameObject& root, const GuardValues& v) {
        root.SetTag(v.tag);
        root.Add<Guard>().health = v.health;
        root.GetScene().CreateObject("Shield", &root);
    });
    auto& first = t.Scene().Instantiate(*recipe, {3, 1, 0}, 0);
    // Changed between the two copies: the first must keep its 10, the second must be built with
    // 25.
    recipe->values.health = 25;
    auto& second = t.Scene().Instantiate(*recipe, {-2, 0, 0}, 0);
    EXPECT_EQ(first.Get<Guard>().healthAtCreation, 10);  // the tree was built before creation ran
    EXPECT_EQ(second.Get<Guard>().healthAtCreation, 25);
    EXPECT_EQ(first.Get<Guard>().health, 10);
    EXPECT_EQ(second.Position(), (engine::Vec3{-2, 0, 0}));
    EXPECT_EQ(second.Tag(), "BoxSoldier");
    EXPECT_NE(second.FindChild("Shield"), nullptr);
}

TEST(Transforms, ChildFollowsParentMirrorAndScale) {
    test::TestEngine t;
    auto& parent = t.Scene().CreateObject("P");
    auto& child = t.Scene().CreateObject("C", &parent);
    child.SetLocalPosition({1, 2, 0.5f});
    parent.SetPosition(engine::Vec3{10, 0, 1});
    parent.SetLocalScale({-2, 1});  // mirrored and stretched
    // Scale applies to the local position before the parent's is added: x = 10 + (-2 * 1) = 8 and
    // y = 0 + 1 * 2 = 2. Depth is not scaled, so z = 1 + 0.5 = 1.5.
    EXPECT_EQ(child.Position(), (engine::Vec3{8, 2, 1.5f}));
    child.SetPosition(engine::Vec3{6, 1, 1});
    // Setting a world position solves the same sum backwards: x = (6 - 10) / -2 = 2, y = 1 / 1 =
    // 1, z = 1 - 1 = 0.
    EXPECT_EQ(child.LocalPosition(), (engine::Vec3{2, 1, 0}));
    parent.SetLocalScale({1, 1});
    // A quarter turn takes the local offset (2, 1) to (-1, 2), and adding the parent's x of 10
    // gives (9, 2). The rotation goes through sine and cosine, hence the tolerance below.
    parent.SetLocalRotation(90);
    const auto p = child.Position();
    EXPECT_NEAR(p.x, 9, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST(Randomness, SameSeedSameRunAndRangesHold) {
    auto draw = [](uint64_t seed) {
        engine::Random r(seed);
        std::vector<float> v;
        // Each entry adds a whole-number draw and a float draw, so the comparison of seeds covers
        // both kinds of range.
        for (int i = 0; i < 1000; ++i) v.push_back(float(r.Range(-3, 4)) + r.Range(0.2f, 0.95f));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    engine::Random r(5);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        // The upper end is excluded for whole numbers: -3 to 3 can come out, 4 cannot. With seven
        // values and 10000 draws, both ends are practically certain to appear. The float range
        // below may touch its upper end.
        const int k = r.Range(-3, 4);
        ASSERT_GE(k, -3);
        ASSERT_LT(k, 4);
        sawMin |= k == -3;
        sawMaxMinusOne |= k == 3;
        const float f = r.Range(0.2f, 0.95f);
        ASSERT_GE(f, 0.2f);
        ASSERT_LE(f, 0.95f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // Equal ends give that value back, although for whole numbers the range would strictly be
    // empty.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

class SettingsTest : public testing::Test {
protected:
    // The test's name is part of the folder's name, so the tests of this fixture do not write into
    // each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("htv-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string File() const { return (dir / "settings.txt").string(); }
};

TEST_F(SettingsTest, SurviveARestart) {
    engine::Settings s(File());
    s.SetInt("saveFileId", 2);
    s.SetFloat("musicVolume", 0.25f);
    // Tabs and newlines separate fields and lines in the file, so this value survives only if
    // saving escapes them and loading undoes it.
    s.SetString("name", "tab\there\nand newline");
    ASSERT_TRUE(s.Save());
    engine::Settings again(File());
    again.Load();
    EXPECT_EQ(again.GetInt("saveFileId"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("musicVolume"), 0.25f);
    EXPECT_EQ(again.GetString("name"), "tab\there\nand newline");
}

TEST_F(SettingsTest, ACorruptLineIsLoggedAndTheGoodOnesKept) {
    std::ofstream(File()) << "saveFileId\ti\t2\ngarbage without tabs\n";
    test::LogCapture log;
    engine::Settings s(File());
    s.Load();
    EXPECT_EQ(s.GetInt("saveFileId", -1), 2);
    EXPECT_TRUE(log.Contains("line 2 \"garbage without tabs\": expected key, type and value separated by tabs"));
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFile) {
    engine::Settings s(File());
    s.SetInt("saveFileId", 1);
    ASSERT_TRUE(s.Save());
    std::string error;
    // The target is a folder now: the rename must fail and the old contents stay readable elsewhere.
    const std::string blocked = (dir / "blocked").string();
    // The inner folder makes the target non-empty, and a file cannot be renamed over a folder.
    std::filesystem::create_directories(dir / "blocked" / "inside");
    EXPECT_FALSE(engine::WriteFileAtomically(blocked, "x", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked" / "inside"));
    // The new contents go to a temporary file first; after the failed rename no file with ".tmp."
    // in its name may stay behind.
    size_t leftovers = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++leftovers;
    EXPECT_EQ(leftovers, 0u);
}

}  // namespace

namespace {
TEST(WebPages, OnlyPlainWebAddressesAreHandedOn) {
    test::LogCapture log;
    // The list mixes other schemes, a space, a line break and an empty address. Each must be
    // refused, so running the test opens no page.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/ a", "ftp://host",
                                "https://example.org/\n--flag", ""})
        EXPECT_FALSE(engine::OpenWebPage(refused)) << refused;
    EXPECT_TRUE(log.Contains("open web page: refused address"));
}
}  // namespace
