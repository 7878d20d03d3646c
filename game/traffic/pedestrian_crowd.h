// The people on the city's pavements in a level, kept around the taxi as
// the cars are: a walker left more than the awake radius behind goes to
// sleep and wakes again out of sight, off the markers, so that the same
// few figures fill the streets the taxi drives. Near the taxi they are
// bodies it stops against; farther off they are only drawn.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "game/traffic/pedestrian_walk.h"
#include "game/traffic/traffic_flow.h"
#include "platform/engine.h"

namespace curbside {

class PedestrianStride;

struct CrowdPlaces {
  float awakeRadius = 80.0f;
  float hiddenDistance = 35.0f;
  std::vector<glm::vec3> markers;
};

class PedestrianCrowd {
 public:
  PedestrianCrowd(const TrafficLanes& lanes, std::uint32_t seed, CrowdPlaces places);

  // The figures, under `parent`, woken around the taxi.
  void Populate(Transform* parent, int count, const TaxiPose& taxi);
  void Step(float deltaTime, const TaxiPose& taxi);
  // Where the awake walkers stand, for the cars and the taxi's driver.
  void AddObstacles(std::vector<TrafficObstacle>& out) const;

 private:
  bool Wake(int index, const TaxiPose& taxi);
  void Show(int index, glm::vec3 taxi);

  const TrafficLanes& lanes_;
  PedestrianWalk walk_;
  std::mt19937 placing_;
  CrowdPlaces places_;
  std::vector<Ref<GameObject>> figures_;
  std::vector<PedestrianStride*> strides_;  // one below each figure, living as long
  std::vector<bool> solid_;
};

}  // namespace curbside
