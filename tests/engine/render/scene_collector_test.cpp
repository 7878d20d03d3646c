// The 3D scene filled from the running scene's components: which cameras,
// renderers and lights count, what each becomes, and what stays the same
// from frame to frame so that the renderer keeps its batches.
#include "engine/render/scene_collector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/gfx/dummy_device.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

using detail::MeshId;
using detail::RenderScene;
using detail::SceneItem;

// The shape of the window. A camera that draws into a texture goes by the texture's shape instead.
constexpr float kAspect = 16.0f / 9.0f;

// Compares by distance, so the tolerance of a tenth of a millimetre holds for the whole vector. A
// NaN in it fails as well, since it is not near anything.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Takes a point through a matrix and divides by w. That changes nothing for a view or model
// matrix, where w stays 1, but a perspective projection needs it to reach clip coordinates from -1
// to 1.
glm::vec3 Apply(const glm::mat4& matrix, glm::vec3 point) {
  const glm::vec4 result = matrix * glm::vec4(point, 1.0f);
  return glm::vec3(result) / result.w;
}

// A running world to collect from and a mesh library on a dummy device. The library is built from
// the device, so device_ has to be declared before meshes_.
class SceneCollectorTest : public ::testing::Test {
 protected:
  // Starts from an empty scene each time, so nothing carries over between two calls. Tests about
  // reuse, another library or render textures call CollectRenderScene themselves.
  RenderScene Collect() {
    RenderScene scene;
    detail::CollectRenderScene(meshes_, kAspect, scene);
    return scene;
  }

  // Puts a component on a new root object of its own. The returned pointer belongs to that object,
  // so do not use it once the object is destroyed.
  template <class T>
  T* Add(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* object = world_.CreateRoot(name);
    object->transform->SetPosition(position);
    return object->AddComponent<T>();
  }

  TestWorld world_;
  detail::DummyDevice device_;
  detail::MeshLibrary meshes_{device_};
};

TEST_F(SceneCollectorTest, EveryEnabledCameraOnAnActiveObjectIsAViewFromItsPlaceAndTurn) {
  // A scaled and turned parent: the view follows its place and turn, never its scale.
  GameObject* rig = world_.CreateRoot("Rig");
  rig->transform->SetPosition({10.0f, 2.0f, -4.0f});
  rig->transform->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  rig->transform->SetLocalScale(glm::vec3(3.0f));
  GameObject* mount = GameObject::Create("Mount");
  mount->transform->SetParent(rig->transform, false);
  mount->transform->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* chase = mount->AddComponent<Camera>();
  chase->fieldOfView = 50.0f;
  chase->depth = 2.0f;
  auto* disabled = Add<Camera>("Disabled");
  disabled->SetEnabled(false);
  Add<Camera>("Hidden")->gameObject->SetActive(false);

  const RenderScene scene = Collect();
  ASSERT_EQ(scene.views.size(), 1u) << "the disabled camera and the inactive one are not views";
  const detail::RenderView& view = scene.views[0];
  const glm::vec3 eye{10.0f, 5.0f, -4.0f};  // 1 m up, scaled by 3
  ExpectNear(Apply(view.view, eye), glm::vec3(0.0f), "the eye");
  // Turned 90 degrees about +y, forward (-z) points along -x.
  ExpectNear(Apply(view.view, eye + glm::vec3(-2.0f, 0.0f, 0.0f)), {0.0f, 0.0f, -2.0f}, "ahead");
  // One metre up in the world is one metre up in the view. Had the rig's scale of 3 got into the
  // view matrix, this would come out as a third.
  ExpectNear(Apply(view.view, eye + glm::vec3(0.0f, 1.0f, 0.0f)), {0.0f, 1.0f, 0.0f}, "above");
  EXPECT_EQ(view.depth, 2.0f);
  // The field of view is the vertical one: 1 / tan(25 degrees) is about 2.145 down the picture,
  // and divided by 16/9 about 1.206 across it.
  const float focal = 1.0f / std::tan(glm::radians(50.0f) * 0.5f);
  EXPECT_NEAR(view.projection[1][1], focal, 1e-4f);
  EXPECT_NEAR(view.projection[0][0], focal / kAspect, 1e-4f);

  disabled->SetEnabled(true);
  chase->SetEnabled(false);
  const RenderScene switched = Collect();
  ASSERT_EQ(switched.views.size(), 1u) << "the cameras switched over";
  // This camera was added at the origin without a turn, so its eye is the origin. The first camera
  // would put that point elsewhere.
  ExpectNear(Apply(switched.views[0].view, glm::vec3(0.0f)), glm::vec3(0.0f), "the other eye");
}

