/*
 * Keeps the running animators and decorations and moves them on each frame. A decoration starts in
 * an unsorted list, and the next Advance or PoseForDrawing sorts it by whether physics reads its
 * object. Advance poses the physics group, PoseForDrawing the others. Each motion records its list
 * and its slot there, so these fields must change together with the lists.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/core/service.h"
#include "platform/engine/animator.h"
#include "platform/engine/decoration.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"

namespace curbside::detail {

namespace {

bool PhysicsReads(const GameObject& object) {
  return object.GetComponent<Rigidbody>() != nullptr ||
         object.GetComponentInChildren<Collider>(true) != nullptr;
}

}  // namespace

AnimationSystem& AnimationSystem::Get() {
  return Service<AnimationSystem>::Get();
}

void AnimationSystem::Add(Animator* animator) {
  animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  std::erase(animators_, animator);
}

void AnimationSystem::Advance() {
  const float seconds = Time::deltaTime();
  for (Animator* animator : animators_) animator->Advance(seconds);
  SortNewDecorations();
  PoseAll(posedEveryFrame_);
}

AnimationSystem::Decorations& AnimationSystem::ListOf(const DecorationMotion& motion) {
  switch (motion.listed_) {
    case DecorationMotion::Listed::EveryFrame:
      return posedEveryFrame_;
    case DecorationMotion::Listed::ForDrawing:
      return posedForDrawing_;
    case DecorationMotion::Listed::Unsorted:
      break;
  }
  return unsorted_;
}

void AnimationSystem::Append(DecorationMotion& motion) {
  Decorations& list = ListOf(motion);
  motion.slot_ = list.size();
  list.push_back(&motion);
}

// Leaving the old list first lets a running motion restart without being listed twice. Sorting
// waits, so a collider added before the next sort still counts; one added later does not move the
// motion.
void AnimationSystem::AddDecoration(DecorationMotion& motion, const Component& owner) {
  RemoveDecoration(motion);
  motion.owner_ = &owner;
  motion.startTime_ = Time::time();
  motion.listed_ = DecorationMotion::Listed::Unsorted;
  Append(motion);
}

// The last in the list takes the leaver's slot: the order of independent
// poses does not matter, and a city's worth of leavers at unload stays linear.
void AnimationSystem::RemoveDecoration(DecorationMotion& motion) {
  if (motion.slot_ == DecorationMotion::kUnlisted) return;
  Decorations& list = ListOf(motion);
  DecorationMotion* last = list.back();
  // With slots 0, 1, 2 and slot 0 leaving, the motion from 2 moves to 0. If the leaver is itself
  // the last, these lines change nothing, and kUnlisted must therefore be written at the end.
  list[motion.slot_] = last;
  last->slot_ = motion.slot_;
  list.pop_back();
  motion.slot_ = DecorationMotion::kUnlisted;
}

void AnimationSystem::SortNewDecorations() {
  for (DecorationMotion* motion : unsorted_) {
    // The new group is set before Append, which picks the list by it; unsorted_ thus does not grow
    // during this loop.
    motion->listed_ = PhysicsReads(*motion->owner_->gameObject)
                          ? DecorationMotion::Listed::EveryFrame
                          : DecorationMotion::Listed::ForDrawing;
    Append(*motion);
  }
  unsorted_.clear();
}

void AnimationSystem::PoseForDrawing() {
  SortNewDecorations();
  PoseAll(posedForDrawing_);
}

// Poses follow from the time since the start, not from steps added up: a motion begun at 12.0 and
// posed at 12.5 gets 0.5 however many frames went by undrawn. Pose must not remove motions from
// the list being walked.
void AnimationSystem::PoseAll(const Decorations& motions) {
  const float now = Time::time();
  for (DecorationMotion* motion : motions) motion->Pose(now - motion->startTime_);
}

}  // namespace curbside::detail
