// The checked-in models load with tinygltf and hold what the game relies
// on: triangles with normals wound to face out, named parts where code moves
// them, the vehicles' numbers in vehicles.json, and props that stand on
// their origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/json/json_document.h"
#include "gltf_scene.h"

namespace curbside {
namespace {

using testing::Bounds;
using testing::FindNode;
using testing::LoadModel;
using testing::NodeBounds;

// Loads the checked-in .glb models and compares their node bounds and translations with
// vehicles.json or with fixed limits, in metres, with y up and -z forward. Vehicle tests read the
// JSON afresh and walk its entries, while passenger tests take each file whose name starts with
// passenger_ and hand the loaded model to a shared Expect helper. An ASSERT that fails inside such
// a helper leaves only the helper, so the remaining files are still checked. SCOPED_TRACE in the
// callers is what names the file in a failure message.
constexpr float kMillimetre = 0.001f;
constexpr float kCentimetre = 0.01f;

// Directory iteration has no defined order, so the names are sorted to report failures in the same
// order on every run. Subdirectories are not entered.
std::vector<std::string> ModelFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::ModelPath(""))) {
    if (entry.path().extension() == ".glb") files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

nlohmann::json VehiclesJson() {
  std::ifstream file(testing::ModelPath("vehicles.json"));
  std::stringstream text;
  text << file.rdbuf();
  return detail::ParseJson(text.str());
}

// Using at() makes an array with fewer than three numbers throw, which fails the test, where
// operator[] on a const value would be undefined. Elements after the third are ignored.
glm::vec3 Vec3(const nlohmann::json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

// GLM matrices are stored by column, so column 3 holds the translation. It comes from the node's
// local matrix. The index must be valid: a -1 from FindNode would become a huge size_t, so callers
// assert that the node was found first.
glm::vec3 Translation(const tinygltf::Model& model, int node) {
  return glm::vec3(testing::LocalMatrix(model.nodes[static_cast<std::size_t>(node)])[3]);
}

// The tolerance applies to each axis separately, not to the distance between the points, and
// EXPECT lets all three axes report.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << " axis " << axis;
  }
}

TEST(Models, AreSmallTrianglesWithUnitNormalsFacingOut) {
  const std::vector<std::string> files = ModelFiles();
  // Without this an empty directory would let the loop below pass with nothing checked.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // The limit is strict: a file of exactly 32768 bytes fails.
    EXPECT_LT(std::filesystem::file_size(testing::ModelPath(file)), 32u * 1024u);
    const tinygltf::Model model = LoadModel(file);
    ASSERT_FALSE(model.meshes.empty());
    ASSERT_EQ(model.scenes.size(), 1u);
    // glTF wants a stride on any vertex view that accessors share.
    std::map<int, int> accessorsPerView;
    for (const tinygltf::Accessor& accessor : model.accessors)
      ++accessorsPerView[accessor.bufferView];
    for (const auto& [view, count] : accessorsPerView) {
      const tinygltf::BufferView& bufferView = model.bufferViews.at(static_cast<std::size_t>(view));
      // Index views are left out because glTF keeps indices tightly packed and allows no stride
      // there. tinygltf reports an absent stride as 0, which is what the check below rejects.
      if (count > 1 && bufferView.target != TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER) {
        EXPECT_GT(bufferView.byteStride, 0u) << "view " << view;
      }
    }
    for (const tinygltf::Mesh& mesh : model.meshes) {
      for (const tinygltf::Primitive& primitive : mesh.primitives) {
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES);
        ASSERT_TRUE(primitive.attributes.count("POSITION"));
        ASSERT_TRUE(primitive.attributes.count("NORMAL"));
        // tinygltf gives -1 for a primitive without a material, so both ends of the range are
        // asserted before the value is used as an index.
        ASSERT_GE(primitive.material, 0);
        ASSERT_LT(primitive.material, static_cast<int>(model.materials.size()));
        // Four numbers are red, green, blue and alpha. The taxi test reads the first three without
        // checking the size again.
        EXPECT_EQ(model.materials[static_cast<std::size_t>(primitive.material)]
                      .pbrMetallicRoughness.baseColorFactor.size(),
                  4u);
        const std::vector<glm::vec3> positions = testing::Positions(model, primitive);
        const std::vector<glm::vec3> normals =
            testing::ReadVec3(model, primitive.attributes.at("NORMAL"));
        // Equal sizes let the one range check on a triangle's indices, made against positions,
        // cover the normals as well.
        ASSERT_EQ(normals.size(), positions.size());
        for (glm::vec3 normal : normals) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        const std::vector<std::uint32_t> indices = testing::ReadIndices(model, primitive);
        ASSERT_FALSE(indices.empty());
        // Whole triangles only, so indices[i + 1] and indices[i + 2] stay in range in the loop
        // below.
        ASSERT_EQ(indices.size() % 3, 0u);
        // The sky is seen from inside; its own test checks its winding.
        const bool seenFromInside = file == "sky_dome.glb";
        int inward = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
          const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
          ASSERT_LT(std::max({a, b, c}), positions.size());
          // The cross product of two edges points towards the side from which the corners run
          // counter-clockwise, glTF's front face. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
          // so they face +z.
          const glm::vec3 winding =
              glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
          // Only the sign matters, so neither the cross product nor the summed normals need unit
          // length. A triangle with no area gives 0 and counts as inward too.
          if (!seenFromInside && glm::dot(winding, normals[a] + normals[b] + normals[c]) <= 0.0f)
            ++inward;
        }
        // Counting first gives one failure per primitive instead of one per triangle.
        EXPECT_EQ(inward, 0) << "triangles wound against their normals (culled from outside)";
      }
    }
  }
}

