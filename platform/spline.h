// Paths as scene data and a follower that walks an object along one.
//
// A Spline's control points are its children's positions (in child order)
// or, when it has no children, its `points` in its own local space. The
// curve is a Catmull-Rom spline through every point or one Bézier curve
// that starts on the first point, ends on the last and is pulled towards
// the points between. Distances along it are in world units.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

enum class SplineCurve { CatmullRom, Bezier };

class Spline : public Component {
  CURBSIDE_COMPONENT(Spline)
  SplineCurve curve = SplineCurve::CatmullRom;
  std::vector<glm::vec3> points;

  // Length in world units; 0 with fewer than two points.
  float length() const;
  // World position at a distance from the start (clamped to the path).
  glm::vec3 PositionAt(float distance) const;
  // Unit direction of the path at that distance, pointing towards the end.
  glm::vec3 TangentAt(float distance) const;

 private:
  struct Sample {
    float u;         // curve parameter, 0..1
    float distance;  // arc length from the start
  };
  void Refresh() const;
  void CollectControlPoints(std::vector<glm::vec3>& out) const;
  glm::vec3 Evaluate(float u) const;
  float ParameterAt(float distance) const;

  // Rebuilt whenever a control point moved in the world.
  mutable std::vector<glm::vec3> control_;
  mutable std::vector<glm::vec3> collected_;
  mutable std::vector<glm::vec3> blend_;
  mutable std::vector<Sample> samples_;
};

enum class SplineWrapMode {
  Stop,      // stays at the end
  Loop,      // starts again at the beginning
  PingPong,  // turns round at each end
};

enum class SplineUpdateMode { Update, FixedUpdate };

// Moves its object along a spline at `followSpeed` units per second, from
// the start towards the end, turning it to face the way it goes on the
// selected axes (yaw about Y, pitch about X; the path has no roll, so a
// selected Z axis levels the object).
class SplineFollower : public Component {
  CURBSIDE_COMPONENT(SplineFollower)
  Ref<Spline> spline;
  float followSpeed = 1.0f;
  SplineWrapMode wrapMode = SplineWrapMode::Stop;
  SplineUpdateMode updateMode = SplineUpdateMode::Update;
  bool applyRotationX = true;
  bool applyRotationY = true;
  bool applyRotationZ = true;
  // Moves the object's rigid body rather than its transform.
  bool moveThroughRigidbody = false;
  // Runs each time the follower reaches an end of the path.
  std::function<void()> onEndReached;

  float distance() const { return distance_; }
  // 1 while heading for the end, -1 while heading back to the start.
  float direction() const { return direction_; }
  // True once a follower in Stop mode stands at the end.
  bool isFinished() const;
  // Places the follower at a distance from the start, at once.
  void SetDistance(float distance);

  void Update() override;
  void FixedUpdate() override;

 private:
  void Advance(float seconds);
  // Brings the distance back onto the path; true when it had left it.
  bool Wrap(float length);
  void ApplyPose();
  glm::quat FacingRotation(const glm::vec3& heading) const;
  void MoveRigidbody(const glm::vec3& position, const glm::quat& rotation);

  float distance_ = 0.0f;
  float direction_ = 1.0f;
};

template <>
struct FieldCodec<SplineCurve> {
  static void Read(SplineCurve& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(SplineCurve value, nlohmann::json& out);
};
template <>
struct FieldCodec<SplineWrapMode> {
  static void Read(SplineWrapMode& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(SplineWrapMode value, nlohmann::json& out);
};
template <>
struct FieldCodec<SplineUpdateMode> {
  static void Read(SplineUpdateMode& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(SplineUpdateMode value, nlohmann::json& out);
};

}  // namespace curbside
