// The autopilot's steering law: from the vehicle's pose and a route, the
// controls for this frame. Pure pursuit steers towards a point a little way
// down the route; the speed target slows down ahead of turns and for the
// final approach, and the vehicle stops on the route's last point.
#pragma once

#include <vector>

#include "game/level/road_network.h"
#include "platform/vehicle.h"

namespace curbside {

// What the driver knows of its vehicle and how it likes to drive.
struct DriverTuning {
  float wheelbase = 2.6f;
  float maxSteerDegrees = 35.0f;
  float cruiseSpeed = 12.0f;             // m/s on a straight
  float lateralAcceleration = 4.0f;      // m/s^2 allowed in a turn
  float comfortableDeceleration = 3.0f;  // m/s^2 planned for slowing down
  float creepSpeed = 1.0f;               // m/s over the last metres to the stop
  float stopDistance = 0.3f;             // metres short of the stop that count as there
  float minLookahead = 3.0f;             // metres
  float maxLookahead = 12.0f;            // metres
  float lookaheadTime = 0.4f;            // seconds of speed added to the lookahead
  float speedGain = 0.5f;                // throttle or brake per m/s of speed error
  float dragCompensation = 0.02f;        // throttle per m/s held at the target speed
};

class RouteFollower {
 public:
  explicit RouteFollower(DriverTuning tuning = {});

  void SetRoute(Route route);
  const Route& route() const { return route_; }
  const DriverTuning& tuning() const { return tuning_; }

  // The controls for this frame; once arrived, brakes and holds the handbrake.
  DriveInput Step(const VehicleState& pose);

  bool arrived() const { return arrived_; }
  // Metres along the route to the point nearest the vehicle; never goes back.
  float progress() const { return progress_; }
  float remaining() const;
  // The speed the last step aimed for, m/s.
  float targetSpeed() const { return targetSpeed_; }
  // The steer that points the vehicle at its lookahead point, -1..1.
  float PursuitSteer(const VehicleState& pose) const;

 private:
  void UpdateProgress(glm::vec3 position);
  glm::vec3 PointAt(float distance) const;
  float SpeedLimitAhead() const;
  DriveInput HoldSpeed(float speed) const;

  DriverTuning tuning_;
  Route route_;
  std::vector<float> distanceAt_;   // metres from the start to each point
  std::vector<float> cornerSpeed_;  // fastest speed through each point
  std::size_t segment_ = 0;         // the segment the vehicle is nearest to
  float progress_ = 0.0f;
  float targetSpeed_ = 0.0f;
  bool arrived_ = false;
};

}  // namespace curbside
