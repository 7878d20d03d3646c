// The tweening library: effects that change an object's transform over
// time, driven by the engine once per frame after Update, coroutines and
// invokes. Effects run on scaled game time (the global time scale slows
// them) and keep running while their object is inactive; an effect whose
// object is destroyed ends silently.
#pragma once

#include <glm/glm.hpp>

namespace curbside {

class GameObject;

class Tween {
 public:
  // Shakes the object's local scale around its current value: an
  // oscillation of `amount` on each axis that decays over `duration`
  // seconds and then leaves the scale exactly where it started. A punch
  // started while another punch runs on the object replaces it and keeps the
  // first one's resting scale, so repeated punches never drift.
  static void PunchScale(GameObject* target, const glm::vec3& amount, float duration);

  // Ends every effect on the object where it stands.
  static void Stop(GameObject* target);

  // True while an effect runs on the object.
  static bool IsTweening(const GameObject* target);
};

}  // namespace curbside
