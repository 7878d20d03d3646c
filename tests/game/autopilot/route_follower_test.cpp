// The steering law on hand-made routes, the stuck detector, and the
// chauffeur backing off when a wall holds the vehicle.
#include "game/autopilot/route_follower.h"

#include <gtest/gtest.h>

#include "game/autopilot/chauffeur.h"
#include "game/autopilot/stuck_detector.h"
#include "support/bicycle_model.h"
#include "support/city_layout.h"

namespace curbside {
namespace {

glm::vec3 P(float x, float z) {
  return {x, 0.0f, z};
}
// North is towards negative z, so going north makes z fall, and east, to the right, is positive x.
const glm::vec3 kNorth{0.0f, 0.0f, -1.0f};

// North from the origin for 100 m.
Route Straight() {
  return {{P(0, 0), P(0, -100)}};
}
// North 60 m, a right turn of radius 7 m in four chords, then east 60 m.
Route Corner() {
  // The arc turns about (7, -60). At 45 degrees its point is about (2.05, -64.95), and at 90
  // degrees it is (7, -67), from where the last leg runs east to x = 67.
  Route route{{P(0, 0), P(0, -60)}};
  for (float degrees : {22.5f, 45.0f, 67.5f, 90.0f}) {
    const float a = glm::radians(degrees);
    route.points.push_back(P(7.0f - 7.0f * std::cos(a), -60.0f - 7.0f * std::sin(a)));
  }
  route.points.push_back(P(67, -67));
  return route;
}

struct SteerCase {
  const char* name;
  VehicleState pose;
  float low;
  float high;
};

// Positive steer turns right: a car 2 m left of the line must get a positive value, one on the
// right a negative value. Facing east, the route is a full quarter turn to the left, so the steer
// is held at exactly -1, its limit.
TEST(RouteFollower, SteersTowardsTheRoute) {
  const SteerCase cases[] = {
      {"OnTheLine", {P(0, -10), kNorth, 5.0f}, -0.01f, 0.01f},
      {"LeftOfIt", {P(-2, -10), kNorth, 5.0f}, 0.1f, 1.0f},
      {"RightOfIt", {P(2, -10), kNorth, 5.0f}, -1.0f, -0.1f},
      {"FacingEastWithTheRouteOnItsLeft", {P(0, -10), {1, 0, 0}, 5.0f}, -1.0f, -1.0f},
  };
  for (const SteerCase& c : cases) {
    // A new follower for each case keeps the progress of one pose from affecting the next.
    RouteFollower follower;
    follower.SetRoute(Straight());
    const float steer = follower.Step(c.pose).steer;
    EXPECT_GE(steer, c.low) << c.name;
    EXPECT_LE(steer, c.high) << c.name;
  }
}

TEST(RouteFollower, SlowsForTheCornerAndTheStop) {
  const DriverTuning tuning;
  // The target speed is worked out in Step, so each probe takes one step on a fresh follower
  // before reading it.
  const auto targetAt = [&](glm::vec3 at, glm::vec3 forward) {
    RouteFollower follower(tuning);
    follower.SetRoute(Corner());
    follower.Step({at, forward, 5.0f});
    return follower.targetSpeed();
  };
  const glm::vec3 east{1, 0, 0};
  // The speed at which a 7 m radius needs just the allowed sideways acceleration, from v² = a · r.
  const float cornerSpeed = std::sqrt(tuning.lateralAcceleration * 7.0f);
  // With 50 m to the corner the car still cruises. At 10 m it must have begun to slow, and at half
  // a metre it must be near the corner's own speed.
  EXPECT_FLOAT_EQ(targetAt(P(0, -10), kNorth), tuning.cruiseSpeed);
  EXPECT_LT(targetAt(P(0, -50), kNorth), tuning.cruiseSpeed - 1.0f);
  EXPECT_LT(targetAt(P(0, -59.5f), kNorth), cornerSpeed * 1.5f);
  EXPECT_FLOAT_EQ(targetAt(P(37, -67), east), tuning.cruiseSpeed);
  // Ten metres remain to the end at x = 67. The speed from which comfortable braking stops within
  // that distance follows from v² = 2 · a · d.
  EXPECT_NEAR(targetAt(P(57, -67), east), std::sqrt(2.0f * tuning.comfortableDeceleration * 10.0f),
              1e-3f);
}

TEST(RouteFollower, BrakesWithTheHandbrakeOnceThereAndWithoutARoute) {
  RouteFollower follower;
  follower.SetRoute(Straight());
  // With 0.2 m left the follower counts as arrived. Arrival then holds even for a pose 50 m back,
  // so a car nudged off its stop does not set off again.
  const DriveInput there = follower.Step({P(0, -99.8f), kNorth, 0.5f});
  EXPECT_TRUE(follower.arrived());
  EXPECT_EQ(there.throttle, 0.0f);
  EXPECT_EQ(there.brake, 1.0f);
  EXPECT_TRUE(there.handbrake);
  EXPECT_TRUE(follower.Step({P(0, -50), kNorth, 0.0f}).handbrake) << "stays arrived";

  // A follower that was never given a route brakes fully, even when the car is moving.
  RouteFollower lost;
  const DriveInput none = lost.Step({P(0, 0), kNorth, 3.0f});
  EXPECT_EQ(none.brake, 1.0f);
  EXPECT_TRUE(none.handbrake);
}

TEST(StuckDetector, FiresAfterTenSecondsWithoutAMetreOfProgress) {
  StuckDetector stuck;
  float progress = 0.0f;
  // 499 frames of 0.02 s make 9.98 s, just short of the limit, and the next call reaches ten
  // seconds. The creep adds up to about 0.75 m by then, below the metre that would count.
  for (int frame = 0; frame < 499; ++frame) {
    progress += 0.0015f;  // creeping 0.75 m in 10 s is no progress
    ASSERT_FALSE(stuck.Update(progress, 0.02f)) << "frame " << frame;
  }
  EXPECT_TRUE(stuck.Update(progress, 0.02f));

  stuck.Reset(progress);
  // Eight quiet seconds on each side of the metre make sixteen together, so the detector stays
  // silent only if the metre restarted its clock.
  for (int frame = 0; frame < 400; ++frame) ASSERT_FALSE(stuck.Update(progress, 0.02f));
  progress += 1.0f;
  EXPECT_FALSE(stuck.Update(progress, 0.02f)) << "a metre of progress starts the wait again";
  for (int frame = 0; frame < 400; ++frame) ASSERT_FALSE(stuck.Update(progress, 0.02f));
}

TEST(Chauffeur, BacksOffFromAWallAndPlansAgain) {
  const testing::CityLayout& city = testing::TheCity();
  const RoadNetwork network = city.Network();
  const testing::CityLayout::Place& from = city.spawns[0];
  const testing::CityLayout::Place& to = city.parking[0].pickUp;
  testing::BicycleModel car(from.position, from.forward());
  Chauffeur chauffeur(network);
  ASSERT_TRUE(chauffeur.DriveTo(car.pose(), to.position, to.forward()));

  constexpr float kStep = 0.02f;
  constexpr float kWallSeconds = 12.0f;
  float time = 0.0f;
  // Minus one stands for "not reversed yet", so only the first reversing step is recorded.
  float firstReverse = -1.0f;
  float slowest = 0.0f;
  while (chauffeur.state() != Chauffeur::State::Arrived && time < 240.0f) {
    const DriveInput input = chauffeur.Step(car.pose(), kStep);
    if (input.throttle < 0.0f && firstReverse < 0.0f) firstReverse = time;
    // The wall is played by not stepping the car while it pushes forward in the first 12 seconds.
    // Reversing still moves it, and the wall is gone after that, so one new plan is enough to
    // arrive.
    const bool wallHolds = time < kWallSeconds && input.throttle > 0.0f;
    if (!wallHolds) car.Step(input, kStep);
    slowest = std::min(slowest, car.speed());
    time += kStep;
  }
  // The first reverse comes when the stuck detector's ten seconds run out.
  EXPECT_NEAR(firstReverse, 10.0f, 0.05f);
  EXPECT_LT(slowest, -1.0f) << "it never backed off";
  EXPECT_EQ(chauffeur.replans(), 1);
  EXPECT_EQ(chauffeur.state(), Chauffeur::State::Arrived);
}

TEST(Chauffeur, StandsStillWhenNoLaneLeadsToTheStop) {
  // The only lane runs north and the stop asks for east, so planning fails. The chauffeur must
  // still give usable input: no throttle and the handbrake on.
  const RoadNetwork network({P(0, 0), P(0, -50)}, {{0, 1}});
  Chauffeur chauffeur(network);
  EXPECT_FALSE(chauffeur.DriveTo({P(0, 0), kNorth, 0.0f}, P(10, -10), {1, 0, 0}));
  EXPECT_EQ(chauffeur.state(), Chauffeur::State::NoRoute);
  const DriveInput input = chauffeur.Step({P(0, 0), kNorth, 0.0f}, 0.02f);
  EXPECT_EQ(input.throttle, 0.0f);
  EXPECT_TRUE(input.handbrake);
}

}  // namespace
}  // namespace curbside