TEST_F(SceneCollectorTest, CameraSettingsThatMakeNoPictureAreKeptInRange) {
  struct Case {
    float fieldOfView, nearPlane, farPlane;
  };
  // Each case would break the plain formula: an angle of 0 divides by zero and one of 180 flattens
  // the picture, a near plane at or behind the eye has no perspective, and equal planes leave no
  // depth to divide by.
  const Case cases[] = {{0.0f, 0.3f, 100.0f},
                        {180.0f, 0.3f, 100.0f},
                        {60.0f, 0.0f, 100.0f},
                        {60.0f, -1.0f, -5.0f},
                        {60.0f, 10.0f, 10.0f}};
  auto* camera = Add<Camera>("Camera");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fieldOfView << " " << c.nearPlane << " " << c.farPlane);
    camera->fieldOfView = c.fieldOfView;
    camera->nearClipPlane = c.nearPlane;
    camera->farClipPlane = c.farPlane;
    // With at, a camera that was dropped for its settings throws here: it has to stay a view.
    const glm::mat4 projection = Collect().views.at(0).projection;
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(projection[column][row]));
    }
    // A point straight ahead between the planes lands inside the picture.
    const float ahead = std::max(c.nearPlane, 0.01f) * 1.5f;
    // The distance is one and a half times the near plane, taken as at least 0.01. For planes of
    // 10 and 10 that is 15 m, so the far plane must have been moved out; for a near plane of -1 it
    // is 0.015 m, so the near plane must end up closer than that.
    const glm::vec3 clip = Apply(projection, {0.0f, 0.0f, -ahead});
    EXPECT_GT(clip.z, -1.0f);
    EXPECT_LT(clip.z, 1.0f);
  }
}

TEST_F(SceneCollectorTest, RenderersOnActiveObjectsAreItemsWithTheirMatrixColourAndFlags) {
  // No mesh is named here, which leaves the component's default, the box.
  auto* building = Add<MeshRenderer>("Building", {5.0f, 2.0f, 0.0f});
  building->gameObject->transform->SetLocalScale({4.0f, 4.0f, 4.0f});
  building->color = {0.8f, 0.2f, 0.1f, 1.0f};
  building->isStatic = true;
  auto* marker = Add<MeshRenderer>("Marker");
  marker->mesh = "plane";
  marker->castShadows = false;
  Add<MeshRenderer>("Off")->SetEnabled(false);
  Add<MeshRenderer>("Hidden")->gameObject->SetActive(false);
  // A name the library cannot find gives an invalid id, and the renderer is left out rather than
  // drawn as something else.
  Add<MeshRenderer>("Missing")->mesh = "no_such_model";

  const RenderScene scene = Collect();
  ASSERT_EQ(scene.items.size(), 2u) << "disabled, inactive and missing meshes are not drawn";
  const SceneItem& first = scene.items[0];
  EXPECT_EQ(first.mesh, meshes_.Find("box"));
  // Compared exactly: the matrix is passed on as it is, with no rounding on the way.
  EXPECT_EQ(first.model, building->transform->localToWorldMatrix());
  EXPECT_EQ(first.color, building->color);
  EXPECT_TRUE(first.castShadows);
  EXPECT_TRUE(first.isStatic);
  const SceneItem& second = scene.items[1];
  EXPECT_EQ(second.mesh, meshes_.Find("plane"));
  EXPECT_FALSE(second.castShadows);
  EXPECT_FALSE(second.isStatic);
}

