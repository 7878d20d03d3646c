// The traffic as the game builds it from the generated models: each kind of
// car drawn inside the box it collides with, standing on four wheels on the
// road, its paint a tint of the panels alone; each walker as tall as its
// body, on its feet, its limbs hung from its hips and shoulders, striding
// with feet that keep pace with the ground, and dressed unlike the level's
// passengers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "engine/animation/animation_system.h"
#include "game/traffic/pedestrian_build.h"
#include "game/traffic/pedestrian_stride.h"
#include "game/traffic/traffic_car_build.h"
#include "game/traffic/traffic_flow.h"
#include "gltf_scene.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::Bounds;

constexpr float kTolerance = 0.005f;

// What one renderer draws, in the frame of the object built.
Bounds DrawnBounds(const MeshRenderer& renderer) {
  const Bounds model = testing::SceneBounds(testing::LoadModel(renderer.mesh + ".glb"));
  const glm::mat4& frame = renderer.transform->localToWorldMatrix();
  Bounds drawn;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 point((corner & 1) ? model.max.x : model.min.x,
                          (corner & 2) ? model.max.y : model.min.y,
                          (corner & 4) ? model.max.z : model.min.z);
    drawn.Add(glm::vec3(frame * glm::vec4(point, 1.0f)));
  }
  return drawn;
}

Bounds DrawnBounds(const GameObject& built) {
  Bounds all;
  for (const MeshRenderer* renderer : built.GetComponentsInChildren<MeshRenderer>()) {
    const Bounds part = DrawnBounds(*renderer);
    all.Add(part.min);
    all.Add(part.max);
  }
  return all;
}

bool HasMaterial(const tinygltf::Model& model, const std::string& name) {
  return std::any_of(model.materials.begin(), model.materials.end(),
                     [&](const tinygltf::Material& m) { return m.name == name; });
}

class TrafficModelsTest : public ::testing::Test {
 protected:
  testing::TestWorld world;
};

TEST_F(TrafficModelsTest, EveryCarKindFitsItsBoxAndStandsOnFourWheels) {
  for (int kind = 0; kind < kTrafficCarKinds; ++kind) {
    SCOPED_TRACE(kind);
    GameObject* car = BuildTrafficCar(nullptr, kind, 0);
    const auto* box = car->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(TrafficFlow::kCarWidth, 1.4f, TrafficFlow::kCarLength));
    const Bounds drawn = DrawnBounds(*car);
    const glm::vec3 half = 0.5f * box->size();
    EXPECT_GE(drawn.min.x, box->center().x - half.x - kTolerance);
    EXPECT_LE(drawn.max.x, box->center().x + half.x + kTolerance);
    EXPECT_GE(drawn.min.z, box->center().z - half.z - kTolerance);
    EXPECT_LE(drawn.max.z, box->center().z + half.z + kTolerance);
    EXPECT_LE(drawn.max.y, box->center().y + half.y + kTolerance);
    EXPECT_NEAR(drawn.min.y, 0.0f, kTolerance) << "the car stands on the road";
    EXPECT_GT(drawn.size().x, 0.95f * TrafficFlow::kCarWidth) << "and fills its box";
    EXPECT_GT(drawn.size().z, 0.95f * TrafficFlow::kCarLength);

    // The wheels: one at each corner, each touching the road.
    int wheels = 0;
    for (const MeshRenderer* renderer : car->GetComponentsInChildren<MeshRenderer>()) {
      const tinygltf::Model model = testing::LoadModel(renderer->mesh + ".glb");
      std::set<std::pair<bool, bool>> corners;
      for (std::size_t node = 0; node < model.nodes.size(); ++node) {
        if (!model.nodes[node].name.starts_with("Wheel")) continue;
        const Bounds wheel = testing::NodeBounds(model, static_cast<int>(node));
        const glm::vec3 ground = testing::SceneBounds(model).min;
        EXPECT_NEAR(wheel.min.y, ground.y, kTolerance) << model.nodes[node].name;
        EXPECT_GT(wheel.size().y, 0.5f);
        corners.emplace(wheel.centre().x > 0.0f, wheel.centre().z > 0.0f);
        ++wheels;
      }
      if (!corners.empty()) {
        EXPECT_EQ(corners.size(), 4u) << "a wheel at each corner";
      }
    }
    EXPECT_EQ(wheels, 4);
  }
}

