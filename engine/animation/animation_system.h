// The animation phase: every enabled animator on an active object plays on
// by the frame's scaled time, after the updates that set its parameters,
// and the decorations that physics reads take their pose. The other
// decorations are posed only when a frame is about to be drawn.
#pragma once

#include <vector>

namespace curbside {
class Animator;
class Component;
class DecorationMotion;
}  // namespace curbside

namespace curbside::detail {

class AnimationSystem final {
 public:
  static AnimationSystem& Get();
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Advance();

  void AddDecoration(DecorationMotion& motion, const Component& owner);
  void RemoveDecoration(DecorationMotion& motion);
  // Before the renderer reads the scene.
  void PoseForDrawing();

 private:
  using Decorations = std::vector<DecorationMotion*>;
  Decorations& ListOf(const DecorationMotion& motion);
  void Append(DecorationMotion& motion);
  void SortNewDecorations();
  static void PoseAll(const Decorations& motions);

  // Enabled animators on active objects; each leaves in its OnDisable.
  std::vector<Animator*> animators_;
  Decorations unsorted_;  // begun since the last frame's animation phase
  Decorations posedEveryFrame_;
  Decorations posedForDrawing_;
};

}  // namespace curbside::detail