TEST_F(SceneCollectorTest, AMeshIsLookedUpAgainWhenItsNameOrTheLibraryChanges) {
  auto* renderer = Add<MeshRenderer>("Thing");
  // Collecting once under the first name matters: only then could a remembered id be wrongly used
  // for the next one.
  EXPECT_EQ(Collect().items.at(0).mesh, meshes_.Find("box"));
  renderer->mesh = "sphere";
  EXPECT_EQ(Collect().items.at(0).mesh, meshes_.Find("sphere"));

  // A display opened later has a library of its own, with ids of its own.
  detail::DummyDevice otherDevice;
  detail::MeshLibrary other(otherDevice);
  other.Find("capsule");  // so that the two libraries' ids of the sphere differ
  other.Find("plane");
  RenderScene scene;
  detail::CollectRenderScene(other, kAspect, scene);
  // The renderer and its mesh name have not changed since the last collection, only the library
  // has. An id remembered from meshes_ would name another mesh here.
  EXPECT_EQ(scene.items.at(0).mesh, other.Find("sphere"));
  // Shows that the check above means something: with equal ids, a stale one would have passed it.
  EXPECT_NE(other.Find("sphere"), meshes_.Find("sphere"));
}

TEST_F(SceneCollectorTest, StaticItemsStayTheSameWhileMovingOnesMoveAndStorageIsReused) {
  for (int i = 0; i < 3; ++i) {
    Add<MeshRenderer>("Block" + std::to_string(i), {i * 10.0f, 0.0f, 0.0f})->isStatic = true;
  }
  auto* taxi = Add<MeshRenderer>("Taxi");
  RenderScene scene;
  detail::CollectRenderScene(meshes_, kAspect, scene);
  // A copy to compare with, since the next collection writes over scene.items. The pointer below
  // is into the live vector, to see whether its storage moves.
  const std::vector<SceneItem> before = scene.items;
  const SceneItem* storage = scene.items.data();

  taxi->transform->SetPosition({0.0f, 0.0f, -5.0f});
  world_.Step();
  detail::CollectRenderScene(meshes_, kAspect, scene);
  ASSERT_EQ(scene.items.size(), before.size());
  EXPECT_EQ(scene.items.data(), storage) << "a frame reuses the last frame's items";
  // Exact equality is the point. The renderer rebuilds its static batches when a static item
  // differs, so even a rounding change from frame to frame would cost a rebuild.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(scene.items[i], before[i]) << "static " << i;
  // Items come in the order their renderers were added, so the taxi is the fourth.
  EXPECT_NE(scene.items[3].model, before[3].model) << "the taxi moved";
}

TEST_F(SceneCollectorTest, TheBrightestEnabledLightIsTheSun) {
  EXPECT_EQ(Collect().sun.intensity, 0.0f) << "no light: ambient light only";
  EXPECT_EQ(Collect().sun.shadows, LightShadows::None);

  auto* dim = Add<Light>("Dim");
  dim->intensity = 0.3f;
  auto* sun = Add<Light>("Sun");
  // Forward is -z, so a pitch of -45 degrees tips it down to a y of about -0.71; the turn about y
  // leaves that as it is.
  sun->transform->SetLocalEulerAngles({-45.0f, 120.0f, 0.0f});
  sun->intensity = 0.85f;
  sun->color = {1.0f, 0.9f, 0.8f, 1.0f};
  sun->shadows = LightShadows::Hard;
  sun->shadowStrength = 0.6f;
  sun->ambientSkyColor = {0.5f, 0.6f, 0.7f, 1.0f};
  sun->ambientGroundColor = {0.3f, 0.2f, 0.1f, 1.0f};
  auto* off = Add<Light>("Off");
  // Brighter than the sun but switched off, so picking by intensity alone would choose it.
  off->intensity = 5.0f;
  off->SetEnabled(false);

  const detail::SunLight light = Collect().sun;
  ExpectNear(light.direction, sun->transform->forward(), "the sun's way");
  EXPECT_LT(light.direction.y, 0.0f) << "it shines down";
  EXPECT_EQ(light.intensity, 0.85f);
  ExpectNear(light.color, {1.0f, 0.9f, 0.8f}, "colour");
  EXPECT_EQ(light.shadows, LightShadows::Hard);
  EXPECT_EQ(light.shadowStrength, 0.6f);
  ExpectNear(light.skyColor, {0.5f, 0.6f, 0.7f}, "sky");
  ExpectNear(light.groundColor, {0.3f, 0.2f, 0.1f}, "ground");

  // The light at 5 is still disabled, so it is the dim one that follows.
  sun->gameObject->SetActive(false);
  EXPECT_EQ(Collect().sun.intensity, 0.3f) << "the next brightest takes over";
}