// A tint multiplies a whole model: the paint must tint the white panels
// only, or the headlamps and glass would turn red on a red car.
TEST_F(TrafficModelsTest, ThePaintTintsThePanelsAndLeavesLampsGlassAndWheels) {
  for (int kind = 0; kind < kTrafficCarKinds; ++kind) {
    SCOPED_TRACE(kind);
    std::set<std::vector<float>> paints;
    for (int paint = 0; paint < 6; ++paint) {
      GameObject* car = BuildTrafficCar(nullptr, kind, paint);
      for (const MeshRenderer* renderer : car->GetComponentsInChildren<MeshRenderer>()) {
        const tinygltf::Model model = testing::LoadModel(renderer->mesh + ".glb");
        if (HasMaterial(model, "Headlight") || HasMaterial(model, "Glass") ||
            HasMaterial(model, "Tyre")) {
          EXPECT_EQ(renderer->color, glm::vec4(1.0f)) << renderer->mesh;
          continue;
        }
        for (const tinygltf::Material& material : model.materials) {
          for (double channel : material.pbrMetallicRoughness.baseColorFactor) {
            EXPECT_EQ(channel, 1.0) << renderer->mesh << " is white under its tint";
          }
        }
        const glm::vec4 c = renderer->color;
        paints.insert({c.r, c.g, c.b});
      }
    }
    EXPECT_GE(paints.size(), 4u) << "cars come in several colours";
  }
}

// Limbs turn about their models' origins: those must be the joints, at the
// top of each limb, and each limb must hang from the coat.
TEST_F(TrafficModelsTest, EveryWalkerIsAsTallAsItsBodyStandsOnTheGroundAndHangsItsLimbs) {
  for (int build = 0; build < kPedestrianBuilds; ++build) {
    for (int clothes = 0; clothes < 6; ++clothes) {
      SCOPED_TRACE(::testing::Message() << "build " << build << " clothes " << clothes);
      GameObject* walker = BuildPedestrian(nullptr, build, clothes);
      const auto* box = walker->GetComponent<BoxCollider>();
      const Bounds drawn = DrawnBounds(*walker);
      EXPECT_NEAR(drawn.min.y, 0.0f, kTolerance);
      EXPECT_NEAR(drawn.max.y, box->center().y + 0.5f * box->size().y, 0.02f);
      const auto* stride = walker->GetComponentInChildren<PedestrianStride>();
      ASSERT_NE(stride, nullptr);
      const Bounds body = DrawnBounds(*stride->GetComponent<MeshRenderer>());
      for (const Transform* limb : {stride->legL, stride->legR, stride->armL, stride->armR}) {
        SCOPED_TRACE(limb->gameObject->name);
        const auto* renderer = limb->GetComponent<MeshRenderer>();
        const Bounds model = testing::SceneBounds(testing::LoadModel(renderer->mesh + ".glb"));
        EXPECT_NEAR(model.max.y, 0.0f, kTolerance) << "hangs from its origin";
        EXPECT_NEAR(model.centre().x, 0.0f, kTolerance);
        const glm::vec3 joint = limb->position();
        EXPECT_GT(joint.y, body.min.y);
        EXPECT_LT(joint.y, body.max.y);
        EXPECT_GT(joint.z, body.min.z);
        EXPECT_LT(joint.z, body.max.z);
        const Bounds hanging = DrawnBounds(*renderer);
        EXPECT_LT(hanging.min.x, body.max.x) << "beside the coat, touching it";
        EXPECT_GT(hanging.max.x, body.min.x);
      }
    }
  }
}

// The sole under a leg's hip, in the world.
glm::vec3 Sole(const Transform& leg) {
  const auto* renderer = leg.GetComponent<MeshRenderer>();
  const float below = testing::SceneBounds(testing::LoadModel(renderer->mesh + ".glb")).min.y;
  return glm::vec3(leg.localToWorldMatrix() * glm::vec4(0.0f, below, 0.0f, 1.0f));
}

