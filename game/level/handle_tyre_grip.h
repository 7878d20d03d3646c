// The grip aid of the player's vehicle: while a wheel touches the road (or
// the vehicle has only just left it) it pushes against sideways sliding and
// presses the vehicle onto the road in proportion to its forward speed;
// after a longer time in the air it pulls the vehicle down with twice its
// weight, so that jumps end quickly.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace curbside {

// What one physics step of the grip aid adds to the body, in newtons.
struct TyreGripInput {
  int tiresOnGround = 0;
  float airTime = 0.0f;  // seconds with no wheel on the ground
  float xVel = 0.0f;     // sideways speed, towards the vehicle's right
  float zVel = 0.0f;     // forward speed
  float tireGrip = 0.0f;
  float step = 0.0f;  // the physics step, seconds
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float mass = 0.0f;
};
glm::vec3 TyreGripForce(const TyreGripInput& in);

class HandleTyreGrip : public Component {
  CURBSIDE_COMPONENT(HandleTyreGrip)

  float unstableTime = 0.0f;
  float airTime = 0.0f;
  int tiresOnGround = 0;
  float xVel = 0.0f;
  float tireGrip = 1.0f;
  float zVel = 0.0f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Shorter jumps keep the grip; longer ones are pulled down instead.
  static constexpr float kAirTimeLimit = 0.3f;
  static constexpr float kSideGrip = -140.0f;
  static constexpr float kDownForce = -55000.0f;
  static constexpr float kFallPull = 2.0f;
};

}  // namespace curbside
