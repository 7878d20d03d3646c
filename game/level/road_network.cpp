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
// The side of a lane grid cell: about half a block.
constexpr float kCellMetres = 40.0f;
// Cell numbers are kept this near the grid, however far a point lies, so
// that they stay integers.
constexpr float kFarthestCell = 1e7f;

int CellOf(float metres, float origin) {
  const float cell = std::floor((metres - origin) / kCellMetres);
  return std::isfinite(cell) ? static_cast<int>(std::clamp(cell, -kFarthestCell, kFarthestCell))
                             : 0;
}

// How many rings of cells lie between a cell and the nearest cell of a
// span of `count` cells.
int RingsOutside(int cell, int count) {
  return std::max({0, -cell, cell - (count - 1)});
}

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
  BuildGrid();
}

void RoadNetwork::BuildGrid() {
  if (nodes_.empty()) return;
  glm::vec2 low = Flat(nodes_.front());
  glm::vec2 high = low;
  for (const glm::vec3& node : nodes_) {
    low = glm::min(low, Flat(node));
    high = glm::max(high, Flat(node));
  }
  grid_.originX = low.x;
  grid_.originZ = low.y;
  grid_.columns = static_cast<int>((high.x - low.x) / kCellMetres) + 1;
  grid_.rows = static_cast<int>((high.y - low.y) / kCellMetres) + 1;
  grid_.cells.assign(static_cast<std::size_t>(grid_.columns * grid_.rows), {});
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    const glm::vec2 a = Flat(nodes_[static_cast<std::size_t>(edges_[e].from)]);
    const glm::vec2 b = Flat(nodes_[static_cast<std::size_t>(edges_[e].to)]);
    const int lastZ = CellOf(std::max(a.y, b.y), grid_.originZ);
    const int lastX = CellOf(std::max(a.x, b.x), grid_.originX);
    for (int z = CellOf(std::min(a.y, b.y), grid_.originZ); z <= lastZ; ++z) {
      for (int x = CellOf(std::min(a.x, b.x), grid_.originX); x <= lastX; ++x) {
        grid_.cells[static_cast<std::size_t>(z * grid_.columns + x)].push_back(static_cast<int>(e));
      }
    }
  }
}

// Rings of cells ever wider around the point's cell: an edge outside a block
// of k cells each way lies at least k cells from the point, so once the best
// score is below that, no edge further out can beat it. Rings that miss the
// grid hold no edge: the walk starts at the first that reaches it and ends
// once a ring covers all of it.
template <class Score>
RoadNetwork::LanePoint RoadNetwork::Nearest(glm::vec3 point, Score score) const {
  const int column = CellOf(point.x, grid_.originX);
  const int row = CellOf(point.z, grid_.originZ);
  LanePoint best;
  float bestScore = std::numeric_limits<float>::infinity();
  const auto consider = [&](int e) {
    const std::optional<float> value = score(e);
    if (value && (*value < bestScore || (*value == bestScore && e < best.edge))) {
      bestScore = *value;
      best = Project(e, point);
    }
  };
  const int first = std::max(RingsOutside(column, grid_.columns), RingsOutside(row, grid_.rows));
  const int reach = std::max({column, grid_.columns - 1 - column, row, grid_.rows - 1 - row, 0});
  for (int k = first; k <= reach; ++k) {
    for (int z = std::max(row - k, 0); z <= std::min(row + k, grid_.rows - 1); ++z) {
      const bool edgeRow = z == row - k || z == row + k;
      for (int x = std::max(column - k, 0); x <= std::min(column + k, grid_.columns - 1); ++x) {
        if (!edgeRow && x != column - k && x != column + k) continue;
        for (int e : grid_.cells[static_cast<std::size_t>(z * grid_.columns + x)]) consider(e);
      }
    }
    if (bestScore < static_cast<float>(k) * kCellMetres) break;
  }
  return best;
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
  return Nearest(from.position, [&](int e) -> std::optional<float> {
    const LaneEdge& lane = edges_[static_cast<std::size_t>(e)];
    const glm::vec2 direction = FlatDirection(nodes_[static_cast<std::size_t>(lane.to)] -
                                              nodes_[static_cast<std::size_t>(lane.from)]);
    return glm::distance(Flat(Project(e, from.position).point), Flat(from.position)) +
           kMisalignmentMetres * (1.0f - glm::dot(direction, heading));
  });
}

RoadNetwork::LanePoint RoadNetwork::StopAt(glm::vec3 target, glm::vec3 targetForward) const {
  const glm::vec2 heading = FlatDirection(targetForward);
  const bool anyLane = heading == glm::vec2(0.0f);
  return Nearest(target, [&](int e) -> std::optional<float> {
    const LaneEdge& lane = edges_[static_cast<std::size_t>(e)];
    const glm::vec2 direction = FlatDirection(nodes_[static_cast<std::size_t>(lane.to)] -
                                              nodes_[static_cast<std::size_t>(lane.from)]);
    if (!anyLane && glm::dot(direction, heading) < kStopLaneCosine) return std::nullopt;
    return glm::distance(Flat(Project(e, target).point), Flat(target));
  });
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
