// Shakes are smooth noise scaled by a fade-in, fade-out envelope. The
// shake service adds the summed offset once every LateUpdate has run and
// takes it away first thing in the next frame.
#include <algorithm>
#include <glm/gtc/noise.hpp>

#include "engine/camera/camera_shake_system.h"
#include "engine/core/service.h"
#include "platform/camera_shake.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace curbside {

namespace {

// Each axis reads the same moment from its own column of the noise, so the three move
// independently while each stays smooth over time.
glm::vec3 Noise(const glm::vec3& seed, float at) {
  return {glm::perlin(glm::vec2(seed.x, at)), glm::perlin(glm::vec2(seed.y, at)),
          glm::perlin(glm::vec2(seed.z, at))};
}

}  // namespace

CURBSIDE_REGISTER_COMPONENT(CameraShaker,
                            Field("positionInfluence", &CameraShaker::positionInfluence),
                            Field("rotationInfluence", &CameraShaker::rotationInfluence))

float CameraShaker::Shake::Amplitude() const {
  // With magnitude 2, fade-in 0.5 and fade-out 1, the result is 1 at 0.25 s, peaks at 2 at 0.5 s,
  // is back to 1 at 1 s and reaches 0 at 1.5 s. A fade-in of zero skips this branch, and with it
  // the division.
  if (elapsed < fadeIn) return magnitude * elapsed / fadeIn;
  if (fadeOut <= 0.0f) return 0.0f;
  return magnitude * std::max(0.0f, 1.0f - (elapsed - fadeIn) / fadeOut);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                             float fadeOutTime) {
  const glm::vec3 seed{Random::Range(0.0f, 1000.0f), Random::Range(0.0f, 1000.0f),
                       Random::Range(0.0f, 1000.0f)};
  // Shakes add up rather than replace each other. Negative times become zero, meaning no fade on
  // that side.
  shakes_.push_back(
      {magnitude, roughness, std::max(0.0f, fadeInTime), std::max(0.0f, fadeOutTime), seed});
}

void CameraShaker::Awake() {
  instance = this;
}

void CameraShaker::OnEnable() {
  detail::CameraShakeSystem::Get().Add(this);
}

void CameraShaker::OnDisable() {
  // The offset must go before the shaker leaves the service, which would no longer call
  // RemoveOffset for it and so leave the camera displaced.
  RemoveOffset();
  detail::CameraShakeSystem::Get().Remove(this);
}

void CameraShaker::AddOffset(float seconds) {
  glm::vec3 position{0.0f};
  glm::vec3 degrees{0.0f};
  for (Shake& shake : shakes_) {
    shake.elapsed += seconds;
    const glm::vec3 noise = Noise(shake.seed, shake.elapsed * shake.roughness) * shake.Amplitude();
    position += noise * positionInfluence;
    degrees += noise * rotationInfluence;
  }
  // Ended shakes are dropped after the sum. When none is left, the transform is not touched and
  // applied_ stays false, so the next RemoveOffset does nothing.
  std::erase_if(shakes_, [](const Shake& shake) { return shake.Ended(); });
  if (shakes_.empty()) return;
  basePosition_ = transform->localPosition();
  baseRotation_ = transform->localRotation();
  // The offset is turned by the camera's rotation, so it shakes along the camera's own axes
  // instead of its parent's.
  shakenPosition_ = basePosition_ + baseRotation_ * position;
  shakenRotation_ = baseRotation_ * glm::quat(glm::radians(degrees));
  transform->SetLocalPosition(shakenPosition_);
  transform->SetLocalRotation(shakenRotation_);
  applied_ = true;
}

void CameraShaker::RemoveOffset() {
  // Makes a second call harmless. AddOffset relies on the old offset being gone, since it takes
  // the current pose as its new base.
  if (!applied_) return;
  applied_ = false;
  // Untouched since the shake: back to the exact pose. Moved by someone in
  // between: take only the offset away and keep their move.
  const glm::vec3 position = transform->localPosition();
  const glm::quat rotation = transform->localRotation();
  transform->SetLocalPosition(
      position == shakenPosition_ ? basePosition_ : position - (shakenPosition_ - basePosition_));
  // If something turned the camera by M in its parent's space, the rotation is M * shaken, and
  // this yields M * base. The position works alike: base 5, shaken 5.2 and moved to 6.2 gives 6.
  transform->SetLocalRotation(rotation == shakenRotation_
                                  ? baseRotation_
                                  : rotation * glm::inverse(shakenRotation_) * baseRotation_);
}

}  // namespace curbside

namespace curbside::detail {

CameraShakeSystem& CameraShakeSystem::Get() {
  return Service<CameraShakeSystem>::Get();
}

void CameraShakeSystem::Add(CameraShaker* shaker) {
  shakers_.push_back(shaker);
}

void CameraShakeSystem::Remove(CameraShaker* shaker) {
  std::erase(shakers_, shaker);
}

void CameraShakeSystem::AddOffsets() {
  const float seconds = Time::deltaTime();
  for (CameraShaker* shaker : shakers_) shaker->AddOffset(seconds);
}

void CameraShakeSystem::RemoveOffsets() {
  for (CameraShaker* shaker : shakers_) shaker->RemoveOffset();
}

}  // namespace curbside::detail
