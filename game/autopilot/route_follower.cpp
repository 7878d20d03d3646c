/*
 * SetRoute prepares two values for each route point, its distance from the start and a cornering
 * speed, and Step reads them every frame. Step's order matters: progress is brought up to date
 * first, arrival is decided from it, and only then are the target speed, the pedals and the
 * steering worked out. The current segment and the progress are shared by these steps and only
 * move forward until the next SetRoute. Lengths and angles are taken on the ground plane, with
 * height left out.
 */
#include "game/autopilot/route_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace curbside {

namespace {

// How far ahead of its last known place the vehicle is looked for, so that
// a route passing near itself does not make progress jump.
constexpr float kProgressWindow = 20.0f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// Angle from a to b, positive clockwise seen from above (towards the right).
float AngleToRight(glm::vec2 a, glm::vec2 b) {
  // The cross and dot products carry the same scale, so neither vector needs normalising; (1, 0)
  // to (0, 1) gives +pi/2, and swapping them flips the sign.
  return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
}

}  // namespace

RouteFollower::RouteFollower(DriverTuning tuning) : tuning_(tuning) {}

void RouteFollower::SetRoute(Route route) {
  route_ = std::move(route);
  const std::size_t count = route_.points.size();
  distanceAt_.assign(count, 0.0f);
  for (std::size_t i = 1; i < count; ++i) {
    distanceAt_[i] =
        distanceAt_[i - 1] + glm::length(Flat(route_.points[i] - route_.points[i - 1]));
  }
  // The two end points keep cruise speed because they have no turn to measure; slowing for the
  // stop comes from remaining() instead.
  cornerSpeed_.assign(count, tuning_.cruiseSpeed);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const glm::vec2 in = Flat(route_.points[i] - route_.points[i - 1]);
    const glm::vec2 out = Flat(route_.points[i + 1] - route_.points[i]);
    const float turn = std::abs(AngleToRight(in, out));
    // Curvature is taken as turn angle over the shorter leg: a 90 degree turn between 10 m legs
    // gives 1.57 / 10 = 0.157 per metre, so sqrt(4 / 0.157) = 5 m/s. The 0.5 m floor keeps closely
    // spaced points from producing extreme curvature.
    const float span = std::max(0.5f, std::min(glm::length(in), glm::length(out)));
    const float curvature = turn / span;
    if (curvature > 1e-4f) {
      cornerSpeed_[i] =
          std::min(tuning_.cruiseSpeed, std::sqrt(tuning_.lateralAcceleration / curvature));
    }
  }
  // A segment index left from a longer route could lie past the end of this one.
  segment_ = 0;
  progress_ = 0.0f;
  targetSpeed_ = 0.0f;
  arrived_ = false;
}

float RouteFollower::remaining() const {
  return distanceAt_.empty() ? 0.0f : std::max(0.0f, distanceAt_.back() - progress_);
}

void RouteFollower::UpdateProgress(glm::vec3 position) {
  const glm::vec2 at = Flat(position);
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = segment_; i + 1 < route_.points.size(); ++i) {
    if (distanceAt_[i] > progress_ + kProgressWindow) break;
    const glm::vec2 a = Flat(route_.points[i]);
    const glm::vec2 ab = Flat(route_.points[i + 1]) - a;
    const float length = glm::length(ab);
    // Clamping measures a vehicle before or beyond a leg to the leg's nearer end. A leg of zero
    // length counts as its start point, which avoids dividing by zero.
    const float along =
        length > 0.0f ? std::clamp(glm::dot(at - a, ab) / length, 0.0f, length) : 0.0f;
    const float distance = glm::length(at - (a + ab * (length > 0.0f ? along / length : 0.0f)));
    if (distance < bestDistance) {
      bestDistance = distance;
      segment_ = i;
      // Rolling backwards leaves progress where it was, so the distance to the stop cannot grow
      // again.
      progress_ = std::max(progress_, distanceAt_[i] + along);
    }
  }
}

// Beyond the end the route goes on along its last leg, so that the vehicle
// keeps lining up with the lane as it closes in on the stop.
glm::vec3 RouteFollower::PointAt(float distance) const {
  // The route must have at least two points, since points[i + 1] is read below.
  const std::size_t last = route_.points.size() - 1;
  std::size_t i = segment_;
  while (i + 1 < last && distanceAt_[i + 1] < distance) ++i;
  const glm::vec3 a = route_.points[i];
  const glm::vec3 b = route_.points[i + 1];
  // A fraction above 1 is what extends the last leg: if it runs from 40 to 50 m, a request for 53
  // m gives 1.3, a point 3 m past the end.
  const float length = distanceAt_[i + 1] - distanceAt_[i];
  if (length <= 0.0f) return b;
  return a + (b - a) * ((distance - distanceAt_[i]) / length);
}