TEST(RuntimeScene, WithoutADisplayNothingIsCollected) {
  TestWorld world;
  world.CreateRoot("Camera")->AddComponent<Camera>();
  world.CreateRoot("Box")->AddComponent<MeshRenderer>();
  world.Step(2);
  EXPECT_TRUE(world.runtime().lastRenderScene().views.empty());
  EXPECT_TRUE(world.runtime().lastRenderScene().items.empty());
}

}  // namespace
}  // namespace curbside::testing

namespace curbside::testing {
namespace {

// The texture is 300 by 200, an aspect of 1.5, while the window's is 16/9. Half a height of 50 m
// therefore gives 75 m to the side, and the window's aspect would give about 89.
TEST_F(SceneCollectorTest, ACameraWithATargetTextureDrawsIntoItAtItsAspect) {
  GameObject* mapObject = world_.CreateRoot("Map");
  auto* target = mapObject->AddComponent<RenderTexture>();
  target->width = 300;
  target->height = 200;
  auto* map = Add<Camera>("MapCamera", {0.0f, 100.0f, 0.0f});
  // Pitched straight down, the camera has world -z at the top of its picture.
  map->transform->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  map->orthographic = true;
  map->orthographicSize = 50.0f;
  map->cullingMask = 1 << 8;
  map->renderShadows = false;
  map->backgroundColor = {0.1f, 0.5f, 0.2f, 1.0f};
  map->targetTexture = target;
  Add<Camera>("Main");

  // Collect passes no RenderTextures, so the map camera has no image to draw into and is skipped
  // instead of landing in the window.
  EXPECT_EQ(Collect().views.size(), 1u) << "with nothing to draw into, only the main camera";
  detail::RenderTextures textures(device_);
  RenderScene scene;
  detail::CollectRenderScene(meshes_, kAspect, scene, &textures);
  ASSERT_EQ(scene.views.size(), 2u);
  const detail::RenderView& view = scene.views[0];
  ASSERT_TRUE(view.texture.has_value());
  EXPECT_EQ(view.texture->width, 300);
  EXPECT_EQ(view.texture->height, 200);
  // The image is filed under the component's serial number, which still works as a key after the
  // component is gone.
  EXPECT_EQ(textures.ImageOf(target->serial()), view.texture->image);
  EXPECT_FALSE(scene.views[1].texture.has_value());
  // Straight down, 50 m to the top edge and 75 m to the right one, whatever the height.
  const glm::mat4 clip = view.projection * view.view;
  // Multiplying by (1, 1, 0) drops the depth, which is not what is checked. The second point is 30
  // m lower and still meets the top edge exactly, as it would not in perspective.
  ExpectNear(Apply(clip, {75.0f, 0.0f, 0.0f}) * glm::vec3(1, 1, 0), {1, 0, 0}, "right edge");
  ExpectNear(Apply(clip, {0.0f, -30.0f, -50.0f}) * glm::vec3(1, 1, 0), {0, 1, 0}, "top edge");
  EXPECT_EQ(view.cullingMask, 1u << 8);
  EXPECT_FALSE(view.shadows);
  EXPECT_EQ(view.clearColor, map->backgroundColor);
  EXPECT_TRUE(scene.views[1].shadows);
  EXPECT_EQ(scene.views[1].cullingMask, ~0u);

  // A new size is a new target; sizes no device takes are held in range.
  const int live = device_.liveResources();
  // Width and height are held between 1 and 4096 separately: 0 by -5 becomes 1 by 1, and 100000 by
  // 64 keeps its 64.
  const struct {
    int width, height, madeWidth, madeHeight;
  } sizes[] = {{120, 80, 120, 80}, {0, -5, 1, 1}, {100000, 64, 4096, 64}};
  for (const auto& size : sizes) {
    target->width = size.width;
    target->height = size.height;
    detail::CollectRenderScene(meshes_, kAspect, scene, &textures);
    EXPECT_EQ(scene.views[0].texture->width, size.madeWidth);
    EXPECT_EQ(scene.views[0].texture->height, size.madeHeight);
    EXPECT_EQ(device_.liveResources(), live) << "in place of the old one";
  }
  // Gone with its component, and its image with it.
  const std::uint64_t serial = target->serial();
  Destroy(mapObject);
  // The step lets the destruction happen, and the collection after it drops the texture that no
  // longer has a component.
  world_.Step();
  detail::CollectRenderScene(meshes_, kAspect, scene, &textures);
  EXPECT_EQ(textures.size(), 0u);
  EXPECT_FALSE(textures.ImageOf(serial).valid());
  EXPECT_LT(device_.liveResources(), live);
}

TEST_F(SceneCollectorTest, ALineIsABoxAlongEachLegLongerByItsWidth) {
  auto* line = Add<LineRenderer>("Route");
  // Four points make three legs, but the middle one has no length and so no direction to lay a box
  // along.
  line->positions = {{0, 1, 0}, {0, 1, -10}, {0, 1, -10}, {6, 1, -10}};
  line->width = 2.0f;
  line->color = {0.2f, 0.6f, 1.0f, 1.0f};
  line->castShadows = false;
  line->gameObject->layer = 8;

  RenderScene scene = Collect();
  ASSERT_EQ(scene.items.size(), 2u) << "the repeated point makes no leg";
  // A width of 2 adds 1 m at each end: the first leg runs from z = 1 to z = -11, 12 m for points
  // 10 m apart, and the second from x = -1 to x = 7. The added ends fill the corner where two legs
  // meet.
  const struct {
    glm::vec3 from, to, side;
  } legs[] = {{{0, 1, 1}, {0, 1, -11}, {1, 0, 0}}, {{-1, 1, -10}, {7, 1, -10}, {0, 0, 1}}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const SceneItem& leg = scene.items[i];
    EXPECT_EQ(leg.mesh, meshes_.Find("box"));
    EXPECT_EQ(leg.color, line->color);
    EXPECT_FALSE(leg.castShadows);
    EXPECT_EQ(leg.layerBit, 1u << 8);
    // A negative determinant would mirror the box and turn its triangles inside out, and back
    // faces are culled.
    EXPECT_GT(glm::determinant(glm::mat3(leg.model)), 0.0f) << "faces keep their winding";
    // The unit box's end faces meet the leg's ends, half the width beyond its points.
    const glm::vec3 endA = Apply(leg.model, {0, 0, 0.5f});
    const glm::vec3 endB = Apply(leg.model, {0, 0, -0.5f});
    // The box may lie along the leg either way round, so the end nearer to the leg's end is taken
    // for it.
    const bool forwards = glm::distance(endB, legs[i].to) < glm::distance(endA, legs[i].to);
    ExpectNear(forwards ? endA : endB, legs[i].from, "start");
    ExpectNear(forwards ? endB : endA, legs[i].to, "end");
    const glm::vec3 side = Apply(leg.model, {0.5f, 0, 0}) - Apply(leg.model, {0, 0, 0});
    // The absolute value allows either side. Its length of 1 is half the width of 2.
    EXPECT_NEAR(std::abs(glm::dot(side, legs[i].side)), 1.0f, 1e-4f) << "half the width aside";
  }

  // The mask has 32 bits, so layer 40 has none. A bit of 0 matches no mask, not even the one with
  // all bits set.
  line->gameObject->layer = 40;
  EXPECT_EQ(Collect().items.at(0).layerBit, 0u) << "a layer no camera can draw";
  // NaN is neither above nor below zero, so a test for widths at or below zero would let it
  // through.
  for (const float width : {0.0f, -1.0f, std::nanf("")}) {
    line->width = width;
    EXPECT_TRUE(Collect().items.empty()) << width;
  }
  line->width = 1.0f;
  // The middle point belongs to both legs, so neither of them can be drawn.
  line->positions = {{0, 0, 0}, {std::nanf(""), 0, 0}, {1, 0, 0}};
  EXPECT_TRUE(Collect().items.empty()) << "legs through a point that is not one";
}

}  // namespace
}  // namespace curbside::testing
