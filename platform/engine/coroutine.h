// Timed sequences: C++20 coroutines that a component starts and the engine
// resumes once per frame, after Update. A sequence awaits scaled seconds,
// real seconds, the next frame or a condition:
//
//   Coroutine Splash::Wait() {
//     co_await WaitForSecondsRealtime(2.0f);
//     LoadingManager::instance->LoadLevel("Main Menu");
//   }
//
// The engine owns the coroutine frame: it is destroyed when the sequence
// ends, when it is stopped, or when its object is deactivated or destroyed,
// and never while the sequence itself is running.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/engine/coroutine_support.h"

namespace curbside {

using CoroutineId = std::uint64_t;

// What a suspended sequence waits for before its next step.
struct WaitCondition {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Predicate };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;
  std::function<bool()> predicate;
};

class Coroutine {
 public:
  struct promise_type {
    WaitCondition wait;
    std::exception_ptr error;
    Coroutine get_return_object() {
      return Coroutine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Coroutine& operator=(Coroutine&& other) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  // Hands the frame to the caller, who must destroy it.
  Handle Release() {
    Handle released = handle_;
    handle_ = {};
    return released;
  }

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) { handle.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time; follows the global time scale.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{WaitCondition::Kind::ScaledSeconds, seconds, {}}};
}
// Seconds of real time; ignores the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{WaitCondition::Kind::RealSeconds, seconds, {}}};
}
// Resumes in the next frame's coroutine pass.
inline detail::WaitAwaiter NextFrame() {
  return {{WaitCondition::Kind::NextFrame, 0.0f, {}}};
}
// Resumes in the first frame (after this one) in which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{WaitCondition::Kind::Predicate, 0.0f, std::move(condition)}};
}

}  // namespace curbside
