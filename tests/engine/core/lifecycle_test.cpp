// The callback order of the object model, as game code relies on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace curbside {

// Notes every callback it receives as "label.Callback".
class Recorder : public Component {
  CURBSIDE_COMPONENT(Recorder)
  std::string label = "R";
  // These flags are set from the scene text through the registered fields, so they already hold
  // when Awake runs.
  bool destroyInUpdate = false;
  bool destroyInAwake = false;
  bool tickForever = false;
  // Shared by all recorders, so the order between objects is kept and the entries of a destroyed
  // recorder can still be read.
  static std::vector<std::string> events;

  void Awake() override {
    Note("Awake");
    // The destroy is deferred: OnEnable still follows this Awake, and the teardown comes in the
    // next frame.
    if (destroyInAwake) Destroy(gameObject);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (tickForever) StartCoroutine(Tick());
  }
  void Update() override {
    Note("Update");
    if (destroyInUpdate) Destroy(gameObject);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) { events.push_back(label + "." + what); }
  // Has no end of its own, so it runs until the engine stops it; that makes it show whether
  // disabling or deactivating ends a sequence.
  Coroutine Tick() {
    while (true) {
      // Waits before the first note, so a sequence begun in Start ticks for the first time one
      // frame later.
      co_await NextFrame();
      Note("tick");
    }
  }
};

std::vector<std::string> Recorder::events;

// The names given here are the keys used in the scene texts below; a field missing from a
// component's entry keeps its default, such as label "R".
CURBSIDE_REGISTER_COMPONENT(Recorder, Field("label", &Recorder::label),
                            Field("destroyInUpdate", &Recorder::destroyInUpdate),
                            Field("destroyInAwake", &Recorder::destroyInAwake),
                            Field("tickForever", &Recorder::tickForever))

namespace {

using testing::TestWorld;
using Events = std::vector<std::string>;

// Hands over the events noted so far and leaves the log empty. Tests that record anything call it
// at their end as well, so their entries do not show up in the next one.
Events TakeEvents() {
  Events taken = std::move(Recorder::events);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  Recorder::events.clear();
  return taken;
}

// The path has to name an existing object, since the result of Find is used without a null check.
Recorder* RecorderAt(const std::string& path) {
  return GameObject::Find(path)->GetComponent<Recorder>();
}

// One row of the table: a scene to load and the actions to take on it, in order.
struct LifecycleCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores but no spaces.
  const char* name;
  const char* scene;
  // Each step acts on the world, then the events since the previous step are compared.
  std::vector<std::pair<std::function<void(TestWorld&)>, Events>> steps;
};

const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
  {"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]})";

const char* kInactiveChild = R"({"objects": [
  {"name": "P", "components": [{"type": "Recorder", "label": "P"}], "children": [
    {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "C"}]}]}]})";

const char* kTicker = R"({"objects": [
  {"name": "T", "components": [{"type": "Recorder", "label": "T", "tickForever": true}]}]})";

const char* kSelfDestroyer = R"({"objects": [
  {"name": "D", "components": [{"type": "Recorder", "label": "D", "destroyInUpdate": true}]},
  {"name": "E", "components": [{"type": "Recorder", "label": "E"}]}]})";

// X asks for its own destruction before its child Y has woken, which shows whether the rest of the
// tree still gets its callbacks.
const char* kAwakeDestroyer = R"({"objects": [
  {"name": "X", "components": [{"type": "Recorder", "label": "X", "destroyInAwake": true}],
   "children": [{"name": "Y", "components": [{"type": "Recorder", "label": "Y"}]}]}]})";

// A free function, so the table can name it directly where a step just runs one frame.
void Step(TestWorld& world) {
  world.Step();
}

