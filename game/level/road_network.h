// The city's lanes as a directed graph of points, and the shortest way
// along them from where a vehicle stands to a stop. Pure data and search:
// nothing here touches a scene.
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <glm/vec3.hpp>

namespace curbside {

// A piece of lane between two graph nodes, driven from `from` to `to`.
struct LaneEdge {
  int from = 0;
  int to = 0;
  bool operator==(const LaneEdge&) const = default;
};

// Where a vehicle stands, which way it faces and how fast it rolls along
// that way (negative when reversing).
struct VehicleState {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  float speed = 0.0f;
};

// A polyline of lane points from the vehicle's lane to the stop; its last
// leg runs along the lane into the stop.
struct Route {
  std::vector<glm::vec3> points;

  bool empty() const { return points.size() < 2; }
  float Length() const;
};

// A graph whose edges lead to nodes that do not exist.
class RoadNetworkError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class RoadNetwork {
 public:
  RoadNetwork() = default;
  // Throws RoadNetworkError naming the first edge that is not a pair of
  // two different existing nodes.
  RoadNetwork(std::vector<glm::vec3> nodes, std::vector<LaneEdge> edges);

  const std::vector<glm::vec3>& nodes() const { return nodes_; }
  const std::vector<LaneEdge>& edges() const { return edges_; }

  // The shortest route (A*) from the vehicle to the lane point beside
  // `target` on a lane that runs along `targetForward` (any lane when it is
  // zero), so that the vehicle arrives on the stop's side of the street and
  // facing its way. Starts on the lane the vehicle is on and faces. Empty
  // when no lane fits, the target cannot be reached, or a position or
  // direction is not finite.
  Route PlanRoute(const VehicleState& from, glm::vec3 target, glm::vec3 targetForward) const;

 private:
  struct LanePoint {
    int edge = -1;
    float along = 0.0f;  // 0 at the edge's start, 1 at its end
    glm::vec3 point{0.0f};
  };

  // Edges by the square cells their extent touches, so that the lane
  // nearest a point is found among the cells around it, whatever the
  // city's size.
  struct LaneGrid {
    float originX = 0.0f;
    float originZ = 0.0f;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;  // edge indices, row by row
  };

  void BuildGrid();
  // The edge of least score, the lowest index between equals, as a walk
  // over every edge in order would find it. `score` gives no score to an
  // edge that does not fit and never less than the edge's distance from
  // `point` across the ground.
  template <class Score>
  LanePoint Nearest(glm::vec3 point, Score score) const;
  LanePoint StartOf(const VehicleState& from) const;
  LanePoint StopAt(glm::vec3 target, glm::vec3 targetForward) const;
  LanePoint Project(int edge, glm::vec3 point) const;
  // Node indices from `start` to `goal`, both included; empty if unreachable.
  std::vector<int> ShortestPath(int start, int goal) const;

  std::vector<glm::vec3> nodes_;
  std::vector<LaneEdge> edges_;
  std::vector<std::vector<int>> outgoing_;  // edge indices by start node
  LaneGrid grid_;
};

}  // namespace curbside
