// Tables that inherit: a component registered with its base finds the
// base's fields and operations (and their base's) in its own table, set from
// scene values and called by name on the component itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace curbside {

// Two bases that scenes never place, under one component.
class TableRoot : public Component {
  CURBSIDE_COMPONENT_BASE(TableRoot)

  int depth = 0;
  // One log for the whole hierarchy. Each operation writes the class whose body ran, so a test can
  // tell an override from the base's version and see the order of calls.
  std::vector<std::string> calls;

  void Ping() { calls.push_back("TableRoot.Ping"); }
};

class TableStage : public TableRoot {
  CURBSIDE_COMPONENT_BASE(TableStage)

  float delay = 0.0f;
  Ref<GameObject> target;

  // Registered below through a pointer to this base member. Calling through such a pointer is
  // still a virtual call, which is how the table entry made for TableStage can reach the override
  // in TableLeaf.
  virtual void Open(std::string how) { calls.push_back("TableStage.Open " + how); }
};

class TableLeaf : public TableStage {
  CURBSIDE_COMPONENT(TableLeaf)

  std::string label;

  // Not listed in TableLeaf's own registration; the entry inherited from TableStage serves it.
  // Listing it again would be a duplicate name, which registration refuses.
  void Open(std::string how) override { calls.push_back("TableLeaf.Open " + how); }
  void Close() { calls.push_back("TableLeaf.Close"); }
};

// Each table lists only what its own class adds and names its direct base. TableLeaf gets the
// entries of TableRoot by way of TableStage.
CURBSIDE_REGISTER_BASE(TableRoot, Field("depth", &TableRoot::depth),
                       Operation("Ping", &TableRoot::Ping))
CURBSIDE_REGISTER_BASE_WITH_BASE(TableStage, TableRoot, Field("delay", &TableStage::delay),
                                 Field("target", &TableStage::target),
                                 Operation("Open", &TableStage::Open))
CURBSIDE_REGISTER_COMPONENT_WITH_BASE(TableLeaf, TableStage, Field("label", &TableLeaf::label),
                                      Operation("Close", &TableLeaf::Close))

namespace {

using testing::TestWorld;

// Fields and operations both have a `name`, so one template serves both lists. It keeps their
// order, which the test compares as well.
template <class Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& entry : entries) names.push_back(entry.name);
  return names;
}

// The order runs from the component up to its furthest base: "label" from TableLeaf, "delay" and
// "target" from TableStage, then "depth" from TableRoot.
TEST(ComponentTables, AComponentListsItsOwnEntriesThenEachBasesOnce) {
  const ComponentType& type = TableLeaf::StaticType();
  EXPECT_EQ(NamesOf(type.fields), (std::vector<std::string>{"label", "delay", "target", "depth"}));
  EXPECT_EQ(NamesOf(type.operations), (std::vector<std::string>{"Close", "Open", "Ping"}));
  EXPECT_EQ(ComponentType::Find("TableStage"), nullptr) << "a base is not placeable";
  EXPECT_EQ(ComponentType::Find("TableRoot"), nullptr);
}

class InheritedTableTest : public ::testing::Test {
 protected:
  InheritedTableTest() {
    // The scene text gives a value for a field of every level, all in one flat component entry,
    // and "target" names another object of the same scene.
    world.LoadSceneText("Inherited", R"({"objects": [
      {"name": "Door"},
      {"name": "Stage", "components": [{"type": "TableLeaf", "label": "front",
        "delay": 1.5, "target": {"ref": "Door"}, "depth": 3}]}]})");
    leaf = GameObject::Find("Stage")->GetComponent<TableLeaf>();
  }

  TestWorld world;
  TableLeaf* leaf = nullptr;
};

TEST_F(InheritedTableTest, SceneValuesSetTheBasesFieldsOnTheComponent) {
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->label, "front");
  EXPECT_FLOAT_EQ(leaf->delay, 1.5f);
  EXPECT_EQ(leaf->target.get(), GameObject::Find("Door"));
  EXPECT_EQ(leaf->depth, 3);
  const ComponentType& type = leaf->type();
  // Here `write` turns the field back into JSON. The reference comes out in the same form the
  // scene text used, an object with "ref".
  EXPECT_EQ(type.FindField("depth")->write(*leaf), 3);
  EXPECT_EQ(type.FindField("target")->write(*leaf), (nlohmann::json{{"ref", "Door"}}));
}

TEST_F(InheritedTableTest, TheBasesOperationsAreCalledByNameOnTheComponent) {
  const ComponentType& type = leaf->type();
  const OperationInfo* open = type.FindOperation("Open");
  ASSERT_NE(open, nullptr);
  // The kind follows from the std::string parameter of Open, and the call below has to pass an
  // argument of that kind.
  EXPECT_EQ(open->argument, ArgumentKind::String);
  open->call(*leaf, std::string("slowly"));
  // Invoke goes through the name with a delay of zero. The step gives it its turn before Close is
  // called, and the order expected in `calls` rests on that.
  leaf->Invoke("Ping", 0.0f);
  world.Step();
  type.FindOperation("Close")->call(*leaf, {});
  // A virtual operation of a base reaches the component's override.
  EXPECT_EQ(leaf->calls, (std::vector<std::string>{"TableLeaf.Open slowly", "TableRoot.Ping",
                                                   "TableLeaf.Close"}));
}

TEST(ComponentTables, ANameListedTwiceInOneTableIsRefusedAtRegistration) {
  struct Case {
    const char* typeName;
    std::vector<ReflectEntry> entries;
    const char* twice;
  };
  // The clashes come from three places: the direct base ("delay"), the base's base ("Ping") and
  // the component's own list ("label"). The first two entries point at members unlike the base's,
  // so the name alone decides.
  const Case cases[] = {
      {"TableLeafWithBaseField", WithBaseEntries<TableStage>({Field("delay", &TableLeaf::label)}),
       "field \"delay\""},
      {"TableLeafWithBaseOperation",
       WithBaseEntries<TableStage>({Operation("Ping", &TableLeaf::Close)}), "operation \"Ping\""},
      {"TableLeafWithOwnTwin",
       {Field("label", &TableLeaf::label), Field("label", &TableLeaf::label)},
       "field \"label\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeName);
    // Taken before the attempt, so that the check after it shows a refused table leaves the
    // registry as it was.
    const int registered = ComponentType::count();
    try {
      RegisterComponentType<TableLeaf>(c.typeName, c.entries);
      ADD_FAILURE() << "registered";
    } catch (const std::logic_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.typeName), std::string::npos) << message;
      EXPECT_NE(message.find(c.twice), std::string::npos) << message;
    }
    EXPECT_EQ(ComponentType::Find(c.typeName), nullptr);
    EXPECT_EQ(ComponentType::count(), registered) << "a refused type takes no id";
  }
}

}  // namespace
}  // namespace curbside
