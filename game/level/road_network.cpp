#include "game/level/road_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace curbside {

namespace {

// How many metres of distance a start lane's misalignment with the
// vehicle is worth: a lane running the other way counts as 40 m further.
constexpr float kMisalignmentMetres = 20.0f;
// A stop's lane must run within this of the stop's direction.
constexpr float kStopLaneCosine = 0.866f;  // 30 degrees

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

glm::vec2 FlatDirection(glm::vec3 v) {
  const glm::vec2 flat = Flat(v);
  const float length = glm::length(flat);
  return length > 1e-6f ? flat / length : glm::vec2(0.0f);
}

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

float Route::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

RoadNetwork::RoadNetwork(std::vector<glm::vec3> nodes, std::vector<LaneEdge> edges)
    : nodes_(std::move(nodes)), edges_(std::move(edges)), outgoing_(nodes_.size()) {
  const int count = static_cast<int>(nodes_.size());
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    const LaneEdge& edge = edges_[i];
    if (edge.from < 0 || edge.from >= count || edge.to < 0 || edge.to >= count ||
        edge.from == edge.to) {
      throw RoadNetworkError("edge " + std::to_string(i) + " [" + std::to_string(edge.from) + ", " +
                             std::to_string(edge.to) + "] does not join two of the " +
                             std::to_string(count) + " nodes");
    }
    outgoing_[static_cast<std::size_t>(edge.from)].push_back(static_cast<int>(i));
  }
}

RoadNetwork::LanePoint RoadNetwork::Project(int edge, glm::vec3 point) const {
  const LaneEdge& lane = edges_[static_cast<std::size_t>(edge)];
  const glm::vec3 a = nodes_[static_cast<std::size_t>(lane.from)];
  const glm::vec3 b = nodes_[static_cast<std::size_t>(lane.to)];
  const glm::vec2 ab = Flat(b - a);
  const float lengthSquared = glm::dot(ab, ab);
  const float along = lengthSquared > 0.0f
                          ? std::clamp(glm::dot(Flat(point - a), ab) / lengthSquared, 0.0f, 1.0f)
                          : 0.0f;
  return {edge, along, a + (b - a) * along};
}

RoadNetwork::LanePoint RoadNetwork::StartOf(const VehicleState& from) const {
  const glm::vec2 heading = FlatDirection(from.forward);
  LanePoint best;
  float bestScore = std::numeric_limits<float>::infinity();
  for (int e = 0; e < static_cast<int>(edges_.size()); ++e) {
    const LanePoint candidate = Project(e, from.position);
    const LaneEdge& lane = edges_[static_cast<std::size_t>(e)];
    const glm::vec2 direction = FlatDirection(nodes_[static_cast<std::size_t>(lane.to)] -
                                              nodes_[static_cast<std::size_t>(lane.from)]);
    const float score = glm::distance(Flat(candidate.point), Flat(from.position)) +
                        kMisalignmentMetres * (1.0f - glm::dot(direction, heading));
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

RoadNetwork::LanePoint RoadNetwork::StopAt(glm::vec3 target, glm::vec3 targetForward) const {
  const glm::vec2 heading = FlatDirection(targetForward);
  const bool anyLane = heading == glm::vec2(0.0f);
  LanePoint best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int e = 0; e < static_cast<int>(edges_.size()); ++e) {
    const LaneEdge& lane = edges_[static_cast<std::size_t>(e)];
    const glm::vec2 direction = FlatDirection(nodes_[static_cast<std::size_t>(lane.to)] -
                                              nodes_[static_cast<std::size_t>(lane.from)]);
    if (!anyLane && glm::dot(direction, heading) < kStopLaneCosine) continue;
    const LanePoint candidate = Project(e, target);
    const float distance = glm::distance(Flat(candidate.point), Flat(target));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

std::vector<int> RoadNetwork::ShortestPath(int start, int goal) const {
  const std::size_t count = nodes_.size();
  const glm::vec3 goalPoint = nodes_[static_cast<std::size_t>(goal)];
  std::vector<float> cost(count, std::numeric_limits<float>::infinity());
  std::vector<int> previous(count, -1);
  using Entry = std::pair<float, int>;  // estimated total, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[static_cast<std::size_t>(start)] = 0.0f;
  open.push({glm::distance(nodes_[static_cast<std::size_t>(start)], goalPoint), start});
  while (!open.empty()) {
    const auto [estimate, node] = open.top();
    open.pop();
    if (node == goal) break;
    const float here = cost[static_cast<std::size_t>(node)];
    if (estimate >
        here + glm::distance(nodes_[static_cast<std::size_t>(node)], goalPoint) + 1e-3f) {
      continue;  // a stale entry: the node was reached more cheaply since
    }
    for (int e : outgoing_[static_cast<std::size_t>(node)]) {
      const int next = edges_[static_cast<std::size_t>(e)].to;
      const glm::vec3 nextPoint = nodes_[static_cast<std::size_t>(next)];
      const float through = here + glm::distance(nodes_[static_cast<std::size_t>(node)], nextPoint);
      if (through < cost[static_cast<std::size_t>(next)]) {
        cost[static_cast<std::size_t>(next)] = through;
        previous[static_cast<std::size_t>(next)] = node;
        open.push({through + glm::distance(nextPoint, goalPoint), next});
      }
    }
  }
  if (!std::isfinite(cost[static_cast<std::size_t>(goal)])) return {};
  std::vector<int> path;
  for (int node = goal; node != -1; node = previous[static_cast<std::size_t>(node)]) {
    path.push_back(node);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

Route RoadNetwork::PlanRoute(const VehicleState& from, glm::vec3 target,
                             glm::vec3 targetForward) const {
  // A vehicle flung out of the world by a broken physics value stands at no
  // number; no lane is nearest to it, and a lane looked up for it is none.
  if (edges_.empty() || !Finite(from.position) || !Finite(from.forward) || !Finite(target) ||
      !Finite(targetForward)) {
    return {};
  }
  const LanePoint start = StartOf(from);
  const LanePoint stop = StopAt(target, targetForward);
  if (start.edge < 0 || stop.edge < 0) return {};

  Route route;
  route.points.push_back(start.point);
  if (start.edge != stop.edge || start.along > stop.along) {
    const std::vector<int> path = ShortestPath(edges_[static_cast<std::size_t>(start.edge)].to,
                                               edges_[static_cast<std::size_t>(stop.edge)].from);
    if (path.empty()) return {};
    for (int node : path) route.points.push_back(nodes_[static_cast<std::size_t>(node)]);
  }
  route.points.push_back(stop.point);
  const auto same = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 0.01f; };
  route.points.erase(std::unique(route.points.begin(), route.points.end(), same),
                     route.points.end());
  if (route.points.size() == 1) route.points.push_back(route.points.front());  // already there
  return route;
}

}  // namespace curbside
