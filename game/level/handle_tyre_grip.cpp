/*
 * Update counts the grounded wheels and keeps two timers on frame time; FixedUpdate measures the
 * speed along the vehicle's own axes and applies a single force. TyreGripForce works that force
 * out from its input alone, without touching the component's state.
 */
#include "game/level/handle_tyre_grip.h"

#include <cmath>

#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(HandleTyreGrip, Field("unstableTime", &HandleTyreGrip::unstableTime),
                            Field("airTime", &HandleTyreGrip::airTime),
                            Field("tiresOnGround", &HandleTyreGrip::tiresOnGround),
                            Field("xVel", &HandleTyreGrip::xVel),
                            Field("tireGrip", &HandleTyreGrip::tireGrip),
                            Field("zVel", &HandleTyreGrip::zVel))

glm::vec3 TyreGripForce(const TyreGripInput& in) {
  using G = HandleTyreGrip;
  // A hop shorter than the limit keeps its grip, so a bump does not cut the forces at once.
  if (in.tiresOnGround > 0 || in.airTime < G::kAirTimeLimit) {
    const glm::vec3 sideGrip = in.right * in.xVel * (in.tireGrip * G::kSideGrip) * in.step;
    // The absolute value presses the vehicle down equally in forward and reverse.
    const glm::vec3 downForce = in.up * (std::abs(in.zVel) * G::kDownForce) * in.step;
    return sideGrip + downForce;
  }
  // Scaling by mass gives light and heavy vehicles the same added acceleration. At exactly the
  // limit neither branch applies and the force is zero.
  if (in.airTime > G::kAirTimeLimit) return in.gravity * in.mass * G::kFallPull;
  return glm::vec3(0.0f);
}

void HandleTyreGrip::Start() {
  xVel = 0.0f;
  zVel = 0.0f;
}

void HandleTyreGrip::Update() {
  const auto* vehicle = GetComponent<VehicleController>();
  if (!vehicle) return;
  tiresOnGround = 0;
  for (bool grounded : {vehicle->frontLeftGrounded, vehicle->rearLeftGrounded,
                        vehicle->rearRightGrounded, vehicle->frontRightGrounded}) {
    if (!grounded) continue;
    ++tiresOnGround;
    // One wheel on the ground is enough to end the airborne time.
    airTime = 0.0f;
  }
  const float frame = Time::deltaTime();
  if (tiresOnGround == 0) airTime += frame;
  // Only four grounded wheels clear this timer: on three wheels airTime stays at 0 while
  // unstableTime keeps growing.
  unstableTime = tiresOnGround == 4 ? 0.0f : unstableTime + frame;
}

void HandleTyreGrip::FixedUpdate() {
  auto* body = GetComponent<Rigidbody>();
  if (!body) return;
  const glm::vec3 velocity = body->velocity();
  // Projecting onto the vehicle's axes separates sliding from rolling: xVel is zero when it moves
  // exactly where it points.
  xVel = glm::dot(velocity, transform->right());
  zVel = glm::dot(velocity, transform->forward());
  body->AddForce(TyreGripForce({.tiresOnGround = tiresOnGround,
                                .airTime = airTime,
                                .xVel = xVel,
                                .zVel = zVel,
                                .tireGrip = tireGrip,
                                .step = Time::fixedDeltaTime(),
                                .right = transform->right(),
                                .up = transform->up(),
                                .gravity = Physics::gravity(),
                                .mass = body->mass}));
}

}  // namespace curbside
