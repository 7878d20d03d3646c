// The crunch of the player's vehicle hitting something solid, louder the
// harder it closed on it. Resting against a wall or rolling along one makes
// no sound: only a contact that begins at more than a walking pace sounds,
// and a burst of contacts from one crash sounds once.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine.h"

namespace curbside {

class ImpactSound : public Component {
  CURBSIDE_COMPONENT(ImpactSound)

  Ref<AudioSource> source;  // plays `clip` once per hit
  std::string clip = "impact";
  float quietestHit = 1.5f;  // m/s of closing speed; slower contacts are silent
  float loudestHit = 12.0f;  // m/s at which the crunch is at full volume
  float quietTime = 0.3f;    // s after a hit in which further contacts are silent

  // The volume of a hit closing at `speed` m/s; 0 for one that stays silent.
  float VolumeOf(float speed) const;

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  float ClosingSpeed(const Collision& collision) const;

  glm::vec3 lastVelocity_{0.0f};  // before the step that made the contact
  float lastHitAt_ = -1e9f;
};

}  // namespace curbside
