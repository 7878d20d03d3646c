// Motion that only the picture shows: a turning sign, a bobbing balloon. A
// decoration's pose is a function of the scaled time since it began, so it
// is set just before a frame is drawn rather than every frame: a city full
// of them costs nothing where nobody watches (the headless game), and the
// transforms of the rest do not change between drawn frames.
//
// Whatever physics reads must move every frame, so a decoration whose
// object carries a collider or a rigidbody, or has a collider below it, is
// posed every frame after the tweens instead; that is looked at in the
// first frame after it begins, when its scene is complete.
//
//   class Spinner : public Component, public DecorationMotion {
//     void OnEnable() override { BeginMotion(*this); }
//     void OnDisable() override { EndMotion(); }
//     void Pose(float seconds) override { ... }
//   };
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curbside {

class Component;

namespace detail {
class AnimationSystem;
}  // namespace detail

class DecorationMotion {
 public:
  // Sets the object's pose `seconds` of scaled time after BeginMotion.
  virtual void Pose(float seconds) = 0;

 protected:
  DecorationMotion() = default;
  virtual ~DecorationMotion();
  DecorationMotion(const DecorationMotion&) = delete;
  DecorationMotion& operator=(const DecorationMotion&) = delete;

  // Starts the clock at the frame's time; beginning again restarts it.
  void BeginMotion(Component& owner);
  // No more poses until the next BeginMotion; the object keeps its last.
  void EndMotion();

 private:
  friend class detail::AnimationSystem;
  static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
  enum class Listed : unsigned char { Unsorted, EveryFrame, ForDrawing };
  std::size_t slot_ = kUnlisted;  // in the animation system's list
  Listed listed_ = Listed::Unsorted;
  const Component* owner_ = nullptr;
  float startTime_ = 0.0f;
};

// `from` turned for `seconds` at `degreesPerSecond` about each local axis
// together: about their direction, by their length.
glm::quat SteadyTurn(const glm::quat& from, const glm::vec3& degreesPerSecond, float seconds);

}  // namespace curbside
