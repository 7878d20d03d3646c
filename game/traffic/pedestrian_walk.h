// People on the pavements, as numbers. The pavements are found from the
// lanes: each street's pavement runs beside its lane, on the kerb side, and
// where a lane goes straight over a crossing its pavement crosses the side
// street there, on the crossing. A walker follows one pavement at its own
// pace, either way, goes straight on over crossings and turns back where
// its pavement ends.
//
// A walker in the taxi's way steps aside, away from the line the taxi
// drives along, and waits there until the taxi has passed; then it steps
// back and walks on.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "game/traffic/traffic_lanes.h"

namespace curbside {

struct TaxiPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
};

class PedestrianWalk {
 public:
  static constexpr float kKerbOffset = 4.4f;  // metres right of the lane's middle
  static constexpr float kStepAside = 2.2f;   // metres off the taxi's line it steps to
  static constexpr float kNotice = 12.0f;     // metres ahead of the taxi it looks
  static constexpr float kAsideSpeed = 1.8f;  // m/s stepping aside or back
  static constexpr float kRadius = 0.35f;

  struct Walker {
    int edge = 0;
    float along = 0.0f;   // metres from the edge's start
    bool forward = true;  // walking the lane's way
    float pace = 1.4f;    // m/s
    float aside = 0.0f;   // metres off its pavement's line, + to the lane's right
    bool waiting = false;
    float covered = 0.0f;  // metres walked and stepped aside, for its stride
    bool asleep = false;
  };

  // The lanes must outlive the walk.
  PedestrianWalk(const TrafficLanes& lanes, std::uint32_t seed);

  // Edges whose pavement a walker may use.
  bool Walkable(int edge) const;
  int Add(int edge, float along);
  void Place(int walker, int edge, float along);
  void Sleep(int walker) { walkers_[Index(walker)].asleep = true; }

  void Step(float deltaTime, const TaxiPose& taxi);

  int size() const { return static_cast<int>(walkers_.size()); }
  const Walker& walker(int index) const { return walkers_[Index(index)]; }
  glm::vec3 Position(int walker) const;
  glm::vec3 Heading(int walker) const;

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  void StepWalker(Walker& walker, float deltaTime, const TaxiPose& taxi);
  // Where across its pavement the walker steps to, none when the taxi is
  // not coming at it.
  std::optional<float> AsideFrom(const Walker& walker, const TaxiPose& taxi) const;
  void Walk(Walker& walker, float metres);
  int StraightOn(int edge, bool forward) const;

  const TrafficLanes& lanes_;
  std::mt19937 random_;
  std::vector<Walker> walkers_;
  std::vector<std::vector<int>> previous_;  // edges that lead into each edge
};

}  // namespace curbside