// An empty first action collects what loading alone produced. In the ticker case Start begins the
// sequence in frame one and the first tick follows T.Update in frame two. Disabled, T still ticks
// without updating; deactivated, it does neither; active again, it updates but the tick does not
// come back, because the sequence was ended and not paused.
std::vector<LifecycleCase> Cases() {
  // Starts form a pass of their own: C, activated late, gets C.Start before P.Update, although P
  // comes first. A destroy waits for the end of the update pass, so E.Update precedes D.OnDisable.
  // Teardown disables the whole tree before destroying it: X and Y are both disabled, then both
  // destroyed. C gets Awake at its first activation and just OnEnable at its second.
  return {
      {"SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart",
       kTwoObjects,
       {{[](TestWorld&) {}, {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}},
        {Step, {"A.Start", "B.Start", "A.Update", "B.Update"}},
        {Step, {"A.Update", "B.Update"}}}},
      {"InactiveObjectAwakesAtItsFirstActivation",
       kInactiveChild,
       {{[](TestWorld&) {}, {"P.Awake", "P.OnEnable"}},
        {Step, {"P.Start", "P.Update"}},
        {[](TestWorld&) { GameObject::Find("P/C")->SetActive(true); }, {"C.Awake", "C.OnEnable"}},
        {Step, {"C.Start", "P.Update", "C.Update"}},
        {[](TestWorld&) { GameObject::Find("P")->SetActive(false); },
         {"P.OnDisable", "C.OnDisable"}},
        {[](TestWorld&) { GameObject::Find("P")->SetActive(true); },
         {"P.OnEnable", "C.OnEnable"}}}},
      {"DisablingKeepsSequencesButDeactivatingStopsThem",
       kTicker,
       {{Step, {"T.Awake", "T.OnEnable", "T.Start", "T.Update"}},
        {Step, {"T.Update", "T.tick"}},
        {[](TestWorld&) { RecorderAt("T")->SetEnabled(false); }, {"T.OnDisable"}},
        {Step, {"T.tick"}},
        {[](TestWorld&) { RecorderAt("T")->SetEnabled(true); }, {"T.OnEnable"}},
        {[](TestWorld&) { GameObject::Find("T")->SetActive(false); }, {"T.OnDisable"}},
        {Step, {}},
        {[](TestWorld&) { GameObject::Find("T")->SetActive(true); }, {"T.OnEnable"}},
        {Step, {"T.Update"}}}},
      {"DestroyDuringUpdateTakesEffectAfterTheUpdatePass",
       kSelfDestroyer,
       {{Step,
         {"D.Awake", "D.OnEnable", "E.Awake", "E.OnEnable", "D.Start", "E.Start", "D.Update",
          "E.Update", "D.OnDisable", "D.OnDestroy"}},
        {Step, {"E.Update"}}}},
      {"ObjectDestroyedInAwakeNeverStarts",
       kAwakeDestroyer,
       {{[](TestWorld&) {}, {"X.Awake", "X.OnEnable", "Y.Awake", "Y.OnEnable"}},
        {Step, {"X.OnDisable", "Y.OnDisable", "X.OnDestroy", "Y.OnDestroy"}},
        {Step, {}}}},
  };
}

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallbacksArriveInOrder) {
  TestWorld world;
  // Throws away what earlier tests left behind. It has to come before the scene load, whose events
  // belong to the first step.
  TakeEvents();
  const LifecycleCase& scenario = GetParam();
  world.LoadSceneText("Lifecycle", scenario.scene);
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    scenario.steps[i].first(world);
    // Taking the events empties the log at every step, so a mismatch in one step does not shift
    // the comparisons after it.
    EXPECT_EQ(TakeEvents(), scenario.steps[i].second) << "after step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleTest, ::testing::ValuesIn(Cases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Handles, ReadNullOnceTheObjectIsDestroyedAndNotBefore) {
  TestWorld world;
  GameObject* object = world.CreateRoot("Doomed");
  Ref<GameObject> objectRef = object;
  Ref<Recorder> componentRef = object->AddComponent<Recorder>();
  Destroy(object);
  // Right after Destroy the object still exists, so its handle reads as set until a frame has run.
  EXPECT_TRUE(objectRef) << "destroy is deferred to the end of the update pass";
  world.Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  // Using a dead handle throws instead of touching the freed component.
  EXPECT_THROW(componentRef->label = "x", NullReferenceError);
  TakeEvents();
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
  TestWorld world;
  GameObject* object = world.CreateRoot("Keeper");
  Ref<Recorder> componentRef = object->AddComponent<Recorder>();
  // Destroys one component and not its object; it is deferred in the same way and needs a frame to
  // take effect.
  Destroy(componentRef.get());
  world.Step();
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), object);
  TakeEvents();
}

TEST(SceneLoads, KeptRootsSurviveAndEverythingElseGoes) {
  TestWorld world;
  world.LoadSceneText("First", kTwoObjects);
  Ref<GameObject> kept = GameObject::Find("A");
  Ref<GameObject> dropped = GameObject::Find("B");
  DontDestroyOnLoad(kept.get());
  world.LoadSceneText("Second", R"({"objects": [{"name": "C"}]})");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  // The second scene has no A, and the pointer is compared as well, so this is the same object
  // carried over and not a new one.
  EXPECT_EQ(GameObject::Find("A"), kept.get());
  TakeEvents();
}

TEST(SceneLoads, OnlyRootObjectsCanBeKept) {
  TestWorld world;
  world.LoadSceneText("First", kInactiveChild);
  // Looking up by path reaches inactive objects too, so this handle is set before the load
  // although C starts inactive.
  Ref<GameObject> child = GameObject::Find("P/C");
  // C is not a root, so the request has no effect and C goes with its parent P when the next scene
  // loads.
  DontDestroyOnLoad(child.get());
  world.LoadSceneText("Second", R"({"objects": []})");
  EXPECT_FALSE(child);
  TakeEvents();
}

TEST(SceneLoads, BackgroundLoadStopsAtNineTenthsUntilActivated) {
  TestWorld world;
  world.LoadSceneText("First", R"({"objects": [{"name": "Old"}]})");
  auto operation = SceneManager::LoadSceneAsync("Main Menu");
  float highest = 0.0f;
  int frames = 0;
  // The cap of 100 frames turns a load that does not finish into a failed assertion below instead
  // of an endless loop.
  while (!operation->isDone() && frames < 100) {
    EXPECT_LE(operation->progress(), 0.9f);
    // Checked after the loop to have reached 0.9, so a load that jumped from a lower value
    // straight to done would fail.
    highest = std::max(highest, operation->progress());
    // The old scene stays the active one for as long as the load is under way; the switch happens
    // in the frame that completes it.
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    world.Step();
    ++frames;
  }
  ASSERT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(highest, 0.9f);
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main Menu");
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
}

TEST(Queries, FindWithTagAndFindObjectOfTypeSeeOnlyActiveObjects) {
  TestWorld world;
  // Hidden comes first and matches both the tag and the type, so a search that ignored the active
  // state would return it. Its label stays "R", which tells it from Shown's "S".
  world.LoadSceneText("Tags", R"({"objects": [
    {"name": "Hidden", "tag": "Player", "active": false, "components": [{"type": "Recorder"}]},
    {"name": "Shown", "tag": "Player", "components": [{"type": "Recorder", "label": "S"}]}]})");
  EXPECT_EQ(GameObject::FindWithTag("Player"), GameObject::Find("Shown"));
  EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
  ASSERT_NE(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "S");
  TakeEvents();
}

}  // namespace
}  // namespace curbside