float RouteFollower::PursuitSteer(const VehicleState& pose) const {
  if (route_.empty()) return 0.0f;
  // At 10 m/s the defaults look 3 + 0.4 * 10 = 7 m ahead; from 22.5 m/s the 12 m cap applies.
  const float lookahead =
      std::clamp(tuning_.minLookahead + tuning_.lookaheadTime * std::abs(pose.speed),
                 tuning_.minLookahead, tuning_.maxLookahead);
  const glm::vec2 toPoint = Flat(PointAt(progress_ + lookahead) - pose.position);
  const float distance = glm::length(toPoint);
  const glm::vec2 heading = Flat(pose.forward);
  // With the point underfoot or the vehicle facing straight up or down there is no usable angle,
  // so the wheels stay straight.
  if (distance < 1e-3f || glm::length(heading) < 1e-6f) return 0.0f;
  // This is the circle that leaves along the heading and passes through the point. A point 6 m off
  // at 30 degrees gives 2 * 0.5 / 6 = 0.167 per metre, a wheel angle of 23.4 degrees and a steer
  // of 0.67.
  const float curvature = 2.0f * std::sin(AngleToRight(heading, toPoint)) / distance;
  const float wheelAngle = std::atan(curvature * tuning_.wheelbase);
  return std::clamp(wheelAngle / glm::radians(tuning_.maxSteerDegrees), -1.0f, 1.0f);
}

// The fastest speed from which every corner ahead, and the stop, can still
// be reached at comfortable deceleration.
float RouteFollower::SpeedLimitAhead() const {
  const float deceleration = tuning_.comfortableDeceleration;
  // Braking from cruise speed to a standstill takes this far, 144 / 6 = 24 m by default, so a
  // corner beyond it cannot lower the limit.
  const float preview = tuning_.cruiseSpeed * tuning_.cruiseSpeed / (2.0f * deceleration);
  float limit = tuning_.cruiseSpeed;
  for (std::size_t i = segment_ + 1; i < route_.points.size(); ++i) {
    const float ahead = distanceAt_[i] - progress_;
    if (ahead > preview) break;
    if (ahead < 0.0f) continue;
    // From v^2 = u^2 + 2ad: a 5 m/s corner 10 m ahead allows sqrt(25 + 60) = 9.2 m/s now.
    limit =
        std::min(limit, std::sqrt(cornerSpeed_[i] * cornerSpeed_[i] + 2.0f * deceleration * ahead));
  }
  // The creep floor keeps the target from fading to zero short of the stop. By default it would
  // take over at 0.17 m, already inside stopDistance, so it matters only with other tunings.
  const float stopping = std::sqrt(2.0f * deceleration * remaining());
  return std::min(limit, std::max(tuning_.creepSpeed, stopping));
}

// Needs targetSpeed_ set beforehand. The drag term offsets the balance: for a target of 12 m/s,
// driving at 11 gives 0.5 + 0.24 = 0.74 throttle, and driving at 13 gives 0.26 brake.
DriveInput RouteFollower::HoldSpeed(float speed) const {
  const float effort =
      tuning_.speedGain * (targetSpeed_ - speed) + tuning_.dragCompensation * targetSpeed_;
  DriveInput input;
  if (effort >= 0.0f) {
    input.throttle = std::min(effort, 1.0f);
  } else {
    input.brake = std::min(-effort, 1.0f);
  }
  return input;
}

DriveInput RouteFollower::Step(const VehicleState& pose) {
  // An empty route also holds the vehicle on its brakes, but arrived() stays false.
  if (route_.empty()) return {0.0f, 0.0f, 1.0f, true};
  UpdateProgress(pose.position);
  // Arrival is latched: only SetRoute clears it, even if the vehicle is pushed away afterwards.
  if (remaining() <= tuning_.stopDistance) arrived_ = true;
  if (arrived_) {
    targetSpeed_ = 0.0f;
    return {0.0f, 0.0f, 1.0f, true};
  }
  targetSpeed_ = SpeedLimitAhead();
  DriveInput input = HoldSpeed(pose.speed);
  input.steer = PursuitSteer(pose);
  return input;
}

}  // namespace curbside
