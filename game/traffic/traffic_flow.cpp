#include "game/traffic/traffic_flow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace curbside {

namespace {

// Slowing for a turn ahead is planned gentler than a stop.
constexpr float kTurnBraking = 2.0f;  // m/s^2
// A car stops this short of a crossing it waits at, front bumper to line.
constexpr float kStopLine = 0.5f;
// Beyond a crossing the lane must be free for a car's length and this.
constexpr float kExitRoom = 1.5f;

float StoppingSpeed(float gap) {
  return std::sqrt(2.0f * TrafficFlow::kBraking * std::max(gap, 0.0f));
}

}  // namespace

TrafficFlow::TrafficFlow(const TrafficLanes& lanes, std::uint32_t seed)
    : lanes_(lanes), random_(seed), crossings_(lanes.crossings().size()) {}

int TrafficFlow::Add(int edge, float along) {
  cars_.emplace_back();
  const int index = size() - 1;
  Place(index, edge, along);
  return index;
}

void TrafficFlow::Place(int index, int edge, float along) {
  Car& car = cars_[Index(index)];
  car = Car{};
  car.edge = edge;
  car.along = std::clamp(along, 0.0f, lanes_.Length(edge));
  PlanAhead(car);
}

void TrafficFlow::Sleep(int index) {
  cars_[Index(index)].asleep = true;
}

void TrafficFlow::Halt(int index, bool halted) {
  Car& car = cars_[Index(index)];
  car.halted = halted;
  if (halted) car.speed = 0.0f;
}

glm::vec3 TrafficFlow::Position(int index) const {
  const Car& car = cars_[Index(index)];
  return lanes_.PointAt(car.edge, car.along);
}

glm::vec3 TrafficFlow::Forward(int index) const {
  return lanes_.Direction(cars_[Index(index)].edge);
}

// Chooses the way on at random far enough ahead that a car always knows
// the lane it looks down.
void TrafficFlow::PlanAhead(Car& car) {
  float planned = lanes_.Length(car.edge) - car.along;
  for (int e : car.route) planned += lanes_.Length(e);
  while (planned < kLookahead + kCarLength) {
    const std::vector<int>& next = lanes_.Next(car.route.empty() ? car.edge : car.route.back());
    if (next.empty()) return;  // a lane that ends: the car stops at its end
    const int chosen = next[random_() % next.size()];
    car.route.push_back(chosen);
    planned += lanes_.Length(chosen);
  }
}

bool TrafficFlow::Ask(int crossing, int who, bool ready) {
  Crossing& state = crossings_[Index(crossing)];
  auto request = std::find_if(state.queue.begin(), state.queue.end(),
                              [who](const Request& r) { return r.who == who; });
  if (request == state.queue.end()) {
    state.queue.push_back({who, tick_, tick_, ready});
    request = state.queue.end() - 1;
  }
  request->askedLast = tick_;
  request->ready = ready;
  if (state.holder == who) {
    state.heldLast = tick_;
    return true;
  }
  if (state.holder != kNobody || !ready) return false;
  const auto first = std::min_element(
      state.queue.begin(), state.queue.end(), [](const Request& a, const Request& b) {
        if (a.ready != b.ready) return a.ready;
        return a.askedFirst != b.askedFirst ? a.askedFirst < b.askedFirst : a.who < b.who;
      });
  if (first->who != who) return false;
  state.holder = who;
  state.heldLast = tick_;
  return true;
}

// Places not asked for since the last step are given up.
void TrafficFlow::Forget() {
  for (Crossing& crossing : crossings_) {
    std::erase_if(crossing.queue, [this](const Request& r) { return r.askedLast < tick_ - 1; });
    if (crossing.holder != kNobody && crossing.heldLast < tick_ - 1) crossing.holder = kNobody;
  }
}

void TrafficFlow::Step(float deltaTime, std::span<const TrafficObstacle> obstacles) {
  ++tick_;
  Forget();
  for (int i = 0; i < size(); ++i) {
    if (!cars_[Index(i)].asleep) StepCar(i, deltaTime, obstacles);
  }
}

void TrafficFlow::StepCar(int index, float deltaTime, std::span<const TrafficObstacle> obstacles) {
  Car& car = cars_[Index(index)];
  const Ahead ahead = LookAhead(index, obstacles);
  if (car.halted) return;
  const float target =
      std::min({lanes_.Speed(car.edge), ahead.limitSpeed, StoppingSpeed(ahead.gap)});
  car.speed = std::min(target, car.speed + kAcceleration * deltaTime);
  Advance(car, car.speed * deltaTime);
}

void TrafficFlow::Advance(Car& car, float metres) {
  car.along += metres;
  while (car.along > lanes_.Length(car.edge)) {
    if (car.route.empty()) {
      car.along = lanes_.Length(car.edge);
      car.speed = 0.0f;
      return;
    }
    car.along -= lanes_.Length(car.edge);
    const int was = lanes_.CrossingOf(car.edge);
    car.edge = car.route.front();
    car.route.erase(car.route.begin());
    if (was >= 0 && lanes_.CrossingOf(car.edge) != was) car.leaving = was;
  }
  PlanAhead(car);
}

