// The lane graph as traffic sees it: how long each piece of lane is, what
// follows it, how fast the street lets a car take it, and which pieces
// belong to a crossing. Crossings are found from the graph itself: a lane
// end where several movements leave, followed to the lane starts where
// several arrive; every movement that joins them is the same crossing.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/level/road_network.h"

namespace curbside {

// A crossing's square on the ground, x and z.
struct CrossingArea {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool Contains(glm::vec3 point, float margin = 0.0f) const;
};

class TrafficLanes {
 public:
  static constexpr float kStreetSpeed = 10.0f;  // m/s on a straight, 36 km/h
  static constexpr float kTurnSpeed = 5.0f;     // m/s through a turn

  TrafficLanes() = default;
  explicit TrafficLanes(const RoadNetwork& network);

  int edgeCount() const { return static_cast<int>(edges_.size()); }
  float Length(int edge) const { return edges_[Index(edge)].length; }
  float Speed(int edge) const { return edges_[Index(edge)].speed; }
  // The crossing an edge runs through, -1 on an open street.
  int CrossingOf(int edge) const { return edges_[Index(edge)].crossing; }
  const std::vector<int>& Next(int edge) const { return edges_[Index(edge)].next; }
  glm::vec3 PointAt(int edge, float along) const;
  glm::vec3 Direction(int edge) const { return edges_[Index(edge)].direction; }
  const std::vector<CrossingArea>& crossings() const { return crossings_; }
  // The crossing whose square holds the point, -1 when none does.
  int CrossingAt(glm::vec3 point, float margin = 0.0f) const;

 private:
  struct Edge {
    glm::vec3 from{0.0f};
    glm::vec3 direction{0.0f};
    float length = 0.0f;
    float speed = kStreetSpeed;
    int crossing = -1;
    std::vector<int> next;
  };
  static std::size_t Index(int edge) { return static_cast<std::size_t>(edge); }
  void FindCrossings(const RoadNetwork& network);

  std::vector<Edge> edges_;
  std::vector<CrossingArea> crossings_;
};

}  // namespace curbside
