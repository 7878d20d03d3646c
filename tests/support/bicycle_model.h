// A kinematic bicycle: the stand-in vehicle that the autopilot's tests
// drive. The throttle accelerates (backwards when negative), the brake and
// handbrake slow it towards standstill, the steering turns the front wheels
// at a limited rate, and the body follows the wheels without slipping.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "game/autopilot/route_follower.h"
#include "game/level/road_network.h"

namespace curbside::testing {

class BicycleModel {
 public:
  static constexpr float kWheelbase = 2.6f;
  static constexpr float kLength = 4.4f;
  static constexpr float kWidth = 1.9f;
  static constexpr float kMaxSteerDegrees = 35.0f;
  static constexpr float kSteerRateDegrees = 120.0f;  // per second at the wheels
  static constexpr float kThrottleAcceleration = 5.0f;
  static constexpr float kBrakeDeceleration = 8.0f;
  static constexpr float kHandbrakeDeceleration = 4.0f;
  static constexpr float kDrag = 0.1f;  // per second

  // Placed with its centre at the point, facing the way.
  BicycleModel(glm::vec3 centre, glm::vec3 forward) {
    heading_ = glm::normalize(glm::vec2(forward.x, forward.z));
    rear_ = glm::vec2(centre.x, centre.z) - heading_ * (kWheelbase * 0.5f);
  }

  void Step(const DriveInput& input, float dt) {
    const float wanted = std::clamp(input.steer, -1.0f, 1.0f) * glm::radians(kMaxSteerDegrees);
    const float rate = glm::radians(kSteerRateDegrees) * dt;
    wheelAngle_ += std::clamp(wanted - wheelAngle_, -rate, rate);

    const float push =
        std::clamp(input.throttle, -1.0f, 1.0f) * kThrottleAcceleration - kDrag * speed_;
    const float braking = std::clamp(input.brake, 0.0f, 1.0f) * kBrakeDeceleration +
                          (input.handbrake ? kHandbrakeDeceleration : 0.0f);
    float next = speed_ + push * dt;
    const float slow = braking * dt;
    next = std::abs(next) <= slow ? 0.0f : next - std::copysign(slow, next);
    speed_ = next;

    const float turnRate = speed_ * std::tan(wheelAngle_) / kWheelbase;  // towards the right
    const float turn = turnRate * dt;
    const glm::vec2 right{-heading_.y, heading_.x};
    heading_ = glm::normalize(heading_ * std::cos(turn) + right * std::sin(turn));
    rear_ += heading_ * (speed_ * dt);
    lateralAcceleration_ = std::abs(speed_ * turnRate);
  }

  // Holds the vehicle where it stands, as a wall in its way would.
  void Block() { speed_ = 0.0f; }

  VehicleState pose() const {
    return {glm::vec3(centre().x, 0.0f, centre().y), glm::vec3(heading_.x, 0.0f, heading_.y),
            speed_};
  }
  glm::vec2 centre() const { return rear_ + heading_ * (kWheelbase * 0.5f); }
  glm::vec2 heading() const { return heading_; }
  float speed() const { return speed_; }
  float lateralAcceleration() const { return lateralAcceleration_; }
  std::array<glm::vec2, 4> Corners() const {
    const glm::vec2 along = heading_ * (kLength * 0.5f);
    const glm::vec2 across = glm::vec2(-heading_.y, heading_.x) * (kWidth * 0.5f);
    const glm::vec2 c = centre();
    return {c + along + across, c + along - across, c - along + across, c - along - across};
  }

 private:
  glm::vec2 rear_{0.0f};
  glm::vec2 heading_{0.0f, -1.0f};
  float speed_ = 0.0f;
  float wheelAngle_ = 0.0f;
  float lateralAcceleration_ = 0.0f;
};

}  // namespace curbside::testing
