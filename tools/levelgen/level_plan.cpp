/*
 * Plans each level's deliveries, target and mission time from driving distances on the city's lane
 * graph. Shortest-path searches give the distances; PlanLevels combines them into a planned drive
 * for each level, and MissionTime turns that into seconds. Levels with a fixed job use its real
 * route, while later ones use a mix of longest and average distances. The city must have a spawn
 * point for every level and a parking point for each fixed level.
 */
#include "tools/levelgen/level_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>

namespace levelgen {

namespace {

using citygen::City;
using citygen::LaneGraph;
using citygen::ParkingPoint;

// Levels 1 to 5 start on their own parking point and one delivery ends
// them; from level 6 on every job is at a point drawn at random.
constexpr int kFixedLevels = 5;
// Indexed by level - 6, so level 6 reads the first entry; raising kLevels beyond 15 needs more
// entries.
constexpr int kDeliveriesFromLevel6[] = {2, 2, 3, 3, 4, 4, 5, 6, 7, 8};

// Dijkstra's search from one node to all others, with straight-line edge lengths. Edges are
// followed from a to b only, so the way back may be longer. A node that can't be reached keeps an
// infinite distance.
std::vector<double> DistancesFrom(const City& city, int from) {
  const LaneGraph& graph = city.graph;
  std::vector<std::vector<std::pair<int, double>>> next(graph.nodes.size());
  for (const auto& [a, b] : graph.edges) {
    next[static_cast<std::size_t>(a)].push_back(
        {b, glm::distance(graph.nodes[static_cast<std::size_t>(a)],
                          graph.nodes[static_cast<std::size_t>(b)])});
  }
  std::vector<double> distance(graph.nodes.size(), std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, int>;
  // std::greater makes the queue give the nearest node first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  distance[static_cast<std::size_t>(from)] = 0.0;
  open.push({0.0, from});
  while (!open.empty()) {
    const auto [d, node] = open.top();
    open.pop();
    // A node is pushed again when a shorter way is found; its older, longer entry is dropped here.
    if (d > distance[static_cast<std::size_t>(node)]) continue;
    for (const auto& [to, length] : next[static_cast<std::size_t>(node)]) {
      if (d + length < distance[static_cast<std::size_t>(to)]) {
        distance[static_cast<std::size_t>(to)] = d + length;
        open.push({d + length, to});
      }
    }
  }
  return distance;
}

// Rounds up to whole tens of seconds: 121 becomes 130, while 120 stays 120. The distance must be
// finite to fit an int.
int MissionTime(double metres, int jobs) {
  const double seconds = (metres / kCarefulSpeed + kJobSeconds * jobs) * kMargin;
  return static_cast<int>(std::ceil(seconds / 10.0)) * 10;
}

}  // namespace

// Runs a whole search for one distance; where many targets share a start, keep the result of
// DistancesFrom instead.
double DrivingDistance(const City& city, int fromNode, int toNode) {
  return DistancesFrom(city, fromNode)[static_cast<std::size_t>(toNode)];
}

std::vector<LevelPlan> PlanLevels(const City& city) {
  // A random job may follow any other: plan one job at its longest (the
  // longest ride, the longest way from any drop-off to any pick-up) and the
  // others at the average.
  double longestRide = 0.0;
  double longestBetween = 0.0;
  double rides = 0.0;
  double betweens = 0.0;
  for (const ParkingPoint& point : city.parkingPoints) {
    const std::vector<double> fromDropOff = DistancesFrom(city, point.dropOff.node);
    const double ride = DrivingDistance(city, point.pickUp.node, point.dropOff.node);
    longestRide = std::max(longestRide, ride);
    rides += ride;
    // Includes the point itself, since a job may be followed by the same one; hence the average
    // over points * points pairs.
    for (const ParkingPoint& other : city.parkingPoints) {
      const double between = fromDropOff[static_cast<std::size_t>(other.pickUp.node)];
      longestBetween = std::max(longestBetween, between);
      betweens += between;
    }
  }
  const double points = static_cast<double>(city.parkingPoints.size());
  const double averageRide = rides / points;
  const double averageBetween = betweens / (points * points);
  std::vector<LevelPlan> levels(kLevels);
  for (int level = 1; level <= kLevels; ++level) {
    LevelPlan& plan = levels[static_cast<std::size_t>(level - 1)];
    const std::vector<double> fromSpawn =
        DistancesFrom(city, city.spawnPoints[static_cast<std::size_t>(level - 1)].node);
    if (level <= kFixedLevels) {
      const ParkingPoint& own = city.parkingPoints[static_cast<std::size_t>(level - 1)];
      plan.plannedDrive = fromSpawn[static_cast<std::size_t>(own.pickUp.node)] +
                          DrivingDistance(city, own.pickUp.node, own.dropOff.node);
    } else {
      plan.deliveries = kDeliveriesFromLevel6[level - kFixedLevels - 1];
      double firstPickUp = 0.0;
      for (const ParkingPoint& point : city.parkingPoints) {
        firstPickUp = std::max(firstPickUp, fromSpawn[static_cast<std::size_t>(point.pickUp.node)]);
      }
      // With n deliveries there are n rides and n - 1 ways between them, one of each taken at its
      // longest. For 5 deliveries that leaves 4 average rides and 3 average ways between. It needs
      // at least 2 deliveries, or the last factor turns negative.
      plan.plannedDrive = firstPickUp + longestRide + longestBetween +
                          (plan.deliveries - 1) * averageRide +
                          (plan.deliveries - 2) * averageBetween;
    }
    plan.target = kFare * plan.deliveries;
    plan.missionTime = MissionTime(plan.plannedDrive, plan.deliveries);
  }
  return levels;
}

}  // namespace levelgen