// Renews the crossings the car is in, asks for the next one, and finds
// the nearest of: the car ahead, an obstacle, the line of a crossing it
// may not enter, the end of its lane; and the slowest turn ahead.
TrafficFlow::Ahead TrafficFlow::LookAhead(int index, std::span<const TrafficObstacle> obstacles) {
  Car& car = cars_[Index(index)];
  Ahead ahead;
  if (car.leaving >= 0) {
    if (car.along - kCarLength * 0.5f > kExitRoom) {
      car.leaving = -1;
    } else {
      Ask(car.leaving, index);
    }
  }
  const int inside = lanes_.CrossingOf(car.edge);
  if (inside >= 0) Ask(inside, index);
  const float blocked = std::min(GapToCars(index, car), GapToObstacles(car, obstacles));
  float start = -car.along;  // metres from the car to the start of the edge looked at
  for (std::size_t k = 0; k <= car.route.size() && start < kLookahead; ++k) {
    const int edge = k == 0 ? car.edge : car.route[k - 1];
    const float speed = lanes_.Speed(edge);
    ahead.limitSpeed = std::min(
        ahead.limitSpeed, std::sqrt(speed * speed + 2.0f * kTurnBraking * std::max(start, 0.0f)));
    const int crossing = lanes_.CrossingOf(edge);
    if (k > 0 && crossing >= 0 && crossing != inside && start <= kApproach) {
      // Only the first of a queue asks: a car behind another, or behind
      // the taxi, cannot go first.
      if (blocked < start - kCarLength * 0.5f) break;
      if (!Ask(crossing, index, ExitClear(index, car, k))) {
        ahead.gap = std::min(ahead.gap, start - kCarLength * 0.5f - kStopLine);
      }
      break;  // one crossing at a time
    }
    start += lanes_.Length(edge);
  }
  if (car.route.empty()) {
    ahead.gap = std::min(ahead.gap, lanes_.Length(car.edge) - car.along - kCarLength * 0.5f);
  }
  ahead.gap = std::min(ahead.gap, blocked);
  return ahead;
}

// Bumper to bumper to the nearest awake car down this car's lanes, less
// the gap it keeps.
float TrafficFlow::GapToCars(int index, const Car& car) const {
  float gap = 1e9f;
  const glm::vec3 here = lanes_.PointAt(car.edge, car.along);
  const float reach = kLookahead + kCarLength;
  for (int j = 0; j < size(); ++j) {
    const Car& other = cars_[Index(j)];
    if (j == index || other.asleep) continue;
    const glm::vec3 away = lanes_.PointAt(other.edge, other.along) - here;
    if (away.x * away.x + away.z * away.z > reach * reach) continue;
    float start = -car.along;
    for (std::size_t k = 0; k <= car.route.size() && start < kLookahead; ++k) {
      const int edge = k == 0 ? car.edge : car.route[k - 1];
      if (other.edge == edge && start + other.along > 0.0f) {
        gap = std::min(gap, start + other.along - kCarLength - kStandingGap);
        break;
      }
      start += lanes_.Length(edge);
    }
  }
  return gap;
}

// The nearest obstacle whose circle reaches into the car's path, measured
// along the path to the circle's near side.
float TrafficFlow::GapToObstacles(const Car& car,
                                  std::span<const TrafficObstacle> obstacles) const {
  float gap = 1e9f;
  const glm::vec3 here = lanes_.PointAt(car.edge, car.along);
  const float reach = kLookahead + kCarLength;
  for (const TrafficObstacle& obstacle : obstacles) {
    const glm::vec3 away = obstacle.position - here;
    if (away.x * away.x + away.z * away.z > reach * reach) continue;
    float start = -car.along;
    for (std::size_t k = 0; k <= car.route.size() && start < kLookahead; ++k) {
      const int edge = k == 0 ? car.edge : car.route[k - 1];
      const float from = k == 0 ? car.along : 0.0f;
      const glm::vec3 origin = lanes_.PointAt(edge, from);
      const glm::vec3 direction = lanes_.Direction(edge);
      glm::vec3 offset = obstacle.position - origin;
      offset.y = 0.0f;
      const float along = glm::dot(offset, direction);
      const float length = lanes_.Length(edge) - from;
      const glm::vec3 across = offset - direction * along;
      if (along >= -kCarLength * 0.5f && along <= length &&
          glm::length(glm::vec2(across.x, across.z)) < kCarWidth * 0.5f + obstacle.radius) {
        gap = std::min(
            gap, std::max(start, 0.0f) + along - obstacle.radius - kCarLength * 0.5f - kStopLine);
        break;
      }
      start += lanes_.Length(edge);
    }
  }
  return gap;
}

// The lane that the crossing at route[exitAt - 1] leads on to has room
// for the car: no other car stands on its first metres.
bool TrafficFlow::ExitClear(int index, const Car& car, std::size_t exitAt) const {
  std::size_t k = exitAt;
  while (k <= car.route.size() && lanes_.CrossingOf(car.route[k - 1]) >= 0) ++k;
  if (k > car.route.size()) return true;
  const int exit = car.route[k - 1];
  for (int j = 0; j < size(); ++j) {
    const Car& other = cars_[Index(j)];
    if (j == index || other.asleep || other.edge != exit) continue;
    if (other.along < kCarLength * 1.5f + kStandingGap + kExitRoom) return false;
  }
  return true;
}

}  // namespace curbside
