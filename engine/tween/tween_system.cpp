// Stepping of the running effects.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/service.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"

namespace curbside::detail {

// Keeps the running effects in one list and steps them once per pass. Ending an effect, whether by
// cancelling, finishing, failing or losing its target, only marks its entry; DropEnded erases the
// marked ones when no walk is under way. The queries skip marked entries, so an effect counts as
// gone from the moment it is marked.
TweenSystem& TweenSystem::Get() {
  return Service<TweenSystem>::Get();
}

TweenId TweenSystem::Add(std::unique_ptr<TweenEffect> effect) {
  // After the largest id the count restarts at 1, which keeps 0 free to mean that nothing was
  // started.
  lastId_ = lastId_ == std::numeric_limits<TweenId>::max() ? 1 : lastId_ + 1;
  entries_.push_back({lastId_, std::move(effect)});
  return lastId_;
}

// Only marks, so it may be called from a completion in mid-step; an unknown or already dropped id
// matches nothing.
void TweenSystem::Cancel(TweenId id) {
  for (Entry& entry : entries_) {
    if (entry.id == id) entry.ended = true;
  }
}

bool TweenSystem::IsRunning(TweenId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) {
    return entry.id == id && !entry.ended && entry.effect->alive();
  });
}

int TweenSystem::CountOn(const GameObject* target) const {
  if (!target) return 0;
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
    return !e.ended && e.effect->target() == target;
  }));
}

void TweenSystem::Reset() {
  for (Entry& entry : entries_) entry.ended = true;
  // During a walk, erasing would shift the entries under the index, so the drop is left to the end
  // of AfterInvokes.
  if (!stepping_) DropEnded();
}

void TweenSystem::StepEntry(std::size_t index, float scaledSeconds, float realSeconds) {
  // The list may grow while the effect steps; reach the entry by index
  // again after anything that can call out.
  TweenEffect* effect = entries_[index].effect.get();
  if (!effect->alive()) {
    entries_[index].ended = true;
    return;
  }
  try {
    if (!effect->Step(scaledSeconds, realSeconds)) return;
    // Ended before the completion runs, so that the completion sees it gone.
    entries_[index].ended = true;
    effect->Complete();
  } catch (const std::exception& error) {
    // An effect that throws is ended, or it could throw again every frame. If Step threw, its
    // completion does not run. The other effects still get their step.
    entries_[index].ended = true;
    Debug::LogError(std::string("Exception in a tween: ") + error.what());
  } catch (...) {
    entries_[index].ended = true;
    Debug::LogError("Exception in a tween");
  }
}

void TweenSystem::DropEnded() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.ended; });
}

void TweenSystem::AfterInvokes() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  stepping_ = true;
  // Effects added during the walk lie beyond this count and take their first step in the next
  // pass.
  const std::size_t count = entries_.size();
  for (std::size_t index = 0; index < count; ++index) {
    // A completion earlier in this walk may have ended this entry, so the mark is checked right
    // before the step.
    if (!entries_[index].ended) StepEntry(index, scaled, real);
  }
  stepping_ = false;
  DropEnded();
}

}  // namespace curbside::detail
