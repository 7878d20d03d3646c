// The city's traffic in a level: builds the cars and the walkers (as many
// as the stored quality level brings), drives them with a TrafficFlow on the lane graph
// the autopilot plans on, and keeps them around the taxi. A car that falls
// more than `awakeRadius` behind goes to sleep and wakes again somewhere
// out of sight: at least `hiddenDistance` from the taxi (or 30 m behind
// it, where the chase camera does not look), never on a marker and never
// in a crossing. Its choices come from the run's seed, so that a
// seeded run meets the same traffic headless and in a window.
#pragma once

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "game/level/road_network.h"
#include "game/traffic/pedestrian_crowd.h"
#include "game/traffic/traffic_density.h"
#include "game/traffic/traffic_flow.h"
#include "platform/engine.h"

namespace curbside {

class TrafficDirector : public Component {
  CURBSIDE_COMPONENT(TrafficDirector)

 public:
  static Ref<TrafficDirector> instance;

  float awakeRadius = 130.0f;                    // metres from the taxi
  float hiddenDistance = 60.0f;                  // metres: nearer than this a car never appears
  static constexpr float kTaxiApproach = 25.0f;  // metres before a crossing the taxi asks

  void Awake() override;
  void FixedUpdate() override;

  // The fastest the taxi may go now so that it can stop behind the car
  // ahead of it and before a crossing that the rule does not give it yet;
  // asks for that crossing in the taxi's name. Unlimited without traffic.
  // Called once a fixed step by the taxi's driver.
  float TaxiSpeedCap(const VehicleState& taxi);

 private:
  bool Begin(GameObject* taxi);
  void CollectMarkers();
  void KeepAround(glm::vec3 taxi, glm::vec3 taxiForward);
  bool Wake(int car, glm::vec3 taxi, glm::vec3 taxiForward);
  bool FreeSpot(int edge, float along, glm::vec3 taxi, glm::vec3 taxiForward) const;
  float GapToCarAhead(const VehicleState& taxi) const;
  float GapToWalkerAhead(const VehicleState& taxi) const;
  float DistanceToCrossing(const VehicleState& taxi, int& crossing) const;

  std::unique_ptr<TrafficLanes> lanes_;
  std::unique_ptr<TrafficFlow> flow_;
  std::vector<Ref<GameObject>> cars_;
  std::vector<glm::vec3> markers_;
  std::unique_ptr<PedestrianCrowd> crowd_;
  std::vector<TrafficObstacle> obstacles_;  // the walkers, refilled each step
  std::mt19937 placing_;
  bool begun_ = false;
};

}  // namespace curbside