// Every vehicle's model agrees with its entry in vehicles.json and keeps the
// conventions code relies on: faces -z, origin at the centre of the chassis
// floor, wheels on the ground at the corners, the door hinged at its front
// edge on the right so that a positive yaw swings it out.
TEST(Vehicles, MatchTheirNumbersAndConventions) {
  const nlohmann::json vehicles = VehiclesJson().at("vehicles");
  ASSERT_EQ(vehicles.size(), 6u);
  for (const nlohmann::json& vehicle : vehicles) {
    const std::string name = vehicle.at("name");
    SCOPED_TRACE(name);
    const tinygltf::Model model = LoadModel(vehicle.at("model"));
    // A single root node carries the whole vehicle, and its name must equal the JSON entry's name.
    ASSERT_EQ(model.scenes[0].nodes.size(), 1u);
    EXPECT_EQ(model.nodes[static_cast<std::size_t>(model.scenes[0].nodes[0])].name, name);
    const float length = vehicle.at("length");
    const float width = vehicle.at("width");
    const float clearance = vehicle.at("clearance");
    const float radius = vehicle.at("wheelRadius");

    const int body = FindNode(model, "Body");
    ASSERT_GE(body, 0);
    const Bounds hull = NodeBounds(model, body);
    EXPECT_NEAR(hull.size().z, length, kCentimetre);
    EXPECT_NEAR(hull.size().x, width, kCentimetre);
    // Height is measured from the chassis floor, not from the road, because the hull's lowest
    // point is held at y = 0 below. The roof therefore stands height + clearance above the road.
    EXPECT_NEAR(hull.max.y, vehicle.at("height").get<float>(), kCentimetre);
    EXPECT_NEAR(hull.min.y, 0.0f, kMillimetre) << "origin on the chassis floor";
    EXPECT_NEAR(hull.centre().x, 0.0f, kMillimetre);
    EXPECT_NEAR(hull.centre().z, 0.0f, kMillimetre);

    // Multiplying a coordinate by its sign lets one comparison serve both sides. For WheelFL at x
    // = -0.8 on a body 1.8 wide, -0.8 * -1 = 0.8, which exceeds 0.4 * 1.8 = 0.72.
    const struct {
      const char* name;
      float side;     // -1 left (-x), +1 right
      float forward;  // -1 front (-z), +1 rear
    } corners[] = {{"WheelFL", -1, -1}, {"WheelFR", 1, -1}, {"WheelRL", -1, 1}, {"WheelRR", 1, 1}};
    for (const auto& corner : corners) {
      SCOPED_TRACE(corner.name);
      const int wheel = FindNode(model, corner.name);
      ASSERT_GE(wheel, 0);
      const glm::vec3 centre = Translation(model, wheel);
      ExpectNear(centre, Vec3(vehicle.at("wheels").at(corner.name)), kMillimetre, "centre");
      EXPECT_GT(centre.x * corner.side, 0.4f * width);
      EXPECT_GT(centre.z * corner.forward, 0.2f * length);
      // With y = 0 at the chassis floor, the road lies at -clearance. A wheel of radius 0.35 under
      // a clearance of 0.2 needs its centre at y = 0.15, since 0.15 - 0.35 = -0.2.
      EXPECT_NEAR(centre.y - radius, -clearance, kMillimetre) << "wheel stands on the ground";
      // Passing false measures the wheel in its own frame, without the node's translation, so its
      // centre can be compared with zero below. A mesh off that centre would wobble as the wheel
      // turns.
      const Bounds tyre = NodeBounds(model, wheel, false);
      EXPECT_NEAR(tyre.size().y, 2.0f * radius, kMillimetre);
      EXPECT_NEAR(tyre.size().z, 2.0f * radius, kMillimetre);
      EXPECT_NEAR(tyre.size().x, vehicle.at("wheelWidth").get<float>(), kCentimetre);
      ExpectNear(tyre.centre(), glm::vec3(0.0f), kMillimetre, "wheel spins about its node");
    }

    const int gate = FindNode(model, "Gate");
    ASSERT_GE(gate, 0);
    const glm::vec3 hinge = Translation(model, gate);
    ExpectNear(hinge, Vec3(vehicle.at("gate").at("hinge")), kMillimetre, "hinge");
    EXPECT_NEAR(hinge.x, 0.5f * width, kCentimetre) << "door on the right side";
    // Also in the node's own frame: z = 0 is the hinge line and the door runs back from it towards
    // +z. Its min.x of at least 0 keeps it from reaching inward past the hinge.
    const Bounds door = NodeBounds(model, gate, false);
    EXPECT_NEAR(door.min.z, 0.0f, kMillimetre) << "hinge at the door's front edge";
    EXPECT_NEAR(door.max.z, vehicle.at("gate").at("length").get<float>(), kMillimetre);
    EXPECT_GE(door.min.x, 0.0f);
    // WheelRR is known to exist here, because the loop over the corners has asserted it.
    const float rearAxle = Translation(model, FindNode(model, "WheelRR")).z;
    // The left side is the closed door's rear edge, the right side the front of the rear tyre. A
    // hinge at z = -0.4 with a door 1.1 long ends at 0.7, clear of a tyre that starts at 1.3 -
    // 0.35 = 0.95.
    EXPECT_LT(hinge.z + door.max.z, rearAxle - radius) << "the door clears the rear wheel";
    const float openYaw = glm::radians(vehicle.at("gate").at("openYaw").get<float>());
    // Turning (0, 0, L) about +y by the yaw gives x = L * sin(yaw). Asking for more than half of L
    // therefore needs a yaw between 30 and 150 degrees: 60 gives 0.87 L, while a negative yaw
    // swings the edge into the body and fails.
    const glm::vec3 rearEdge =
        glm::angleAxis(openYaw, glm::vec3(0, 1, 0)) * glm::vec3(0.0f, 0.0f, door.max.z);
    EXPECT_GT(rearEdge.x, 0.5f * door.max.z) << "opening swings the door outward";

    const int backDoor = FindNode(model, "BackDoor");
    ASSERT_GE(backDoor, 0);
    // No mesh: the node only marks a position and draws nothing.
    EXPECT_EQ(model.nodes[static_cast<std::size_t>(backDoor)].mesh, -1);
    const glm::vec3 boarding = Translation(model, backDoor);
    ExpectNear(boarding, Vec3(vehicle.at("backDoor")), kMillimetre, "back door");
    EXPECT_NEAR(boarding.y, -clearance, kMillimetre);
    // The boarding point lies at road height, further out than the hinge and between the closed
    // door's front and rear edges. Adding hinge.z carries those edges out of the door's own frame.
    EXPECT_GT(boarding.x, hinge.x);
    EXPECT_GT(boarding.z, door.min.z + hinge.z);
    EXPECT_LT(boarding.z, door.max.z + hinge.z);
  }
}

