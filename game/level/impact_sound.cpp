#include "game/level/impact_sound.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ImpactSound, Field("source", &ImpactSound::source),
                            Field("clip", &ImpactSound::clip),
                            Field("quietestHit", &ImpactSound::quietestHit),
                            Field("loudestHit", &ImpactSound::loudestHit),
                            Field("quietTime", &ImpactSound::quietTime))

float ImpactSound::VolumeOf(float speed) const {
  if (speed < quietestHit) return 0.0f;
  return std::min(1.0f, speed / loudestHit);
}

void ImpactSound::FixedUpdate() {
  if (auto* body = GetComponent<Rigidbody>()) lastVelocity_ = body->velocity();
}

// The contact's solver has already stopped the vehicle by the time the
// contact is reported, so the speed is the one it had coming in.
float ImpactSound::ClosingSpeed(const Collision& collision) const {
  const glm::vec3 other = collision.rigidbody ? collision.rigidbody->velocity() : glm::vec3(0.0f);
  const glm::vec3 approach = lastVelocity_ - other;
  if (collision.contacts.empty()) return glm::length(approach);
  // The normal points from the other collider toward this one.
  return std::max(0.0f, -glm::dot(approach, collision.contacts.front().normal));
}

void ImpactSound::OnCollisionEnter(const Collision& collision) {
  const float volume = VolumeOf(ClosingSpeed(collision));
  if (volume <= 0.0f || !source) return;
  const float now = Time::time();
  if (now - lastHitAt_ < quietTime) return;
  lastHitAt_ = now;
  source->PlayOneShot(clip, volume);
}

}  // namespace curbside
