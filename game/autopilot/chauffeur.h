// Drives a vehicle to one stop: plans a route on the road network, follows
// it with the steering law, and when the vehicle gets nowhere for a while
// backs off and plans again from where it stands.
#pragma once

#include <limits>

#include "game/autopilot/route_follower.h"
#include "game/autopilot/stuck_detector.h"
#include "game/level/road_network.h"

namespace curbside {

class Chauffeur {
 public:
  enum class State { Idle, Driving, Reversing, Arrived, NoRoute };

  // The network must outlive the chauffeur.
  explicit Chauffeur(const RoadNetwork& network, DriverTuning tuning = {});

  // Plans from the pose to the stop; false (state NoRoute) when no lane
  // leads there.
  bool DriveTo(const VehicleState& pose, glm::vec3 target, glm::vec3 targetForward);
  // The controls for this frame, going no faster than `speedCap` (m/s):
  // the traffic's word on how fast the vehicle may close on the car ahead
  // or a crossing it must wait at. Waiting so is not being stuck, unless
  // it lasts longer than a stuck vehicle waits.
  DriveInput Step(const VehicleState& pose, float deltaTime,
                  float speedCap = std::numeric_limits<float>::infinity());
  // Backs off for a while, then plans anew to the same stop: for a vehicle
  // that stands where it cannot stop, or that has to come again.
  void BackOff();

  State state() const { return state_; }
  const RouteFollower& follower() const { return follower_; }
  int replans() const { return replans_; }

  static constexpr float kReverseSeconds = 2.5f;
  static constexpr float kReverseThrottle = -0.6f;

 private:
  bool Plan(const VehicleState& pose);
  DriveInput Reverse(const VehicleState& pose, float deltaTime);
  DriveInput GiveWay(DriveInput input, const VehicleState& pose, float deltaTime, float speedCap);

  const RoadNetwork& network_;
  RouteFollower follower_;
  StuckDetector stuck_;
  glm::vec3 target_{0.0f};
  glm::vec3 targetForward_{0.0f};
  State state_ = State::Idle;
  float reversed_ = 0.0f;  // seconds spent backing off
  float heldFor_ = 0.0f;   // seconds the traffic has held the vehicle still
  int replans_ = 0;
};

}  // namespace curbside
