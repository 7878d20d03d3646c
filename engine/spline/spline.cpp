// Curve evaluation and an arc-length table, so that followers move at an
// even speed whatever the spacing of the control points.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/enum_codec.h"
#include "platform/engine/object.h"
#include "platform/spline.h"

namespace curbside {

namespace {
// Sets how fine the arc-length table is: 4 control points make 3 spans, 48 steps and 49 samples.
// More samples give a more even speed, but a longer rebuild in Refresh.
constexpr int kSamplesPerSpan = 16;
constexpr std::array<const char*, 2> kCurveNames = {"catmullRom", "bezier"};

// Centripetal Catmull-Rom (knots spaced by the square root of the chord
// lengths): unlike the uniform kind it neither overshoots nor loops where
// the points are unevenly spaced.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float s) {
  const auto knot = [](const glm::vec3& a, const glm::vec3& b) {
    const float gap = std::sqrt(glm::length(b - a));
    // Points that coincide would give a zero interval and a division by zero in blend; an interval
    // of 1 keeps the knots strictly increasing.
    return gap > 1e-4f ? gap : 1.0f;
  };
  const float t0 = 0.0f;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  // Maps s from 0..1 onto the middle interval, so the curve is at p1 for s = 0 and at p2 for s =
  // 1.
  const float t = t1 + s * (t2 - t1);
  // A linear blend that gives a at ta and b at tb. Outside that interval it extrapolates, which a1
  // and a3 rely on.
  const auto blend = [t](const glm::vec3& a, const glm::vec3& b, float ta, float tb) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  const glm::vec3 a1 = blend(p0, p1, t0, t1);
  const glm::vec3 a2 = blend(p1, p2, t1, t2);
  const glm::vec3 a3 = blend(p2, p3, t2, t3);
  const glm::vec3 b1 = blend(a1, a2, t0, t2);
  const glm::vec3 b2 = blend(a2, a3, t1, t3);
  return blend(b1, b2, t1, t2);
}
}  // namespace

CURBSIDE_REGISTER_COMPONENT(Spline, Field("curve", &Spline::curve),
                            Field("points", &Spline::points))

void Spline::CollectControlPoints(std::vector<glm::vec3>& out) const {
  out.clear();
  // Children take precedence over `points`. Both end up in world space: child positions already
  // are, and `points` go through the matrix with w = 1 so that the translation applies.
  if (transform->childCount() > 0) {
    for (int i = 0; i < transform->childCount(); ++i) {
      out.push_back(transform->GetChild(i)->position());
    }
    return;
  }
  const glm::mat4& toWorld = transform->localToWorldMatrix();
  for (const glm::vec3& point : points) out.push_back(glm::vec3(toWorld * glm::vec4(point, 1.0f)));
}

// Expects control_ filled by Refresh with at least two points, and u within 0..1. With fewer
// points the Catmull-Rom span index would be negative.
glm::vec3 Spline::Evaluate(float u) const {
  const auto count = static_cast<int>(control_.size());
  if (curve == SplineCurve::Bezier) {
    // De Casteljau: repeated blends between neighbours, on a reused buffer.
    blend_ = control_;
    for (int level = count - 1; level > 0; --level) {
      // Working in place is possible because entry i is overwritten only after it is read, and
      // entry i + 1 still holds the previous level's value.
      for (int i = 0; i < level; ++i) blend_[i] = glm::mix(blend_[i], blend_[i + 1], u);
    }
    return blend_[0];
  }
  const float spans = static_cast<float>(count - 1);
  // At u = 1 with 4 points the product is 3, one past the last span; the cap makes it span 2 with
  // s = 1, its end.
  const int span = std::min(static_cast<int>(u * spans), count - 2);
  const float s = u * spans - static_cast<float>(span);
  // Past either end the curve continues straight, so the end spans keep
  // their shape.
  const glm::vec3& p1 = control_[span];
  const glm::vec3& p2 = control_[span + 1];
  const glm::vec3 p0 = span > 0 ? control_[span - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = span + 2 < count ? control_[span + 2] : 2.0f * p2 - p1;
  return CatmullRom(p0, p1, p2, p3, s);
}

// Called first by the public queries, so moved points are noticed without any notification. It is
// const but rewrites the cached buffers, so calls on one Spline must not overlap between threads.
void Spline::Refresh() const {
  CollectControlPoints(collected_);
  if (collected_ == control_ && !samples_.empty()) return;
  control_ = collected_;
  samples_.clear();
  // With fewer than two points the table stays empty, which the callers take as the sign that
  // there is no curve to follow.
  if (control_.size() < 2) return;
  const int steps = kSamplesPerSpan * static_cast<int>(control_.size() - 1);
  glm::vec3 previous = control_.front();
  float travelled = 0.0f;
  samples_.push_back({0.0f, 0.0f});
  for (int i = 1; i <= steps; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(steps);
    const glm::vec3 point = Evaluate(u);
    // Adds up straight chords. The sums never decrease, which the binary search in ParameterAt
    // depends on.
    travelled += glm::length(point - previous);
    previous = point;
    samples_.push_back({u, travelled});
  }
}

float Spline::length() const {
  Refresh();
  return samples_.empty() ? 0.0f : samples_.back().distance;
}

// Inverts the table: finds the two samples around the distance and interpolates u between them.
// With distance 2 at u = 0.25 and 4 at u = 0.5, a distance of 3 gives 0.375. Distances before the
// start or past the end give 0 or 1.
float Spline::ParameterAt(float distance) const {
  const auto after = std::lower_bound(samples_.begin(), samples_.end(), distance,
                                      [](const Sample& s, float d) { return s.distance < d; });
  if (after == samples_.begin()) return 0.0f;
  if (after == samples_.end()) return 1.0f;
  const Sample& before = *(after - 1);
  const float gap = after->distance - before.distance;
  const float share = gap > 0.0f ? (distance - before.distance) / gap : 0.0f;
  return before.u + (after->u - before.u) * share;
}

glm::vec3 Spline::PositionAt(float distance) const {
  Refresh();
  // Without control points the object's own position serves, and with a single one that point,
  // whatever the distance.
  if (control_.empty()) return transform->position();
  if (samples_.empty()) return control_.front();
  return Evaluate(ParameterAt(distance));
}

glm::vec3 Spline::TangentAt(float distance) const {
  Refresh();
  if (samples_.empty()) return {0.0f, 0.0f, -1.0f};
  constexpr float kStep = 1e-3f;
  const float u = ParameterAt(distance);
  // The difference between two points just either side of u. At the ends the clamp makes it
  // one-sided: at u = 0 it runs from 0 to 0.001.
  const glm::vec3 delta = Evaluate(std::min(1.0f, u + kStep)) - Evaluate(std::max(0.0f, u - kStep));
  const float size = glm::length(delta);
  // Where the two points coincide there is no direction to normalise, so the same default as for a
  // missing curve is returned.
  return size > 0.0f ? delta / size : glm::vec3(0.0f, 0.0f, -1.0f);
}

// Read and Write use the same name table, so a curve kind that was written reads back as the same
// one.
void FieldCodec<SplineCurve>::Read(SplineCurve& out, const nlohmann::json& value,
                                   FieldReadContext&) {
  out = detail::ReadEnumName<SplineCurve>(kCurveNames, value);
}
void FieldCodec<SplineCurve>::Write(SplineCurve value, nlohmann::json& out) {
  out = detail::WriteEnumName(kCurveNames, value);
}

}  // namespace curbside
