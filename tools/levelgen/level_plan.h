// The level tables of the "Game Play" scene, planned on the city's lane
// graph: how many deliveries each level asks for, its earnings target, and
// a run clock that leaves a careful driver a fair margin.
#pragma once

#include <vector>

#include "tools/citygen/city_plan.h"

namespace levelgen {

constexpr int kLevels = citygen::kSpawnPoints;

struct LevelPlan {
  int deliveries = 1;
  int target = 0;             // earnings that complete the level (missionAchivement)
  int missionTime = 0;        // seconds on the run clock (missionTimes)
  double plannedDrive = 0.0;  // metres the run clock is planned for
};

// A careful driver's pace through the city, and what a job costs on the
// run clock beyond the driving: slowing onto and aligning on two markers,
// and the moments of boarding and leaving while the clock still runs.
constexpr double kCarefulSpeed = 8.0;  // metres per second
constexpr double kJobSeconds = 28.0;
constexpr double kMargin = 1.3;
constexpr int kFare = 100;  // the lowest fare

// Shortest drive along the lane graph between two nodes, in metres.
double DrivingDistance(const citygen::City& city, int fromNode, int toNode);

std::vector<LevelPlan> PlanLevels(const citygen::City& city);

}  // namespace levelgen
