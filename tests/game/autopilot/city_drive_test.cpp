// The autopilot drives a kinematic bicycle through the generated city: from
// spawn points to the first pick-up of their level, and from every pick-up
// to its drop-off. It must stop aligned on the marker, as the pick-up
// sensor requires, without a wheel leaving the road.
#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>
#include <string>

#include "game/autopilot/chauffeur.h"
#include "support/bicycle_model.h"
#include "support/city_layout.h"

namespace curbside {
namespace {

using testing::BicycleModel;
using testing::CityLayout;
using testing::TheCity;

// Fifty steps a second, used for the chauffeur and the car alike so that both advance by the same
// time.
constexpr float kStep = 0.02f;
// Ends the loop after about 12,000 steps if the car never arrives.
constexpr float kTimeLimit = 240.0f;
constexpr float kSensorAngleDegrees = 5.0f;  // the sensor fills only below this
constexpr float kMarkerHalfLength = 3.0f;
constexpr float kMarkerHalfWidth = 1.5f;

struct Drive {
  std::string name;
  CityLayout::Place from;
  CityLayout::Place to;
};

// gtest finds this overload by the argument's type and prints the drive's name in failures instead
// of its raw bytes.
void PrintTo(const Drive& drive, std::ostream* out) {
  *out << drive.name;
}

// gtest calls this while registering the tests, before any of them runs, so the city must be
// available by then. The layout needs at least five spawns and twelve parking places, as the last
// drive uses index 11. Names count from one: index 3 is Parking4.
std::vector<Drive> Drives() {
  const CityLayout& city = TheCity();
  std::vector<Drive> drives;
  for (std::size_t level = 0; level < 5; ++level) {
    drives.push_back({"Level" + std::to_string(level + 1) + "SpawnToPickUp", city.spawns[level],
                      city.parking[level].pickUp});
  }
  for (std::size_t k = 0; k < city.parking.size(); ++k) {
    drives.push_back({"Parking" + std::to_string(k + 1) + "PickUpToDropOff", city.parking[k].pickUp,
                      city.parking[k].dropOff});
  }
  drives.push_back({"DropOffToAnotherPickUp", city.parking[3].dropOff, city.parking[11].pickUp});
  return drives;
}

// The 2D vector holds x and z, so the 3D one is flattened the same way before the two are
// compared. Rounding can lift the dot product of two unit vectors slightly above 1, where acos
// gives NaN; the clamp prevents that. The result has no sign, and neither vector may be zero.
float AngleDegrees(glm::vec2 a, glm::vec3 b) {
  const glm::vec2 flat = glm::normalize(glm::vec2(b.x, b.z));
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), flat), -1.0f, 1.0f)));
}

class CityDriveTest : public ::testing::TestWithParam<Drive> {};

TEST_P(CityDriveTest, StopsAlignedOnTheMarkerWithoutLeavingTheRoad) {
  const CityLayout& city = TheCity();
  const RoadNetwork network = city.Network();
  const Drive& drive = GetParam();
  BicycleModel car(drive.from.position, drive.from.forward());
  Chauffeur chauffeur(network);
  ASSERT_TRUE(chauffeur.DriveTo(car.pose(), drive.to.position, drive.to.forward()));

  float time = 0.0f;
  float fastest = 0.0f;
  float hardestTurn = 0.0f;
  while (chauffeur.state() != Chauffeur::State::Arrived && time < kTimeLimit) {
    // The input is worked out from the pose before the move, then the car moves by it.
    car.Step(chauffeur.Step(car.pose(), kStep), kStep);
    time += kStep;
    fastest = std::max(fastest, car.speed());
    hardestTurn = std::max(hardestTurn, car.lateralAcceleration());
    // Corners are tested at every step, as a wheel could leave the road and return before the end.
    // Here y of the corner is the world's z.
    for (glm::vec2 corner : car.Corners()) {
      ASSERT_TRUE(city.OnRoad(corner)) << "a corner left the road at (" << corner.x << ", "
                                       << corner.y << ") after " << time << " s";
    }
  }
  ASSERT_EQ(chauffeur.state(), Chauffeur::State::Arrived) << "still driving after " << time << " s";
  // An arrival reached by backing off and planning again does not count as a clean drive.
  EXPECT_EQ(chauffeur.replans(), 0);
  // Arrival may be reported while the car still rolls. One more second, 50 steps of 0.02 s, lets
  // the brakes bring the speed to exactly zero.
  for (int settle = 0; settle < 50; ++settle) car.Step(chauffeur.Step(car.pose(), kStep), kStep);

  EXPECT_EQ(car.speed(), 0.0f);
  // The test asks for half of what the sensor allows, 2.5 degrees, to leave a margin.
  EXPECT_LT(AngleDegrees(car.heading(), drive.to.forward()), kSensorAngleDegrees * 0.5f);
  // The offset is split into a part along the marker and a part across it. Half of each half-size
  // is allowed: 1.5 m lengthwise and 0.75 m sideways.
  const glm::vec2 offset = car.centre() - glm::vec2(drive.to.position.x, drive.to.position.z);
  const glm::vec2 along = glm::normalize(glm::vec2(drive.to.forward().x, drive.to.forward().z));
  EXPECT_LT(std::abs(glm::dot(offset, along)), kMarkerHalfLength * 0.5f);
  EXPECT_LT(std::abs(glm::dot(offset, glm::vec2(-along.y, along.x))), kMarkerHalfWidth * 0.5f);
  EXPECT_GT(fastest, 10.0f) << "never reached cruising speed";
  EXPECT_LT(hardestTurn, 6.0f) << "took a turn too fast";
}

INSTANTIATE_TEST_SUITE_P(Autopilot, CityDriveTest, ::testing::ValuesIn(Drives()),
                         [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace curbside
