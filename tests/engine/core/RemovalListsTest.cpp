// Removing several objects in one frame takes exactly them, children included, out of the scene's
// lists: the others are still called in attach order, found by queries and counted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

class Caller : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void OnUpdate() override { journal->push_back(Object().Name()); }
    void OnAfterUpdate() override {}
};

struct RemovalCase {
    const char* name;
    std::vector<int> removed;  // of the objects 0..5; object 6 is a child of object 2
    std::vector<std::string> left;
};
class RemovalLists : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalLists, TheOthersStayInOrder) {
    const RemovalCase& c = GetParam();
    test::TestEngine t;
    std::vector<std::string> journal;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 6; ++i) objects.push_back(&t.Scene().CreateObject("O" + std::to_string(i)));
    objects.push_back(&t.Scene().CreateObject("O6", objects[2]));
    for (auto* o : objects) o->Add<Caller>().journal = &journal;
    objects[4]->Add<Caller>().journal = &journal;  // a second one, attached last
    t.Scene().FindObjectsOfType<Caller>();           // the query's list exists before the removal
    t.RunFrames(1);
    for (int i : c.removed) t.Scene().Remove(*objects[size_t(i)]);
    t.RunFrames(1);
    journal.clear();
    t.RunFrames(1);
    EXPECT_EQ(journal, c.left);
    std::vector<std::string> found;
    for (Caller* k : t.Scene().FindObjectsOfType<Caller>()) found.push_back(k->Object().Name());
    EXPECT_EQ(found, c.left);
    EXPECT_EQ(t.Scene().ObjectCount(), std::set<std::string>(c.left.begin(), c.left.end()).size());
}

INSTANTIATE_TEST_SUITE_P(
    Removals, RemovalLists,
    testing::Values(RemovalCase{"None", {}, {"O0", "O1", "O2", "O3", "O4", "O5", "O6", "O4"}},
                    RemovalCase{"First", {0}, {"O1", "O2", "O3", "O4", "O5", "O6", "O4"}},
                    RemovalCase{"Last", {5}, {"O0", "O1", "O2", "O3", "O4", "O6", "O4"}},
                    RemovalCase{"ParentWithItsChild", {2}, {"O0", "O1", "O3", "O4", "O5", "O4"}},
                    RemovalCase{"SeveralOutOfOrder", {5, 1, 3}, {"O0", "O2", "O4", "O6", "O4"}},
                    RemovalCase{"ChildAndParentBoth", {6, 2}, {"O0", "O1", "O3", "O4", "O5", "O4"}},
                    RemovalCase{"ObjectWithTwo", {4}, {"O0", "O1", "O2", "O3", "O5", "O6"}},
                    RemovalCase{"Everything", {0, 1, 2, 3, 4, 5}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
