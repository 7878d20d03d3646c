// Plays a level by itself with only what a player has. It looks at the
// vehicle (where it stands, which way it faces, how fast it rolls) and at
// the marker the screen and the mini-map show: the active parking point's
// pick-up marker while a passenger waits, its drop-off marker while one is
// aboard. It works the vehicle's drive input and nothing else: it never
// moves the vehicle and never sets a flag of the game.
//
// It drives the road graph to the marker, stops on it facing the marker's
// way and stands still until the boarding stage starts, waits while the
// stages hold the run, and goes on to the next marker until the run ends.
// A vehicle that gets nowhere for 10 s backs off and plans again; one that
// stands on a marker without the stop counting backs off and comes again.
//
// The app adds it, by name, to an object kept across loads; it does
// nothing outside a level.
#pragma once

#include <memory>
#include <optional>

#include "game/autopilot/chauffeur.h"
#include "game/level/active_marker.h"
#include "platform/engine.h"
#include "platform/vehicle.h"

namespace curbside {

class RoadGraph;

class AutopilotDriver : public Component {
  CURBSIDE_COMPONENT(AutopilotDriver)

 public:
  // Seconds standing on the marker without the stop counting before the
  // driver backs off and comes again. The sensor's gauge fills once a
  // drawn frame, so the driver also waits out kMarkerPatienceFrames frames:
  // in a slow window three seconds may hold fewer frames than a stop needs.
  float markerPatience = 3.0f;
  static constexpr int kMarkerPatienceFrames = 60;

  void FixedUpdate() override;

  // What the driver is doing, for tests and the log.
  enum class Phase { OffDuty, Driving, OnMarker, Waiting, NoRoute };
  Phase phase() const { return phase_; }
  int stops() const { return stops_; }
  int backOffs() const { return backOffs_; }

 private:
  using Marker = ActiveMarker;

  VehicleState StateOf(const VehicleController& vehicle) const;
  void StartDriving(const Marker& marker, const VehicleState& state);
  void Drive(VehicleController& vehicle, const VehicleState& state, float deltaTime);
  void StandOnMarker(VehicleController& vehicle, const VehicleState& state, float deltaTime);
  void Hold(VehicleController& vehicle) const;
  void LogStuck(const VehicleState& state);
  void Adopt(RoadGraph* graph, VehicleController& vehicle);

  Ref<RoadGraph> graph_;
  Ref<VehicleController> vehicle_;
  std::unique_ptr<Chauffeur> chauffeur_;
  Ref<GameObject> marker_;  // the marker driven to, null when none
  Phase phase_ = Phase::OffDuty;
  float onMarker_ = 0.0f;  // seconds standing on the marker
  int markerFrame_ = 0;    // the frame in which the vehicle stopped on it
  float sinceNoRoute_ = 0.0f;
  int stops_ = 0;
  int backOffs_ = 0;
};

}  // namespace curbside
