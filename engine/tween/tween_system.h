// The service that runs the tweening library's effects. Each effect is
// one object that steps its target and says when it is done; new kinds of
// effects add a class, not a branch.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace curbside::detail {

class TweenEffect {
 public:
  explicit TweenEffect(GameObject* target) : target_(target) {}
  virtual ~TweenEffect() = default;
  // Advances by seconds of the effect's own clock; true when finished.
  virtual bool Step(float seconds) = 0;
  GameObject* target() const { return target_.get(); }

 private:
  Ref<GameObject> target_;
};

class TweenSystem final {
 public:
  static TweenSystem& Get();
  TweenSystem() = default;

  TweenEffect* Add(std::unique_ptr<TweenEffect> effect);
  void Remove(const TweenEffect* effect);
  // Drops the object's effects, which stay where they are.
  void StopAll(const GameObject* target);
  template <class Effect>
  Effect* Find(const GameObject* target) const {
    for (const auto& effect : effects_) {
      if (effect->target() != target) continue;
      if (auto* match = dynamic_cast<Effect*>(effect.get())) return match;
    }
    return nullptr;
  }
  int CountOn(const GameObject* target) const;

  // Once per frame, after the invokes.
  void AfterInvokes();

 private:
  std::vector<std::unique_ptr<TweenEffect>> effects_;
};

}  // namespace curbside::detail
