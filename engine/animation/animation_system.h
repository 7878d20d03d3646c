// The animation phase: every enabled animator on an active object plays on
// by the frame's scaled time, after the updates that set its parameters.
#pragma once

#include <vector>

namespace curbside {
class Animator;
}

namespace curbside::detail {

class AnimationSystem final {
 public:
  static AnimationSystem& Get();
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Advance();

 private:
  // Enabled animators on active objects; each leaves in its OnDisable.
  std::vector<Animator*> animators_;
};

}  // namespace curbside::detail
