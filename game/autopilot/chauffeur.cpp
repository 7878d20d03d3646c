#include "game/autopilot/chauffeur.h"

#include <algorithm>

namespace curbside {

Chauffeur::Chauffeur(const RoadNetwork& network, DriverTuning tuning)
    : network_(network), follower_(tuning) {}

bool Chauffeur::DriveTo(const VehicleState& pose, glm::vec3 target, glm::vec3 targetForward) {
  target_ = target;
  targetForward_ = targetForward;
  replans_ = 0;
  return Plan(pose);
}

bool Chauffeur::Plan(const VehicleState& pose) {
  Route route = network_.PlanRoute(pose, target_, targetForward_);
  if (route.empty()) {
    state_ = State::NoRoute;
    follower_.SetRoute({});
    return false;
  }
  follower_.SetRoute(std::move(route));
  stuck_.Reset();
  state_ = State::Driving;
  return true;
}

// Backs off with the wheels turned against the pursuit steer, which swings
// the nose towards the route, then plans anew from there.
DriveInput Chauffeur::Reverse(const VehicleState& pose, float deltaTime) {
  reversed_ += deltaTime;
  if (reversed_ < kReverseSeconds) {
    return {kReverseThrottle, -follower_.PursuitSteer(pose), 0.0f, false};
  }
  ++replans_;
  Plan(pose);
  return {0.0f, 0.0f, 1.0f, false};
}

void Chauffeur::BackOff() {
  state_ = State::Reversing;
  reversed_ = 0.0f;
}

// Under the cap the follower's controls stand; over it the vehicle coasts
// and brakes the harder the faster it goes, and a stop it is held to does
// not count against its progress. Held still for longer than a stuck
// vehicle waits, it backs off all the same: a car may wait for it to move.
DriveInput Chauffeur::GiveWay(DriveInput input, const VehicleState& pose, float deltaTime,
                              float speedCap) {
  constexpr float kBrakePerMetrePerSecond = 0.4f;
  constexpr float kHoldBelow = 0.5f;  // m/s of cap under which the vehicle stands
  if (speedCap >= follower_.targetSpeed()) {
    heldFor_ = 0.0f;
    return input;
  }
  stuck_.Reset(follower_.progress());
  if (speedCap < kHoldBelow) {
    heldFor_ += deltaTime;
    if (heldFor_ < StuckDetector::kDefaultPatience) return {0.0f, input.steer, 1.0f, false};
    heldFor_ = 0.0f;
    BackOff();
    return Reverse(pose, 0.0f);
  }
  heldFor_ = 0.0f;
  if (pose.speed <= speedCap) {
    input.throttle = std::min(input.throttle, speedCap / std::max(follower_.targetSpeed(), 1.0f));
    return input;
  }
  input.throttle = 0.0f;
  input.brake = std::clamp((pose.speed - speedCap) * kBrakePerMetrePerSecond + 0.2f, 0.0f, 1.0f);
  return input;
}

DriveInput Chauffeur::Step(const VehicleState& pose, float deltaTime, float speedCap) {
  switch (state_) {
    case State::Idle:
    case State::NoRoute:
    case State::Arrived:
      return {0.0f, 0.0f, 1.0f, true};
    case State::Reversing:
      return Reverse(pose, deltaTime);
    case State::Driving:
      break;
  }
  const DriveInput input = follower_.Step(pose);
  if (follower_.arrived()) {
    state_ = State::Arrived;
    return input;
  }
  if (stuck_.Update(follower_.progress(), deltaTime)) {
    BackOff();
    return Reverse(pose, 0.0f);
  }
  return GiveWay(input, pose, deltaTime, speedCap);
}

}  // namespace curbside
