/*
 * Moves one traffic car by a small state machine that Follow advances with each call. A hit by the
 * player makes Shove free the body; Follow then waits, takes hold of it again and blends it back
 * to the lane. The one timer serves both stages and restarts at each change between them.
 */
#include "game/traffic/traffic_car_body.h"

#include <glm/gtc/quaternion.hpp>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(TrafficCarBody)

namespace {

glm::quat Facing(glm::vec3 forward) {
  return glm::quatLookAt(glm::normalize(glm::vec3(forward.x, 0.0f, forward.z)),
                         glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void TrafficCarBody::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag == "Player") Shove();
}

// A second hit while the car is shoved or being led back starts the full free time again.
void TrafficCarBody::Shove() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  state_ = State::Shoved;
  timer_ = 0.0f;
}

void TrafficCarBody::SetSolid(bool solid) {
  if (solid == solid_) return;
  solid_ = solid;
  if (auto* body = GetComponent<Rigidbody>()) body->SetEnabled(solid);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(solid);
}

void TrafficCarBody::Reset() {
  state_ = State::OnLane;
  timer_ = 0.0f;
  if (auto* body = GetComponent<Rigidbody>()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
}

bool TrafficCarBody::Follow(glm::vec3 lanePosition, glm::vec3 laneForward, float deltaTime) {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return false;
  timer_ += deltaTime;
  // Out of the physics world the body cannot carry the car, so the transform is set directly,
  // whatever the state.
  if (!solid_) {
    transform->SetPositionAndRotation(lanePosition, Facing(laneForward));
    return false;
  }
  switch (state_) {
    case State::OnLane:
      body->MovePosition(lanePosition);
      body->MoveRotation(Facing(laneForward));
      return false;
    case State::Shoved:
      if (timer_ < kShovedSeconds) return true;
      body->isKinematic = true;
      body->useGravity = false;
      // The blend starts from where the shove left the car, so it does not jump.
      fromPosition_ = body->position();
      fromRotation_ = body->rotation();
      state_ = State::Returning;
      timer_ = 0.0f;
      return true;
    case State::Returning: {
      // The target is the lane pose passed in now: 0.75 of 1.5 seconds gives 0.5, halfway there,
      // and the share stops at 1.
      const float share = std::min(timer_ / kReturnSeconds, 1.0f);
      body->MovePosition(glm::mix(fromPosition_, lanePosition, share));
      body->MoveRotation(glm::slerp(fromRotation_, Facing(laneForward), share));
      if (share >= 1.0f) state_ = State::OnLane;
      return state_ != State::OnLane;
    }
  }
  return false;
}

}  // namespace curbside
