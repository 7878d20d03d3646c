// The frame system that runs the tweening library's effects, once a frame
// after Update, coroutines and invokes (the tween phase).
//
// Completions run in the middle of a step and may start or cancel effects,
// their own included. So the step walks the effects by index up to the
// count it started with, marks finished and cancelled effects instead of
// erasing them, and drops the marked ones after the walk. An effect lives
// behind its own allocation, so growing the list never moves one that is
// running.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_effect.h"

namespace curbside::detail {

class TweenSystem final {
 public:
  TweenSystem() = default;
  static TweenSystem& Get();

  TweenId Add(std::unique_ptr<TweenEffect> effect);
  void Cancel(TweenId id);
  bool IsRunning(TweenId id) const;
  // Ends the object's effects of the given kind (every kind by default).
  template <class Effect = TweenEffect>
  void StopOn(const GameObject* target) {
    for (Entry& entry : entries_) {
      if (!entry.ended && Matches<Effect>(entry, target)) entry.ended = true;
    }
  }
  template <class Effect>
  Effect* Find(const GameObject* target) const {
    for (const Entry& entry : entries_) {
      if (!entry.ended && Matches<Effect>(entry, target)) {
        return static_cast<Effect*>(entry.effect.get());
      }
    }
    return nullptr;
  }
  int CountOn(const GameObject* target) const;
  // Ends every effect (tests and engine teardown).
  void Reset();

  // Tween phase.
  void AfterInvokes();

 private:
  struct Entry {
    TweenId id;
    std::unique_ptr<TweenEffect> effect;
    bool ended = false;
  };
  template <class Effect>
  static bool Matches(const Entry& entry, const GameObject* target) {
    return target && entry.effect->target() == target &&
           dynamic_cast<const Effect*>(entry.effect.get()) != nullptr;
  }
  void StepEntry(std::size_t index, float scaledSeconds, float realSeconds);
  void DropEnded();

  std::vector<Entry> entries_;
  TweenId lastId_ = 0;
  bool stepping_ = false;
};

}  // namespace curbside::detail
