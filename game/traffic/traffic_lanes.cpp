/*
 * Turns the road network into lane pieces that keep the network's edge numbers, and groups the
 * pieces leading through a junction into crossings with a rectangle each. The constructor first
 * gives each piece its geometry, its ways on and its own turn speed; FindCrossings then relies on
 * these to size the rectangles and to slow whole movements. The lookups at the end only read what
 * was built.
 */
#include "game/traffic/traffic_lanes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace curbside {

namespace {

// A lane piece more than this off the street's axes is a turn: the turns'
// chords lie at least 11 degrees off, streets and straight movements on them.
constexpr float kTurnSine = 0.09f;  // about 5 degrees

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// Root of the node's group. Each step also points the node at its grandparent, which shortens the
// chain for later lookups, so a lookup writes to `parent`.
int Find(std::vector<int>& parent, int node) {
  while (parent[static_cast<std::size_t>(node)] != node) {
    node = parent[static_cast<std::size_t>(node)] =
        parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])];
  }
  return node;
}

}  // namespace

bool CrossingArea::Contains(glm::vec3 point, float margin) const {
  // The rectangle is flat: its `y` holds world z, and height is ignored. Points on the border
  // count as inside.
  return point.x >= min.x - margin && point.x <= max.x + margin && point.z >= min.y - margin &&
         point.z <= max.y + margin;
}

TrafficLanes::TrafficLanes(const RoadNetwork& network) {
  const auto& nodes = network.nodes();
  const auto& edges = network.edges();
  std::vector<std::vector<int>> leaving(nodes.size());
  for (std::size_t e = 0; e < edges.size(); ++e) {
    leaving[static_cast<std::size_t>(edges[e].from)].push_back(static_cast<int>(e));
  }
  edges_.resize(edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e) {
    Edge& edge = edges_[e];
    edge.from = nodes[static_cast<std::size_t>(edges[e].from)];
    const glm::vec3 span = nodes[static_cast<std::size_t>(edges[e].to)] - edge.from;
    edge.length = glm::length(span);
    // A piece whose ends coincide gets a fixed direction, as dividing by its zero length would
    // give NaN.
    edge.direction = edge.length > 0.0f ? span / edge.length : glm::vec3(0.0f, 0.0f, -1.0f);
    edge.next = leaving[static_cast<std::size_t>(edges[e].to)];
    // For a level unit direction the smaller part is the sine of the angle to the nearest axis:
    // (0.98, 0, 0.2) gives 0.2, above 0.09, so a turn.
    const float offAxis = std::min(std::abs(edge.direction.x), std::abs(edge.direction.z));
    if (offAxis > kTurnSine) edge.speed = kTurnSpeed;
  }
  FindCrossings(network);
}

// Follows each movement from a lane end with several ways on to the lane
// start it reaches, and joins both ends' crossings.
void TrafficLanes::FindCrossings(const RoadNetwork& network) {
  const auto& nodes = network.nodes();
  const auto& edges = network.edges();
  std::vector<int> arriving(nodes.size(), 0);
  std::vector<std::vector<int>> leaving(nodes.size());
  for (std::size_t e = 0; e < edges.size(); ++e) {
    ++arriving[static_cast<std::size_t>(edges[e].to)];
    leaving[static_cast<std::size_t>(edges[e].from)].push_back(static_cast<int>(e));
  }
  std::vector<int> parent(nodes.size());
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<std::vector<int>> movements;
  for (std::size_t node = 0; node < nodes.size(); ++node) {
    if (leaving[node].size() < 2) continue;
    for (int first : leaving[node]) {
      std::vector<int> movement{first};
      int at = edges[static_cast<std::size_t>(first)].to;
      // The walk ends where lanes merge, fork or stop; the cap of 16 pieces also ends it on a
      // loop.
      while (arriving[static_cast<std::size_t>(at)] < 2 &&
             leaving[static_cast<std::size_t>(at)].size() == 1 && movement.size() < 16) {
        movement.push_back(leaving[static_cast<std::size_t>(at)].front());
        at = edges[static_cast<std::size_t>(movement.back())].to;
      }
      // Movements that share a start or an end node thus fall into one group, also through a chain
      // of others.
      parent[static_cast<std::size_t>(Find(parent, at))] = Find(parent, static_cast<int>(node));
      movements.push_back(std::move(movement));
    }
  }
  // Numbers are given only now, because a root may still change until the last movement is joined.
  std::vector<int> crossingOfRoot(nodes.size(), -1);
  for (const std::vector<int>& movement : movements) {
    const int root = Find(parent, edges[static_cast<std::size_t>(movement.front())].from);
    int& crossing = crossingOfRoot[static_cast<std::size_t>(root)];
    if (crossing < 0) {
      crossing = static_cast<int>(crossings_.size());
      const glm::vec2 at = Flat(edges_[Index(movement.front())].from);
      // Starts as a single point on the movement, since a box starting at zero would stretch to
      // the world's origin.
      crossings_.push_back({at, at});
    }
    CrossingArea& area = crossings_[static_cast<std::size_t>(crossing)];
    for (int e : movement) {
      Edge& edge = edges_[Index(e)];
      edge.crossing = crossing;
      const glm::vec2 end = Flat(edge.from + edge.direction * edge.length);
      area.min = glm::min(area.min, glm::min(Flat(edge.from), end));
      area.max = glm::max(area.max, glm::max(Flat(edge.from), end));
    }
  }
  // A turn's whole movement is taken at the turn's speed.
  for (const std::vector<int>& movement : movements) {
    const bool turns = std::any_of(movement.begin(), movement.end(),
                                   [&](int e) { return edges_[Index(e)].speed < kStreetSpeed; });
    if (!turns) continue;
    for (int e : movement) edges_[Index(e)].speed = kTurnSpeed;
  }
}

glm::vec3 TrafficLanes::PointAt(int edge, float along) const {
  const Edge& piece = edges_[Index(edge)];
  return piece.from + piece.direction * std::clamp(along, 0.0f, piece.length);
}

// Where rectangles overlap, the lowest number wins; -1 means the point is in none.
int TrafficLanes::CrossingAt(glm::vec3 point, float margin) const {
  for (std::size_t c = 0; c < crossings_.size(); ++c) {
    if (crossings_[c].Contains(point, margin)) return static_cast<int>(c);
  }
  return -1;
}

}  // namespace curbside
