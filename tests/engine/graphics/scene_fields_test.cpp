// The presentation components take their fields from scene files under the
// names scene authors write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/camera_shake.h"
#include "platform/engine.h"
#include "platform/spline.h"
#include "platform/tween.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// One scene text sets up five objects, and each check then finds its object by name and reads the
// component back, so a renamed or dropped field shows up as a wrong value here.
TEST(SceneFields, PresentationComponentsReadTheirFields) {
  TestWorld world;
  world.LoadSceneText("Street", R"({"objects": [
    {"name": "Kerb", "components": [
      {"type": "MeshRenderer", "mesh": "cylinder", "color": [1, 0.5, 0, 1], "castShadows": false,
       "isStatic": true},
      {"type": "AudioSource", "clip": "horn", "volume": 0.5, "pitch": 1.2, "loop": true,
       "playOnAwake": false}]},
    {"name": "SideCamera", "components": [
      {"type": "Camera", "depth": 2, "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 300},
      {"type": "CameraShaker", "positionInfluence": [0.2, 0.2, 0]}]},
    {"name": "Sun", "components": [
      {"type": "Light", "color": [1, 0.9, 0.8, 1], "intensity": 0.85, "shadows": "Hard",
       "shadowStrength": 0.6, "ambientSkyColor": [0.5, 0.6, 0.7, 1],
       "ambientGroundColor": [0.3, 0.2, 0.1, 1]}]},
    {"name": "Path", "components": [
      {"type": "Spline", "curve": "bezier", "points": [[0, 0, 0], [1, 0, 0]]}]},
    {"name": "Walker", "components": [
      {"type": "SplineFollower", "spline": {"ref": "Path"}, "followSpeed": 2,
       "wrapMode": "pingPong", "updateMode": "fixedUpdate", "applyRotationX": false}]}]})");
  const auto* mesh = GameObject::Find("Kerb")->GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh, "cylinder");
  EXPECT_EQ(mesh->color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_FALSE(mesh->castShadows);
  EXPECT_TRUE(mesh->isStatic);
  const auto* sun = GameObject::Find("Sun")->GetComponent<Light>();
  // Exact comparison works because a parsed 0.9 narrowed to float gives the same bits as the
  // literal 0.9f. A reader that did arithmetic on the channels could miss by a rounding step and
  // fail.
  EXPECT_EQ(sun->color, glm::vec4(1.0f, 0.9f, 0.8f, 1.0f));
  EXPECT_FLOAT_EQ(sun->intensity, 0.85f);
  EXPECT_EQ(sun->shadows, LightShadows::Hard);
  EXPECT_FLOAT_EQ(sun->shadowStrength, 0.6f);
  EXPECT_EQ(sun->ambientSkyColor, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
  EXPECT_EQ(sun->ambientGroundColor, glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
  const auto* source = GameObject::Find("Kerb")->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip, "horn");
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  EXPECT_TRUE(source->loop);
  const auto* camera = GameObject::Find("SideCamera")->GetComponent<Camera>();
  EXPECT_EQ(camera->depth, 2.0f);
  EXPECT_EQ(camera->fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
  EXPECT_EQ(camera->farClipPlane, 300.0f);
  EXPECT_EQ(GameObject::Find("SideCamera")->GetComponent<CameraShaker>()->positionInfluence,
            glm::vec3(0.2f, 0.2f, 0.0f));
  const auto* spline = GameObject::Find("Path")->GetComponent<Spline>();
  EXPECT_EQ(spline->curve, SplineCurve::Bezier);
  const auto* follower = GameObject::Find("Walker")->GetComponent<SplineFollower>();
  // The file names an object, but the field holds that object's Spline component, so this must be
  // the very pointer GetComponent returned.
  EXPECT_EQ(follower->spline, spline);
  // These enum names begin in lower case in the file ("pingPong", "fixedUpdate"), while shadow
  // modes are capitalised ("Hard").
  EXPECT_EQ(follower->wrapMode, SplineWrapMode::PingPong);
  EXPECT_EQ(follower->updateMode, SplineUpdateMode::FixedUpdate);
  EXPECT_FALSE(follower->applyRotationX);
  EXPECT_EQ(follower->followSpeed, 2.0f);
}

TEST(SceneFields, AnUnknownEaseWrapOrShadowModeIsAnErrorListingTheNames) {
  TestWorld world;
  EXPECT_THROW(world.LoadSceneText("Bad", R"({"objects": [{"name": "W", "components": [
    {"type": "SplineFollower", "wrapMode": "bounce"}]}]})"),
               std::exception);
  // "soft" differs from the accepted "Soft" only in its first letter, so names are matched with
  // case. The try block replaces EXPECT_THROW because the message itself is inspected.
  try {
    world.LoadSceneText("Dark", R"({"objects": [{"name": "Sun", "components": [
      {"type": "Light", "shadows": "soft"}]}]})");
    FAIL() << "read an unknown shadow mode";
  } catch (const std::exception& error) {
    // The parentheses belong to the raw string syntax; the text searched for is the three quoted
    // names with commas between them.
    EXPECT_NE(std::string(error.what()).find(R"("None", "Hard", "Soft")"), std::string::npos)
        << error.what();
  }
  // Starts at a value other than the one read below, so the comparison can't pass without the read
  // having stored something.
  Ease ease = Ease::Linear;
  // The codec takes a context, but an ease is a plain name with no object or prefab to look up, so
  // both overrides are stubs.
  struct NoContext : FieldReadContext {
    void DeferReference(const std::string&, std::function<void(GameObject*)>) override {}
    PrefabRef LoadPrefab(const std::string&) override { return nullptr; }
  } context;
  FieldCodec<Ease>::Read(ease, nlohmann::json("easeInOutBounce"), context);
  EXPECT_EQ(ease, Ease::InOutBounce);
  nlohmann::json written;
  // Writing must give back the spelling that scene files use, "spring" and not the enumerator's
  // "Spring".
  FieldCodec<Ease>::Write(Ease::Spring, written);
  EXPECT_EQ(written, "spring");
  try {
    // One letter is wrong ("Bounse"). The check looks for the correct spelling, which the input
    // doesn't contain, so it can only come from the list of valid names.
    FieldCodec<Ease>::Read(ease, nlohmann::json("easeInOutBounse"), context);
    FAIL() << "read an unknown ease";
  } catch (const FieldError& error) {
    EXPECT_NE(std::string(error.what()).find("\"easeInOutBounce\""), std::string::npos);
  }
}

}  // namespace
}  // namespace curbside::testing
