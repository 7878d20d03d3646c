// The body of one traffic car: kinematic while it keeps to its lane, so
// that it pushes and is not pushed; when the taxi runs into it, it turns
// dynamic and is shoved like any body, then it is led back to its place on
// the lane and turns kinematic again. Tagged "Traffic": no marker, trigger
// or hazard takes it for the player.
#pragma once

#include "platform/engine.h"

namespace curbside {

class TrafficCarBody : public Component {
  CURBSIDE_COMPONENT(TrafficCarBody)

 public:
  static constexpr float kShovedSeconds = 2.0f;  // free after a bump
  static constexpr float kReturnSeconds = 1.5f;  // led back to the lane

  // Places the car on its lane (kinematic, swept there by the next step),
  // or while it is shoved or led back, does that. True while the car is
  // off its lane and must stand still on it.
  bool Follow(glm::vec3 lanePosition, glm::vec3 laneForward, float deltaTime);
  bool offLane() const { return state_ != State::OnLane; }

  // A car far from the taxi, which nothing can touch, leaves the physics
  // world and is only drawn where its lane has it; it comes back as it
  // nears the taxi. The world's broad phase then holds the few cars
  // around the taxi, not all of them.
  void SetSolid(bool solid);
  bool solid() const { return solid_; }
  // Back on its lane at once, for a car woken somewhere new.
  void Reset();

  void OnCollisionEnter(const Collision& collision) override;

 private:
  enum class State { OnLane, Shoved, Returning };
  void Shove();

  State state_ = State::OnLane;
  bool solid_ = true;
  float timer_ = 0.0f;
  glm::vec3 fromPosition_{0.0f};
  glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace curbside