// Readable as taxis: yellow paint and a lit roof sign above the roof.
TEST(Vehicles, AreYellowTaxisOfClearlyDifferentSizes) {
  const nlohmann::json vehicles = VehiclesJson().at("vehicles");
  std::vector<glm::vec2> sizes;
  for (const nlohmann::json& vehicle : vehicles) {
    SCOPED_TRACE(vehicle.at("name").get<std::string>());
    const tinygltf::Model model = LoadModel(vehicle.at("model"));
    bool yellow = false;
    bool litSign = false;
    for (const tinygltf::Material& material : model.materials) {
      const std::vector<double>& colour = material.pbrMetallicRoughness.baseColorFactor;
      // One matching material is enough, as |= keeps an earlier hit. The blue limit is what rules
      // out white: (0.9, 0.7, 0.05) passes and (1, 1, 1) does not.
      yellow |= colour[0] > 0.8 && colour[1] > 0.6 && colour[2] < 0.2;
      litSign |= material.name == "Sign" && !material.emissiveFactor.empty() &&
                 material.emissiveFactor[0] > 0.5;
    }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(litSign);
    sizes.emplace_back(vehicle.at("length").get<float>(), vehicle.at("height").get<float>());
  }
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const glm::vec2 difference = glm::abs(sizes[i] - sizes[j]);
      // A gap of 0.1 m in either length or height is enough, so 4.5 by 1.5 and 4.5 by 1.7 count as
      // different. Starting j at i + 1 visits each pair once.
      EXPECT_TRUE(difference.x >= 0.1f || difference.y >= 0.1f)
          << "vehicles " << i << " and " << j << " are nearly the same size";
    }
  }
}

