/*
 * Runs a phase machine from FixedUpdate that fills in the vehicle's drive input. Without a
 * vehicle, a road graph or a HoodScript it goes off duty; otherwise it adopts the vehicle, looks
 * up the active marker and has StartDriving plan a route when that marker is a new one. Drive
 * passes on the chauffeur's controls until it reports arrival; StandOnMarker then brakes and, once
 * its patience runs out, hands back to Drive. Adopt must come first, since the later steps use
 * chauffeur_ unchecked.
 */
#include "game/autopilot/autopilot_driver.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "game/level/active_marker.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/road_graph.h"
#include "game/traffic/traffic_director.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AutopilotDriver,
                            Field("markerPatience", &AutopilotDriver::markerPatience))

namespace {

// Seconds between attempts to find a road to a marker none leads to.
constexpr float kNoRouteRetrySeconds = 2.0f;
// The share of the vehicle's top speed the driver cruises at, at most.
constexpr float kCruiseShareOfTopSpeed = 0.8f;

// No throttle, wheels straight, full brake: the same input Chauffeur::Step gives when it has
// nothing to drive to.
const DriveInput kStandStill{0.0f, 0.0f, 1.0f, true};

std::string Place(glm::vec3 point) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.z);
  return text;
}

const char* MarkerName(bool dropOff) {
  return dropOff ? "drop-off" : "pick-up";
}

}  // namespace

VehicleState AutopilotDriver::StateOf(const VehicleController& vehicle) const {
  return {vehicle.transform->position(), vehicle.transform->forward(), vehicle.forwardSpeed()};
}

// A driver learns the car it sits in: how long it is between the axles, how
// far its wheels turn and how fast it goes.
void AutopilotDriver::Adopt(RoadGraph* graph, VehicleController& vehicle) {
  DriverTuning tuning;
  tuning.wheelbase = vehicle.frontAxle + vehicle.rearAxle;
  tuning.maxSteerDegrees = vehicle.maxSteerAngle;
  // A top speed of 90 km/h is 25 m/s and allows 20 m/s at most; a lower default cruise speed
  // stands.
  tuning.cruiseSpeed =
      std::min(tuning.cruiseSpeed, vehicle.maxSpeedKmh / 3.6f * kCruiseShareOfTopSpeed);
  graph_ = graph;
  vehicle_ = &vehicle;
  chauffeur_ = std::make_unique<Chauffeur>(graph->network(), tuning);
  // Forgetting the marker makes the comparison in FixedUpdate see a new one, so the fresh
  // chauffeur gets a route.
  marker_ = nullptr;
  phase_ = Phase::Waiting;
}

void AutopilotDriver::FixedUpdate() {
  const GameManager* manager = GameManager::instance.get();
  GameObject* car = manager ? manager->Vehicle.get() : nullptr;
  VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr;
  if (!graph_ && vehicle) graph_ = FindObjectOfType<RoadGraph>();
  if (!vehicle || !graph_ || !HoodScript::instance) {
    phase_ = Phase::OffDuty;
    // Dropping the chauffeur forces a new Adopt, and with it a new plan, even if the same vehicle
    // returns.
    chauffeur_.reset();
    vehicle_ = nullptr;
    return;
  }
  if (vehicle != vehicle_.get() || !chauffeur_) Adopt(graph_.get(), *vehicle);

  const VehicleState state = StateOf(*vehicle);
  const float deltaTime = Time::deltaTime();
  if (HoodScript::instance->isPause) {
    phase_ = Phase::Waiting;
    Hold(*vehicle);
    return;
  }
  const std::optional<Marker> marker = FindActiveMarker();
  if (!marker) {
    phase_ = Phase::Waiting;
    // Cleared so that the same marker, shown again later, counts as new and is planned for from
    // wherever the vehicle then stands.
    marker_ = nullptr;
    Hold(*vehicle);
    return;
  }
  if (marker->object.get() != marker_.get()) StartDriving(*marker, state);

  switch (phase_) {
    case Phase::Driving:
      Drive(*vehicle, state, deltaTime);
      break;
    case Phase::OnMarker:
      StandOnMarker(*vehicle, state, deltaTime);
      break;
    case Phase::NoRoute:
      Hold(*vehicle);
      sinceNoRoute_ += deltaTime;
      // StartDriving zeroes the clock on every attempt, which keeps the retries two seconds apart.
      if (sinceNoRoute_ >= kNoRouteRetrySeconds) StartDriving(*marker, state);
      break;
    case Phase::OffDuty:
    case Phase::Waiting:
      Hold(*vehicle);
      break;
  }
}

