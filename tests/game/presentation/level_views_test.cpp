// The player's views of the first level: the camera keys that step the main
// camera through its views, and the mini-map with its pins and route.
#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/scene/scene_loads.h"
#include "game/level/active_marker.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/presentation/cam_lerp.h"
#include "game/presentation/mini_map.h"
#include "support/test_world.h"

namespace curbside {
namespace {

// Ignores height, so a camera hanging straight above the vehicle counts as being at distance 0.
float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class LevelViewsTest : public ::testing::Test {
 protected:
  // The preferences go in before the load so that the level starts with them. A second of play
  // passes before anything is measured, and the final pose gives the map a route, as a drawn frame
  // would.
  void SetUp() override {
    PreferenceStore::SetInt("Level", 1);
    PreferenceStore::SetInt("On", 1);
    detail::LoadSceneNow("Game Play");
    world_.StepSeconds(1.0f);
    detail::AnimationSystem::Get().PoseForDrawing();
    map_ = FindObjectOfType<MiniMap>();
    ASSERT_NE(map_, nullptr);
    ASSERT_NE(GameManager::instance.get(), nullptr);
  }

  // The route is planned for the picture, so these steps draw a frame.
  void StepDrawn() {
    world_.Step();
    detail::AnimationSystem::Get().PoseForDrawing();
  }

  Transform& Vehicle() { return *GameObject::FindWithTag("Player")->transform; }
  Transform& Icon(const char* name) { return *GameObject::Find(name)->transform; }

  testing::TestWorld world_;
  MiniMap* map_ = nullptr;
};

TEST_F(LevelViewsTest, TheCameraKeysGlideTheMainCameraThroughItsViewsAndStopAtTheEnds) {
  Transform* camera = GameObject::Find("Main Camera")->transform;
  auto* lerp = camera->gameObject->GetComponent<CamLerp>();
  ASSERT_NE(lerp, nullptr);
  ASSERT_EQ(lerp->parent->childCount(), 3);
  // Starting from view 0, the third c finds no view 3 and the third v none below 0, so those two
  // presses keep the view they have.
  const struct {
    const char* key;
    int view;
  } presses[] = {{"c", 1}, {"c", 2}, {"c", 2}, {"v", 1}, {"v", 0}, {"v", 0}};
  for (const auto& press : presses) {
    SCOPED_TRACE(std::string(press.key) + " to view " + std::to_string(press.view));
    world_.PressKey(press.key);
    EXPECT_EQ(lerp->num, press.view);
    // Waits 0.1 s longer than the glide takes, so the camera has arrived before it is compared
    // with the rig.
    world_.StepSeconds(lerp->time2reach + 0.1f);
    // On the view's rig, a frame behind it as the rig trails the moving vehicle.
    const Transform* rig = lerp->parent->GetChild(press.view);
    EXPECT_LT(glm::distance(camera->position(), rig->position()), 0.5f);
  }
  const float chase = Flat(lerp->parent->GetChild(0)->position(), Vehicle().position());
  const float far = Flat(lerp->parent->GetChild(1)->position(), Vehicle().position());
  EXPECT_GT(far, chase + 4.0f) << "the second view stands back farther";
}

TEST_F(LevelViewsTest, TheMapHangsOverTheVehicleWithAheadUpAndLaysTheRouteToTheMarker) {
  const Transform& vehicle = Vehicle();
  const Transform& camera = *map_->transform;
  EXPECT_LT(Flat(camera.position(), vehicle.position()), 0.01f);
  EXPECT_NEAR(camera.position().y - vehicle.position().y, map_->height, 0.01f);
  EXPECT_GT(glm::dot(camera.forward(), glm::vec3(0, -1, 0)), 0.999f) << "straight down";
  // The vehicle may be pitched, so its forward is flattened and made unit length again; the map's
  // up lies flat while its camera looks straight down.
  glm::vec3 ahead = vehicle.forward();
  ahead.y = 0.0f;
  EXPECT_GT(glm::dot(camera.up(), glm::normalize(ahead)), 0.999f) << "ahead is up";
  EXPECT_LT(Flat(Icon("MiniMap Vehicle").position(), vehicle.position()), 0.01f);

  const std::optional<ActiveMarker> marker = FindActiveMarker();
  ASSERT_TRUE(marker.has_value());
  EXPECT_FALSE(marker->dropOff);
  EXPECT_EQ(Icon("MiniMap Marker").gameObject->GetComponent<MeshRenderer>()->color,
            map_->pickUpColor);
  const std::vector<glm::vec3>& route = map_->route();
  // A direct line would have two points, so three or more mean the route has something between its
  // ends.
  ASSERT_GE(route.size(), 3u);
  EXPECT_LT(Flat(route.front(), vehicle.position()), 0.01f) << "from the vehicle";
  EXPECT_LT(Flat(route.back(), marker->position), 2.0f) << "to the marker's lane";
  for (const glm::vec3& point : route) {
    EXPECT_GT(point.y, vehicle.position().y + 50.0f) << "above every roof";
    EXPECT_LT(point.y, Icon("MiniMap Marker").position().y) << "below the pins";
  }
  for (const char* icon : {"MiniMap Vehicle", "MiniMap Nose", "MiniMap Marker", "MiniMap Route"}) {
    EXPECT_EQ(GameObject::Find(icon)->layer, map_->layer) << icon;
  }
  // layer is an index while cullingMask holds one bit for each layer: layer 5, say, gives 1 << 5 =
  // 32. A result of 0 means the camera leaves the map's icons out of its picture.
  const int mapBit = 1 << map_->layer;
  EXPECT_EQ(GameObject::Find("Main Camera")->GetComponent<Camera>()->cullingMask & mapBit, 0);
  EXPECT_EQ(GameObject::Find("Taxi0/SideCamera")->GetComponent<Camera>()->cullingMask & mapBit, 0);
}

// Offsets are in metres across (right) and ahead of the vehicle; the
// picture reaches 90 m ahead and 114 m across, and a pin keeps half its
// 18 m inside.
struct PinCase {
  glm::vec2 marker;
  glm::vec2 pin;
};

TEST_F(LevelViewsTest, TheMarkersPinStaysOnTheMapWhereverTheMarkerLies) {
  const Transform& vehicle = Vehicle();
  Transform* marker = FindActiveMarker()->object->transform;
  // The cross product is shorter than 1 when the vehicle is pitched, hence the normalize. Up ×
  // right is then level and of unit length too, so offsets are true metres over the ground.
  const glm::vec3 right = glm::normalize(glm::cross(vehicle.forward(), glm::vec3(0, 1, 0)));
  const glm::vec3 ahead = glm::cross(glm::vec3(0, 1, 0), right);
  // Reads the vehicle's position at each call, so the pin is compared with a place measured from
  // where the vehicle stands after the step.
  const auto place = [&](glm::vec2 offset) {
    return vehicle.position() + right * offset.x + ahead * offset.y;
  };
  // Half a pin is 9 m, so pins reach 90 - 9 = 81 ahead and 114 - 9 = 105 across. A marker beyond
  // that is pulled in along its own bearing by the smaller ratio: for (-210, 90) these are 105 /
  // 210 = 0.5 and 81 / 90 = 0.9, and 0.5 gives (-105, 45).
  const PinCase cases[] = {
      {{20, 30}, {20, 30}},     {{-100, -70}, {-100, -70}}, {{0, 300}, {0, 81}},
      {{0, -300}, {0, -81}},    {{420, 0}, {105, 0}},       {{200, 200}, {81, 81}},
      {{-210, 90}, {-105, 45}},
  };
  for (const PinCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.marker.x << ", " << c.marker.y);
    // The marker's collider child lies at the marker's origin.
    const glm::vec3 face = marker->GetChild(0)->position() - marker->position();
    marker->SetPosition(place(c.marker) - glm::vec3(face.x, 0.0f, face.z));
    world_.Step();
    EXPECT_LT(Flat(Icon("MiniMap Marker").position(), place(c.pin)), 0.5f);
  }
}

TEST_F(LevelViewsTest, TheMapTurnsToTheDropOffMarkerAtOnceAndClearsBetweenJobs) {
  GameObject* point = GameManager::instance->activeParkingPoint();
  ASSERT_NE(point, nullptr);
  // A copy, so it still holds the pick-up route for comparison after the map has planned again.
  const std::vector<glm::vec3> toPickUp = map_->route();
  // As the pick-up stage ends: the passengers aboard, the drop-off marker shown.
  point->transform->GetChild(1)->gameObject->SetActive(true);
  HoodScript::instance->picDone = true;
  // A single frame is all the map gets to change the pin's colour and plan the new route.
  StepDrawn();
  const std::optional<ActiveMarker> dropOff = FindActiveMarker();
  ASSERT_TRUE(dropOff.has_value() && dropOff->dropOff);
  EXPECT_EQ(Icon("MiniMap Marker").gameObject->GetComponent<MeshRenderer>()->color,
            map_->dropOffColor);
  ASSERT_FALSE(map_->route().empty());
  EXPECT_LT(Flat(map_->route().back(), dropOff->position), 2.0f) << "planned again at once";
  EXPECT_NE(map_->route(), toPickUp);

  // With the whole point switched off no marker is active, so within one frame the route must
  // empty and the pin hide. Find still returns the hidden pin, which lets its own active flag be
  // read.
  point->SetActive(false);
  StepDrawn();
  EXPECT_TRUE(map_->route().empty());
  EXPECT_FALSE(GameObject::Find("MiniMap Marker")->activeSelf());
}

}  // namespace
}  // namespace curbside