// A turn by t about x has x = sin(t/2) and w = cos(t/2), so x = 0.1736 and w = 0.9848 give 20
// degrees. The negated quaternion is the same rotation but would read as -340, so keys are
// expected with w positive. The y and z parts are ignored.
float SwingAngle(glm::quat rotation) {
  // Signed angle about +x of a rotation about x.
  return glm::degrees(2.0f * std::atan2(rotation.x, rotation.w));
}

void ExpectStandingFigure(const tinygltf::Model& model) {
  const Bounds figure = testing::SceneBounds(model);
  EXPECT_NEAR(figure.min.y, 0.0f, kMillimetre);
  EXPECT_GT(figure.max.y, 1.6f);
  EXPECT_LT(figure.max.y, 1.9f);
  EXPECT_NEAR(figure.centre().x, 0.0f, kCentimetre);
  for (const char* part : {"Passenger", "Head", "Torso"}) EXPECT_GE(FindNode(model, part), 0);
  const struct {
    const char* name;
    float side;
  } limbs[] = {{"ArmL", -1}, {"ArmR", 1}, {"LegL", -1}, {"LegR", 1}};
  for (const auto& limb : limbs) {
    SCOPED_TRACE(limb.name);
    const int node = FindNode(model, limb.name);
    ASSERT_GE(node, 0);
    EXPECT_GT(Translation(model, node).x * limb.side, 0.0f) << "left is -x when facing -z";
    const Bounds hanging = NodeBounds(model, node, false);
    // Bounds are taken about the joint, so y = 0 is the joint itself. The limb may rise less than
    // 5 cm above it and must reach more than half a metre below.
    EXPECT_LT(hanging.max.y, 0.05f) << "the limb hangs below its joint";
    EXPECT_LT(hanging.min.y, -0.5f);
  }
  const Bounds leg = NodeBounds(model, FindNode(model, "LegL"), false);
  // -min.z is the reach ahead of the hip, max.z the reach behind. With min.z = -0.20 and max.z =
  // 0.08 the test reads 0.20 > 0.13.
  EXPECT_GT(-leg.min.z, leg.max.z + 0.05f) << "the toes point forward (-z)";
}

std::vector<std::string> PassengerFiles() {
  std::vector<std::string> files;
  for (const std::string& file : ModelFiles()) {
    if (file.starts_with("passenger_")) files.push_back(file);
  }
  return files;
}

TEST(Passenger, StandsOnItsFeetFacingForwardWithLimbsHungFromTheirJoints) {
  for (const std::string& file : PassengerFiles()) {
    SCOPED_TRACE(file);
    ExpectStandingFigure(LoadModel(file));
  }
}