void AutopilotDriver::StartDriving(const Marker& marker, const VehicleState& state) {
  // Read before marker_ and phase_ are overwritten below. It keeps failed retries for the same
  // marker out of the log.
  const bool wasNoRoute = phase_ == Phase::NoRoute && marker.object.get() == marker_.get();
  marker_ = marker.object;
  onMarker_ = 0.0f;
  markerFrame_ = Time::frameCount();
  sinceNoRoute_ = 0.0f;
  if (chauffeur_->DriveTo(state, marker.position, marker.forward)) {
    phase_ = Phase::Driving;
    Debug::Log(std::string("Autopilot: driving to the ") + MarkerName(marker.dropOff) +
               " marker at " + Place(marker.position) + ", " +
               std::to_string(static_cast<int>(chauffeur_->follower().route().Length())) +
               " m by road");
    return;
  }
  phase_ = Phase::NoRoute;
  if (!wasNoRoute) {
    Debug::Log(std::string("Autopilot: no road leads to the ") + MarkerName(marker.dropOff) +
               " marker at " + Place(marker.position) + "; trying again every 2 s");
  }
}

void AutopilotDriver::Drive(VehicleController& vehicle, const VehicleState& state,
                            float deltaTime) {
  // Taken before Step changes the state, so only the step that enters reversing is logged and
  // counted. A back-off begun by StandOnMarker is already reversing here and is not counted twice.
  const bool wasReversing = chauffeur_->state() == Chauffeur::State::Reversing;
  TrafficDirector* traffic = TrafficDirector::instance.get();
  // Without a traffic director the infinite cap lets the follower's own controls through
  // unchanged.
  const float speedCap =
      traffic ? traffic->TaxiSpeedCap(state) : std::numeric_limits<float>::infinity();
  vehicle.input = chauffeur_->Step(state, deltaTime, speedCap);
  switch (chauffeur_->state()) {
    case Chauffeur::State::Reversing:
      if (!wasReversing) LogStuck(state);
      break;
    case Chauffeur::State::Arrived:
      phase_ = Phase::OnMarker;
      onMarker_ = 0.0f;
      markerFrame_ = Time::frameCount();
      ++stops_;
      break;
    case Chauffeur::State::NoRoute:
      // Reached when the chauffeur's own replanning after a back-off finds no route; FixedUpdate
      // takes over the retries.
      phase_ = Phase::NoRoute;
      sinceNoRoute_ = 0.0f;
      break;
    case Chauffeur::State::Idle:
    case Chauffeur::State::Driving:
      break;
  }
}

// Stands still so that the sensor's gauge fills; a stop that does not count
// within the patience (the vehicle stopped beside the marker, or askew)
// backs off and comes again.
void AutopilotDriver::StandOnMarker(VehicleController& vehicle, const VehicleState& state,
                                    float deltaTime) {
  vehicle.input = kStandStill;
  onMarker_ += deltaTime;
  // Both limits must pass. At 10 frames a second, three seconds hold only 30 frames, so the wait
  // lasts about six.
  if (onMarker_ < markerPatience || Time::frameCount() - markerFrame_ < kMarkerPatienceFrames) {
    return;
  }
  Debug::Log("Autopilot: the stop at " + Place(state.position) + " did not count after " +
             std::to_string(static_cast<int>(markerPatience)) + " s; backing off to come again");
  ++backOffs_;
  chauffeur_->BackOff();
  // The marker is unchanged, so StartDriving does not run; Drive steps the chauffeur through its
  // reverse, after which it plans again to the target it kept.
  phase_ = Phase::Driving;
}

void AutopilotDriver::Hold(VehicleController& vehicle) const {
  vehicle.input = kStandStill;
}

void AutopilotDriver::LogStuck(const VehicleState& state) {
  ++backOffs_;
  Debug::Log("Autopilot: stuck at " + Place(state.position) + ", no progress for " +
             std::to_string(static_cast<int>(StuckDetector::kDefaultPatience)) +
             " s; backing off and planning again");
}

}  // namespace curbside
