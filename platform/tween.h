// The tweening library: effects that change an object over time, driven by
// the engine once per frame after Update, coroutines and invokes.
//
//   Tween::ScaleTo(go, scale * 0.92f,
//                  {.time = 0.6f, .ease = Ease::InOutSine, .ignoreTimeScale = true,
//                   .owner = this, .onComplete = [this] { Shrunk(); }});
//   Tween::MoveTo(go, {.y = 0.0f, .isLocal = true, .time = 1.0f, .ease = Ease::InOutBounce});
//   Tween::DelayedCall(this, 3.0f, [this] { ShowBanner(); });
//
// Every effect has an identifier that Cancel takes. Effects run on scaled
// game time unless `ignoreTimeScale` is set; delayed calls always run on
// real time. An effect reads its start value when its delay has run out,
// keeps running while its object is inactive, and ends silently (without
// its completion) once its object or its owner is destroyed. Completions
// may start or cancel any effect, their own included; an effect started
// from a completion first moves in the next frame.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/reflection.h"

namespace curbside {

class GameObject;
class RectTransform;

// 0 is never an effect's identifier.
using TweenId = int;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  Spring,  // overshoots, then settles on the end
};

// Progress t (0..1) through the curve; exactly 0 at t <= 0 and 1 at t >= 1.
// Back, elastic and spring leave the 0..1 range in between.
float ApplyEase(Ease ease, float t);

enum class LoopType {
  None,      // runs once, then completes
  Loop,      // starts over from the start value, for ever
  PingPong,  // there and back, each leg lasting `time`, for ever
};

// Named parameters of every effect; list them in this order when using
// designated initializers.
struct TweenParams {
  // MoveTo only: the coordinates to reach; the others stay where they are.
  std::optional<float> x = std::nullopt;
  std::optional<float> y = std::nullopt;
  std::optional<float> z = std::nullopt;
  bool isLocal = false;  // MoveTo: the local position instead of the world position

  float time = 1.0f;   // seconds from start to end (one leg of a loop)
  float speed = 0.0f;  // when above 0: units per second, replacing `time`
  float delay = 0.0f;  // seconds before the effect starts
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  bool ignoreTimeScale = false;  // run on real time
  // When set, the completion runs only while this object still exists.
  Object* owner = nullptr;
  // Runs once when a non-looping effect reaches its end.
  std::function<void()> onComplete = nullptr;

  // Sets x, y or z by its name ("x", "y", "z"); false for any other name.
  bool SetCoordinate(std::string_view axis, float value);
};

class Tween {
 public:
  // Calls `action` after `delay` seconds of real time, unless `owner` (a
  // component or an object) is destroyed first or the call is cancelled.
  static TweenId DelayedCall(Object* owner, float delay, std::function<void()> action);

  // Local scale from its value at the start to `scale`.
  static TweenId ScaleTo(GameObject* target, const glm::vec3& scale, TweenParams params = {});
  // Local rotation from its value at the start to the rotation given as
  // Euler angles in degrees, along the shorter way.
  static TweenId RotateLocalTo(GameObject* target, const glm::vec3& eulerDegrees,
                               TweenParams params = {});
  // Position (world, or local with isLocal) on the axes set in params.
  static TweenId MoveTo(GameObject* target, TweenParams params);
  // A widget's anchored position.
  static TweenId MoveAnchored(RectTransform* rect, const glm::vec3& anchoredPosition,
                              TweenParams params = {});

  // Shakes the object's local scale around its current value: an
  // oscillation of `amount` on each axis that decays over `duration`
  // seconds of scaled time and then leaves the scale exactly where it
  // started. A punch started while another punch runs on the object
  // replaces it and keeps the first one's resting scale, so repeated
  // punches never drift.
  static TweenId PunchScale(GameObject* target, const glm::vec3& amount, float duration = 1.0f);

  // Ends the effect where it stands, without its completion.
  static void Cancel(TweenId id);
  static bool IsRunning(TweenId id);

  // Ends every effect on the object (delayed calls of its components
  // included) where it stands.
  static void Stop(GameObject* target);
  // Ends only the object's MoveTo effects.
  static void StopMoveTo(GameObject* target);
  // True while an effect runs on the object.
  static bool IsTweening(const GameObject* target);
};

// Scene files name eases and loop types as "easeInOutSine", "spring",
// "linear" and "none", "loop", "pingPong".
template <>
struct FieldCodec<Ease> {
  static void Read(Ease& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(Ease value, nlohmann::json& out);
};
template <>
struct FieldCodec<LoopType> {
  static void Read(LoopType& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(LoopType value, nlohmann::json& out);
};

}  // namespace curbside