// The people at a stop differ: no two looks share both their build and
// their shirt, and the heights spread over a hand's breadth at least.
TEST(Passenger, LooksDifferInBuildAndClothes) {
  const std::vector<std::string> files = PassengerFiles();
  // This also guards the other passenger tests, whose loops would pass without checking anything
  // if no file matched the prefix.
  ASSERT_GE(files.size(), 3u);
  std::set<std::pair<int, int>> builds;
  std::set<std::vector<double>> shirts;
  float lowest = 10.0f;
  float tallest = 0.0f;
  for (const std::string& file : files) {
    const tinygltf::Model model = LoadModel(file);
    const Bounds figure = testing::SceneBounds(model);
    // Height and width are cut to whole centimetres, so 1.724 and 1.728 both become 172 and do not
    // count as different heights.
    builds.emplace(static_cast<int>(figure.max.y * 100.0f),
                   static_cast<int>(figure.size().x * 100.0f));
    lowest = std::min(lowest, figure.max.y);
    tallest = std::max(tallest, figure.max.y);
    for (const tinygltf::Material& material : model.materials) {
      if (material.name == "Shirt") shirts.insert(material.pbrMetallicRoughness.baseColorFactor);
    }
  }
  // Each set must be as large as the file list, so builds are all distinct and, independently, so
  // are shirts.
  EXPECT_EQ(builds.size(), files.size());
  EXPECT_EQ(shirts.size(), files.size());
  EXPECT_GT(tallest - lowest, 0.15f);
}

// The two lists run in parallel: rotations[i] is the pose at times[i]. ExpectLoopingPoses asserts
// that their sizes match before it relies on this.
struct Track {
  std::vector<float> times;
  std::vector<glm::quat> rotations;
};

// Keyed by the name of the node each channel moves, so a second channel on the same node would
// replace the first. The checks are EXPECT or throwing at() calls because gtest's ASSERT macros
// need a function that returns void.
std::map<std::string, Track> Tracks(const tinygltf::Model& model,
                                    const tinygltf::Animation& animation) {
  std::map<std::string, Track> tracks;
  for (const tinygltf::AnimationChannel& channel : animation.channels) {
    EXPECT_EQ(channel.target_path, "rotation");
    const tinygltf::AnimationSampler& sampler =
        animation.samplers.at(static_cast<std::size_t>(channel.sampler));
    Track track;
    track.times = testing::ReadFloats(model, sampler.input, 1);
    const std::vector<float> xyzw = testing::ReadFloats(model, sampler.output, 4);
    for (std::size_t i = 0; i + 3 < xyzw.size(); i += 4) {
      // glTF stores a quaternion as x, y, z, w, but GLM's constructor takes w first.
      track.rotations.emplace_back(xyzw[i + 3], xyzw[i], xyzw[i + 1], xyzw[i + 2]);
    }
    tracks[model.nodes.at(static_cast<std::size_t>(channel.target_node)).name] = track;
  }
  return tracks;
}

// Both poses loop without a jump and pose every limb, so that switching
// from one to the other leaves nothing in the old pose.
void ExpectLoopingPoses(const tinygltf::Model& model) {
  std::map<std::string, std::map<std::string, Track>> animations;
  for (const tinygltf::Animation& animation : model.animations) {
    animations[animation.name] = Tracks(model, animation);
  }
  ASSERT_TRUE(animations.count("Idle"));
  ASSERT_TRUE(animations.count("Walk"));
  for (const auto& [name, tracks] : animations) {
    SCOPED_TRACE(name);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) {
      ASSERT_TRUE(tracks.count(limb)) << limb;
      const Track& track = tracks.at(limb);
      // Since the first and last poses must agree, two keys alone could only hold still; movement
      // needs a third between them.
      ASSERT_GE(track.times.size(), 3u);
      ASSERT_EQ(track.rotations.size(), track.times.size());
      EXPECT_EQ(track.times.front(), 0.0f);
      EXPECT_TRUE(std::is_sorted(track.times.begin(), track.times.end()));
      for (glm::quat q : track.rotations) EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
      // The dot product of two unit quaternions is 1 when they are equal. A negated last key would
      // give -1 and fail, even though it stands for the same rotation.
      EXPECT_NEAR(glm::dot(track.rotations.front(), track.rotations.back()), 1.0f, 1e-5f)
          << limb << " jumps where the loop closes";
    }
  }

  // A stride: each leg swings forward and back, against the other leg and
  // against the arm on its own side; standing keeps the legs still.
  const std::map<std::string, Track>& walk = animations["Walk"];
  float widest = 0.0f;
  // Limbs are compared key by key, not by time, so the walk's tracks must share LegL's key layout.
  for (std::size_t key = 0; key < walk.at("LegL").rotations.size(); ++key) {
    const float legL = SwingAngle(walk.at("LegL").rotations[key]);
    // When the left leg is at 25 degrees the right must be at -25, to within a hundredth of a
    // degree.
    EXPECT_NEAR(SwingAngle(walk.at("LegR").rotations[key]), -legL, 0.01f);
    // A product of zero or less means opposite swings, or one of the two passing through its rest
    // position: 25 and -20 give -500.
    EXPECT_LE(SwingAngle(walk.at("ArmL").rotations[key]) * legL, 0.0f);
    widest = std::max(widest, std::abs(legL));
  }
  EXPECT_GT(widest, 15.0f);
  EXPECT_LT(widest, 45.0f);
  for (const char* leg : {"LegL", "LegR"}) {
    // w is the cosine of half the angle, so w near 1 means no turn about any axis. The tolerance
    // lets through about 1.6 degrees.
    for (glm::quat q : animations["Idle"].at(leg).rotations) EXPECT_NEAR(q.w, 1.0f, 1e-4f);
  }
}

