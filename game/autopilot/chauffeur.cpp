/*
 * A state machine that Step advances once per call. DriveTo and the end of a back-off both go
 * through Plan, which sets Driving or NoRoute; Arrived and NoRoute then give the standing input
 * until DriveTo or BackOff is called.
 */
#include "game/autopilot/chauffeur.h"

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

DriveInput Chauffeur::Step(const VehicleState& pose, float deltaTime) {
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
  // Checked before the stuck detector, so a vehicle standing on its stop is not taken for one that
  // gets nowhere.
  if (follower_.arrived()) {
    state_ = State::Arrived;
    return input;
  }
  if (stuck_.Update(follower_.progress(), deltaTime)) {
    BackOff();
    // Zero time, so the full 2.5 s of reversing still lie ahead.
    return Reverse(pose, 0.0f);
  }
  return input;
}

}  // namespace curbside
