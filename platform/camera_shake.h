// Camera shake: a component on a camera object that shakes it on top of
// whatever else moves the camera. The offset is added after every
// LateUpdate of the frame and taken away again at the start of the next
// frame, so the camera's own motion never sees it and it never builds up.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

class CameraShaker : public Component {
  CURBSIDE_COMPONENT(CameraShaker)
  // The shaker that woke last.
  static inline Ref<CameraShaker> instance;

  // Offset at magnitude 1: units along the camera's own axes, and degrees
  // about them.
  glm::vec3 positionInfluence{0.15f, 0.15f, 0.15f};
  glm::vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

  // One shake that grows to `magnitude` over fadeInTime seconds and dies
  // away over fadeOutTime; `roughness` is how fast it jitters. Shakes in
  // progress add up. Runs on scaled time.
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  int shakeCount() const { return static_cast<int>(shakes_.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Frame work, driven by the engine.
  void AddOffset(float seconds);
  void RemoveOffset();

 private:
  struct Shake {
    float magnitude;
    float roughness;
    float fadeIn;
    float fadeOut;
    glm::vec3 seed;
    float elapsed = 0.0f;
    float Amplitude() const;
    bool Ended() const { return elapsed >= fadeIn + fadeOut; }
  };

  std::vector<Shake> shakes_;
  bool applied_ = false;
  glm::vec3 basePosition_{0.0f};
  glm::quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 shakenPosition_{0.0f};
  glm::quat shakenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace curbside