TEST(Passenger, IdleAndWalkLoopAndPoseEveryLimb) {
  for (const std::string& file : PassengerFiles()) {
    SCOPED_TRACE(file);
    ExpectLoopingPoses(LoadModel(file));
  }
}

TEST(Props, StandOnTheirOriginAtTheirSize) {
  // Limits are in metres and inclusive at both ends.
  const struct {
    const char* file;
    float minHeight, maxHeight;
    float minFootprint, maxFootprint;  // the larger side on the ground
  } props[] = {
      {"tree.glb", 5, 8, 2.5f, 5},
      {"lamp_post.glb", 4, 6.5f, 0.2f, 0.8f},
  };
  for (const auto& prop : props) {
    SCOPED_TRACE(prop.file);
    const Bounds bounds = testing::SceneBounds(LoadModel(prop.file));
    EXPECT_NEAR(bounds.min.y, 0.0f, kMillimetre);
    EXPECT_GE(bounds.max.y, prop.minHeight);
    EXPECT_LE(bounds.max.y, prop.maxHeight);
    const float footprint = std::max(bounds.size().x, bounds.size().z);
    EXPECT_GE(footprint, prop.minFootprint);
    EXPECT_LE(footprint, prop.maxFootprint);
    EXPECT_NEAR(bounds.centre().x, 0.0f, 0.5f);
    // The origin must fall strictly between the prop's front and back, while in x its centre may
    // be up to half a metre off.
    EXPECT_LT(bounds.min.z, 0.0f);
    EXPECT_GT(bounds.max.z, 0.0f);
  }
}

TEST(Markers, AreFlatArrowsPointingForwardInsideTheirBay) {
  // Declared outside the loop so that it gathers one colour from each marker for the comparison at
  // the end.
  std::set<std::vector<double>> colours;
  for (const char* file : {"marker_pickup.glb", "marker_dropoff.glb"}) {
    SCOPED_TRACE(file);
    const tinygltf::Model model = LoadModel(file);
    const int arrow = FindNode(model, "Arrow");
    const int bay = FindNode(model, "Bay");
    ASSERT_GE(arrow, 0);
    ASSERT_GE(bay, 0);
    const Bounds marker = testing::SceneBounds(model);
    EXPECT_NEAR(marker.min.y, 0.0f, kMillimetre);
    EXPECT_LT(marker.max.y, 0.05f);
    const Bounds arrowBounds = NodeBounds(model, arrow);
    const Bounds bayBounds = NodeBounds(model, bay);
    EXPECT_GT(arrowBounds.min.z, bayBounds.min.z);
    EXPECT_LT(arrowBounds.max.z, bayBounds.max.z);
    EXPECT_LT(arrowBounds.size().x, bayBounds.size().x);
    // The arrow narrows to a point at its front end.
    const tinygltf::Mesh& mesh =
        model.meshes[static_cast<std::size_t>(model.nodes[static_cast<std::size_t>(arrow)].mesh)];
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
      for (glm::vec3 p : testing::Positions(model, primitive)) {
        // Forward is -z, so min.z is the tip, and only vertices within 5 cm of it are tested. For
        // a tip at z = -1.2, those with z below -1.15 must lie within 5 cm of the centre line.
        if (p.z < arrowBounds.min.z + 0.05f) {
          EXPECT_NEAR(p.x, 0.0f, 0.05f);
        }
      }
    }
    // Only the first material is compared, and at() throws if a marker has none.
    colours.insert(model.materials.at(0).pbrMetallicRoughness.baseColorFactor);
  }
  EXPECT_EQ(colours.size(), 2u) << "pick-up and drop-off markers look alike";
}

}  // namespace
}  // namespace curbside