// Walking on the spot, as the crowd feeds it: the foot on the ground goes
// back as far as the walker has come on, or it would skate; some foot is
// always on the ground; and the feet part as no passenger's do.
TEST_F(TrafficModelsTest, AWalkersFeetKeepPaceWithTheGroundItCovers) {
  constexpr float kPace = 1.4f;
  constexpr int kFrames = 180;
  for (int build = 0; build < kPedestrianBuilds; ++build) {
    SCOPED_TRACE(::testing::Message() << "build " << build);
    GameObject* walker = BuildPedestrian(nullptr, build, build);
    auto* stride = walker->GetComponentInChildren<PedestrianStride>();
    float turnedAt = 0.0f;  // metres covered when the left foot last turned
    float turnedZ = Sole(*stride->legL).z;
    float lastZ = turnedZ;
    float lastMove = 0.0f;
    float widest = 0.0f;
    int steps = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      stride->covered += kPace / 60.0f;
      world.Step();
      detail::AnimationSystem::Get().PoseForDrawing();
      const Bounds drawn = DrawnBounds(*walker);
      ASSERT_NEAR(drawn.min.y, 0.0f, 0.02f) << "a foot on the ground at frame " << frame;
      const float z = Sole(*stride->legL).z;
      widest = std::max(widest, std::abs(z - Sole(*stride->legR).z));
      const float move = z - lastZ;
      if (move * lastMove < 0.0f) {  // the foot turned: a step is done
        if (steps > 0) {
          EXPECT_NEAR(std::abs(lastZ - turnedZ), stride->covered - turnedAt, 0.1f * kPace)
              << "step " << steps;
        }
        ++steps;
        turnedAt = stride->covered;
        turnedZ = lastZ;
      }
      lastZ = z;
      lastMove = move;
    }
    EXPECT_GE(steps, 4);
    EXPECT_GT(widest, 0.3f) << "feet apart mid-stride";
  }
}

std::vector<std::string> Files(const std::string& prefix) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::ModelPath(""))) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(prefix) && entry.path().extension() == ".glb") files.push_back(file);
  }
  return files;
}

std::vector<glm::vec3> MaterialColours(const std::vector<std::string>& files,
                                       const std::string& material) {
  std::vector<glm::vec3> colours;
  for (const std::string& file : files) {
    for (const tinygltf::Material& m : testing::LoadModel(file).materials) {
      const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
      if (m.name == material) colours.emplace_back(c[0], c[1], c[2]);
    }
  }
  return colours;
}

// How far the left foot is ahead of the right (forward is -z).
float Stride(const tinygltf::Model& model) {
  const Bounds left = testing::NodeBounds(model, testing::FindNode(model, "LegL"));
  const Bounds right = testing::NodeBounds(model, testing::FindNode(model, "LegR"));
  return right.min.z - left.min.z;
}

// Seen from the taxi, a walker must not pass for a fare: a coat unlike
// every passenger's shirt and a bag in hand, where passengers stand with
// their feet together and empty hands.
TEST_F(TrafficModelsTest, WalkersAreDressedUnlikeThePassengers) {
  const std::vector<std::string> passengers = Files("passenger_");
  std::vector<std::string> walkers = Files("pedestrian_");
  std::erase_if(walkers, [](const std::string& file) {
    return !std::regex_match(file, std::regex("pedestrian_[0-9]+\\.glb"));
  });
  ASSERT_FALSE(passengers.empty());
  ASSERT_GE(walkers.size(), 3u);
  const std::vector<glm::vec3> shirts = MaterialColours(passengers, "Shirt");
  const std::vector<glm::vec3> coats = MaterialColours(walkers, "Coat");
  ASSERT_EQ(coats.size(), walkers.size());
  std::set<std::vector<float>> distinct;
  for (glm::vec3 coat : coats) {
    for (glm::vec3 shirt : shirts) EXPECT_GT(glm::distance(coat, shirt), 0.25f);
    distinct.insert({coat.r, coat.g, coat.b});
  }
  EXPECT_EQ(distinct.size(), coats.size()) << "no two walkers in one coat";
  for (int clothes = 0; clothes < static_cast<int>(walkers.size()); ++clothes) {
    SCOPED_TRACE(clothes);
    GameObject* walker = BuildPedestrian(nullptr, 0, clothes);
    const auto* stride = walker->GetComponentInChildren<PedestrianStride>();
    const std::string bagHand = stride->armR->GetComponent<MeshRenderer>()->mesh + ".glb";
    const std::string freeHand = stride->armL->GetComponent<MeshRenderer>()->mesh + ".glb";
    EXPECT_TRUE(HasMaterial(testing::LoadModel(bagHand), "Bag"));
    EXPECT_FALSE(HasMaterial(testing::LoadModel(freeHand), "Bag"));
    EXPECT_EQ(MaterialColours({bagHand}, "Coat"), MaterialColours({freeHand}, "Coat"))
        << "both sleeves of one coat";
  }
  for (const std::string& file : passengers) {
    SCOPED_TRACE(file);
    const tinygltf::Model model = testing::LoadModel(file);
    EXPECT_FALSE(HasMaterial(model, "Bag"));
    EXPECT_NEAR(Stride(model), 0.0f, 0.01f);
  }
}

}  // namespace
}  // namespace curbside
