/*
 * Runs a component's coroutines and delayed calls against the game clock. StartCoroutine runs a
 * routine at once up to its first suspension, and World::RunCoroutines resumes it when its wait is
 * over; Invoke and InvokeRepeating queue a named operation that World::RunInvokes calls when due.
 * Both passes walk lists that the called code may change, so entries stopped during a pass stay in
 * place, emptied or marked, until Compact removes them.
 */
#include "engine/core/schedule.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "platform/engine/application.h"
#include "platform/engine/reflection.h"

namespace curbside {

using detail::Clock;
using detail::World;

namespace {

CoroutineId NextCoroutineId() {
  static CoroutineId next = 0;
  // Counting starts at 1 because 0 means no coroutine, or one that has been stopped.
  return ++next;
}

// Fixes the end of a timed wait at the moment of suspension: waiting 2 seconds at scaled time 5
// gives 7. Real seconds count on the clock that ignores the time scale. Other kinds of wait don't
// read the result.
double WaitTarget(const WaitCondition& wait) {
  const Clock& clock = Clock::Get();
  switch (wait.kind) {
    case WaitCondition::Kind::ScaledSeconds:
      return clock.time + wait.seconds;
    case WaitCondition::Kind::RealSeconds:
      return clock.realtime + wait.seconds;
    default:
      return 0.0;
  }
}

bool ReadyToResume(const Component::Schedule::Routine& routine) {
  const Clock& clock = Clock::Get();
  // A routine never resumes in the frame it suspended in, even for a zero wait or a condition that
  // already holds.
  if (clock.frame <= routine.suspendedFrame) return false;
  switch (routine.wait.kind) {
    case WaitCondition::Kind::NextFrame:
      return true;
    case WaitCondition::Kind::ScaledSeconds:
      // The small tolerance lets a sum of frame steps that falls a rounding error short of the
      // target still count as reached.
      return clock.time + Clock::kEpsilon >= routine.resumeAt;
    case WaitCondition::Kind::RealSeconds:
      return clock.realtime + Clock::kEpsilon >= routine.resumeAt;
    case WaitCondition::Kind::Predicate:
      // A missing predicate counts as fulfilled, so the routine goes on in the next frame.
      return !routine.wait.predicate || routine.wait.predicate();
  }
  return false;
}

// Runs one step of a sequence; returns false once it has ended.
bool Step(Component* owner, Component::Schedule::Routine& routine) {
  // While this flag is set, DestroyRoutine leaves the handle alone, because destroying a coroutine
  // that is executing is undefined behaviour.
  routine.running = true;
  routine.handle.resume();
  routine.running = false;
  auto& promise = routine.handle.promise();
  if (routine.handle.done()) {
    if (promise.error) {
      // The error was stored in the promise when the body ended; rethrowing it inside Guard has it
      // handled as the owner's.
      World::Guard(owner, "coroutine", [&] { std::rethrow_exception(promise.error); });
    }
    return false;
  }
  routine.wait = std::move(promise.wait);
  routine.resumeAt = WaitTarget(routine.wait);
  routine.suspendedFrame = Clock::Get().frame;
  return true;
}

}  // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed before the other one is taken over, and the source is
    // emptied so that only one Coroutine destroys it.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

Component::Schedule::~Schedule() {
  for (auto& routine : routines) DestroyRoutine(*routine);
}

void Component::Schedule::DestroyRoutine(Routine& routine) {
  // A running sequence that stops itself is destroyed once it suspends.
  if (routine.handle && !routine.running) {
    routine.handle.destroy();
    routine.handle = {};
  }
  // A zero id tells the code that called Step, StartCoroutine or RunCoroutines, to destroy the
  // handle once the routine has suspended.
  routine.id = 0;
}

void Component::Schedule::Compact() {
  // The passes index into these lists, so erasing during one would shift entries under it. Each
  // pass clears its flag and calls Compact again when it is through.
  if (!iteratingRoutines) {
    std::erase_if(routines, [](const auto& routine) { return !routine->handle; });
  }
  if (!iteratingInvokes) {
    std::erase_if(invokes, [](const PendingInvoke& invoke) { return invoke.cancelled; });
  }
}

Component::Schedule& Component::schedule() {
  if (!schedule_) {
    schedule_ = std::make_unique<Schedule>();
    // Listing happens once, when the first coroutine or invoke creates the schedule; components
    // without one cost the passes nothing.
    World::Get().ListForSchedule(this);
  }
  return *schedule_;
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
  // From here on the handle belongs to this function, so the refusal below has to destroy it.
  Coroutine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!gameObject->activeInHierarchy() || World::IsTearingDown(this)) {
    Debug::LogError("Coroutine couldn't be started because " + gameObject->path() + " is inactive");
    handle.destroy();
    return 0;
  }
  auto owned = std::make_unique<Schedule::Routine>();
  owned->id = NextCoroutineId();
  owned->handle = handle;
  // Routines are held by pointer, so this reference survives the list growing when the first step
  // starts further coroutines.
  Schedule::Routine& added = *owned;
  Schedule& plan = schedule();
  plan.routines.push_back(std::move(owned));
  // Copied before the first step, which may stop the routine and zero its id. The caller gets this
  // id even if the routine has already ended.
  const CoroutineId id = added.id;
  if (!Step(this, added) || added.id == 0) {
    if (added.handle) added.handle.destroy();
    added.handle = {};
    if (schedule_) schedule_->Compact();
    return id;
  }
  return id;
}

