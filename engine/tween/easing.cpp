// The easing curves, and their names in scene files.
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/enum_codec.h"
#include "platform/tween.h"

namespace curbside {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // about a tenth of overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over half the time

// The height is the width squared, which makes each hop meet the next at exactly 1. At t = 1 /
// 2.75 the first parabola gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
// Changing one constant alone opens a gap.
float OutBounce(float t) {
  // Four parabolic hops, each lower than the one before.
  constexpr float kHeight = 7.5625f;
  constexpr float kWidth = 2.75f;
  if (t < 1.0f / kWidth) return kHeight * t * t;
  if (t < 2.0f / kWidth) {
    t -= 1.5f / kWidth;
    return kHeight * t * t + 0.75f;
  }
  if (t < 2.5f / kWidth) {
    t -= 2.25f / kWidth;
    return kHeight * t * t + 0.9375f;
  }
  t -= 2.625f / kWidth;
  return kHeight * t * t + 0.984375f;
}

// The in curve is the out curve turned around. The far end is only approached: out at t = 1 gives
// about 1.0005, so ApplyEase must settle the ends itself.
float Elastic(float t, bool in) {
  constexpr float kPeriod = 2.0f * kPi / 3.0f;
  if (in) return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kPeriod);
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kPeriod) + 1.0f;
}

float InOutElastic(float t) {
  constexpr float kPeriod = 2.0f * kPi / 4.5f;
  // The phase puts the wave at -1 when t = 0.5, where both branches give 0.5 and the halves join
  // without a jump.
  const float wave = std::sin((20.0f * t - 11.125f) * kPeriod);
  if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
  return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// A damped oscillation around the end whose amplitude shrinks to nothing
// at t = 1, so the curve lands exactly on 1.
float Spring(float t) {
  return 1.0f - (1.0f - t) * std::exp(-6.0f * t) * std::cos(3.0f * kPi * t);
}

// In-out curves run the in half up to 0.5 and the out half after it.
template <class Curve>
float InOut(float t, Curve in) {
  // The curve passed in must reach 1 at 1, or the halves part at the middle. With quad and t =
  // 0.75, in(0.5) is 0.25 and the result is 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

// Dips below 0 until t = overshoot / (overshoot + 1), about 0.63 for kBack, then climbs to 1.
float InBack(float t, float overshoot) {
  return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
}

// The codec receives only this array, so a name's position ties it to its Ease value; keep both in
// the same order.
constexpr std::array<const char*, 20> kEaseNames = {
    "linear",          "easeInQuad",     "easeOutQuad",    "easeInOutQuad",    "easeInCubic",
    "easeOutCubic",    "easeInOutCubic", "easeInSine",     "easeOutSine",      "easeInOutSine",
    "easeInBack",      "easeOutBack",    "easeInOutBack",  "easeInBounce",     "easeOutBounce",
    "easeInOutBounce", "easeInElastic",  "easeOutElastic", "easeInOutElastic", "spring"};
constexpr std::array<const char*, 3> kLoopNames = {"none", "loop", "pingPong"};

}  // namespace

float ApplyEase(Ease ease, float t) {
  // Written as a negation so that NaN also gives 0. With the next line it pins both ends exactly,
  // whatever the curve's formula yields there.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const auto quad = [](float s) { return s * s; };
  const auto cubic = [](float s) { return s * s * s; };
  // InOut halves the curve's output, so the larger constant makes up for the lost overshoot.
  const auto back = [](float s) { return InBack(s, kBackInOut); };
  const auto bounce = [](float s) { return 1.0f - OutBounce(1.0f - s); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return quad(t);
    case Ease::OutQuad:
      // Out curves are the in curve run backwards and flipped: t = 0.25 gives 1 - 0.75 * 0.75 =
      // 0.4375.
      return 1.0f - quad(1.0f - t);
    case Ease::InOutQuad:
      return InOut(t, quad);
    case Ease::InCubic:
      return cubic(t);
    case Ease::OutCubic:
      return 1.0f - cubic(1.0f - t);
    case Ease::InOutCubic:
      return InOut(t, cubic);
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return (1.0f - std::cos(kPi * t)) / 2.0f;
    case Ease::InBack:
      return InBack(t, kBack);
    case Ease::OutBack:
      return 1.0f - InBack(1.0f - t, kBack);
    case Ease::InOutBack:
      return InOut(t, back);
    case Ease::InBounce:
      return bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, bounce);
    case Ease::InElastic:
      return Elastic(t, true);
    case Ease::OutElastic:
      return Elastic(t, false);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::Spring:
      return Spring(t);
  }
  // Reached only by a value that matches no case, which then moves linearly.
  return t;
}

void FieldCodec<Ease>::Read(Ease& out, const nlohmann::json& value, FieldReadContext&) {
  out = detail::ReadEnumName<Ease>(kEaseNames, value);
}
void FieldCodec<Ease>::Write(Ease value, nlohmann::json& out) {
  out = detail::WriteEnumName(kEaseNames, value);
}

void FieldCodec<LoopType>::Read(LoopType& out, const nlohmann::json& value, FieldReadContext&) {
  out = detail::ReadEnumName<LoopType>(kLoopNames, value);
}
void FieldCodec<LoopType>::Write(LoopType value, nlohmann::json& out) {
  out = detail::WriteEnumName(kLoopNames, value);
}

}  // namespace curbside