void Component::StopCoroutine(CoroutineId id) {
  if (!schedule_ || id == 0) return;
  for (auto& routine : schedule_->routines) {
    if (routine->id == id) schedule_->DestroyRoutine(*routine);
  }
  schedule_->Compact();
}

void Component::StopAllCoroutines() {
  if (!schedule_) return;
  for (auto& routine : schedule_->routines) schedule_->DestroyRoutine(*routine);
  schedule_->Compact();
}

void Component::Invoke(const std::string& operation, float delay) {
  // A negative period marks a single call; a period of zero would repeat every frame.
  InvokeRepeating(operation, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float period) {
  const OperationInfo* info = type().FindOperation(operation);
  // RunInvokes calls with an empty argument, so unknown operations and those that take a parameter
  // are refused here, before anything is queued.
  if (!info || info->argument != ArgumentKind::None) {
    Debug::LogError("Trying to Invoke method: " + type().name + "." + operation +
                    " couldn't be called.");
    return;
  }
  Schedule::PendingInvoke invoke;
  invoke.operation = operation;
  invoke.due = Clock::Get().time + std::max(0.0f, delay);
  invoke.repeating = period >= 0.0f;
  invoke.period = std::max(0.0f, period);
  // Recording the current frame keeps even a zero delay from firing before the next one.
  invoke.lastFrame = Clock::Get().frame;
  schedule().invokes.push_back(invoke);
}

void Component::CancelInvoke() {
  if (!schedule_) return;
  for (auto& invoke : schedule_->invokes) invoke.cancelled = true;
  schedule_->Compact();
}

void Component::CancelInvoke(const std::string& operation) {
  if (!schedule_) return;
  for (auto& invoke : schedule_->invokes) {
    if (invoke.operation == operation) invoke.cancelled = true;
  }
  schedule_->Compact();
}

bool Component::IsInvoking(const std::string& operation) const {
  if (!schedule_) return false;
  return std::any_of(schedule_->invokes.begin(), schedule_->invokes.end(),
                     [&](const auto& i) { return !i.cancelled && i.operation == operation; });
}

namespace detail {

void World::RunCoroutines() {
  // Resumed code may give other components a schedule and so change the list; the pass walks this
  // copy.
  snapshot_ = scheduled_;
  for (Component* component : snapshot_) {
    if (component->destroyPending_ || !component->schedule_) continue;
    Component::Schedule& plan = *component->schedule_;
    plan.iteratingRoutines = true;
    // Coroutines started during the pass are appended past this count and left for a later frame.
    const std::size_t count = plan.routines.size();
    for (std::size_t i = 0; i < count && component->schedule_; ++i) {
      Component::Schedule::Routine& routine = *plan.routines[i];
      if (!routine.handle) continue;
      bool ready = false;
      // Cleared only if the check returns normally, so a predicate that throws leaves it set and
      // its routine is ended instead of being asked again every frame.
      bool conditionFailed = true;
      Guard(component, "coroutine condition", [&] {
        ready = ReadyToResume(routine);
        conditionFailed = false;
      });
      if (conditionFailed) {
        plan.DestroyRoutine(routine);
        continue;
      }
      if (!ready) continue;
      const bool goesOn = Step(component, routine);
      if (!goesOn || routine.id == 0) {
        routine.handle.destroy();
        routine.handle = {};
      }
    }
    plan.iteratingRoutines = false;
    plan.Compact();
  }
}

void World::RunInvokes() {
  snapshot_ = scheduled_;
  const Clock& clock = Clock::Get();
  for (Component* component : snapshot_) {
    if (component->destroyPending_ || !component->schedule_) continue;
    Component::Schedule& plan = *component->schedule_;
    plan.iteratingInvokes = true;
    const std::size_t count = plan.invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
      auto& invoke = plan.invokes[i];
      if (invoke.cancelled || clock.frame <= invoke.lastFrame) continue;
      if (clock.time + Clock::kEpsilon < invoke.due) continue;
      // The entry is brought up to date before the call, because the call may reallocate the list
      // and leave this reference dangling.
      invoke.lastFrame = clock.frame;
      if (invoke.repeating) {
        // Steps on from the due time, not from now, so late frames don't add up to drift. Due at
        // 11 with period 0.5 and first run at 11.2, it is next due at 11.5. After a long frame it
        // catches up by one call per frame.
        invoke.due += invoke.period;
      } else {
        invoke.cancelled = true;
      }
      // The call may add invokes and move the list, so keep the name apart.
      const std::string operation = invoke.operation;
      const OperationInfo* info = component->type().FindOperation(operation);
      Guard(component, operation.c_str(), [&] { info->call(*component, Argument{}); });
    }
    plan.iteratingInvokes = false;
    plan.Compact();
  }
}

}  // namespace detail

}  // namespace curbside
