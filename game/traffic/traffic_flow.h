// Cars on the lanes, as numbers: where each is along its lane, how fast it
// goes and where it turns next. Each step a car speeds up towards the
// street's speed, slows for a turn, for the car ahead and for anything in
// its way (the taxi, a pedestrian), and stops at a crossing it may not
// enter yet.
//
// The crossing rule, the same for every vehicle, the taxi's autopilot
// included: a crossing takes one vehicle at a time, and the one that asked
// first goes first (the lower number between equals). A vehicle asks from
// kApproach metres before the crossing and asks again every step until it
// has left it; a car asks only once the lane beyond has room for it, so
// that it never stops inside. A vehicle that stops asking loses its place.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "game/traffic/traffic_lanes.h"

namespace curbside {

// Something a car must not drive into: a circle on the ground.
struct TrafficObstacle {
  glm::vec3 position{0.0f};
  float radius = 1.0f;
};

class TrafficFlow {
 public:
  static constexpr int kTaxi = -1;              // the taxi's number at a crossing
  static constexpr float kCarLength = 4.6f;     // metres
  static constexpr float kCarWidth = 1.9f;      // metres
  static constexpr float kStandingGap = 2.0f;   // bumper to bumper behind a stopped car
  static constexpr float kAcceleration = 2.5f;  // m/s^2
  static constexpr float kBraking = 4.0f;       // m/s^2 planned for a stop
  static constexpr float kApproach = 15.0f;     // metres before a crossing that a car asks
  static constexpr float kLookahead = 45.0f;    // metres of lane a car looks down

  struct Car {
    int edge = 0;
    float along = 0.0f;  // metres from the edge's start
    float speed = 0.0f;  // m/s along the lane
    bool asleep = false;
    bool halted = false;     // held where it stands (bumped off its lane)
    std::vector<int> route;  // the edges after `edge`, chosen ahead
    int leaving = -1;        // the crossing its tail is still in
  };

  // The lanes must outlive the flow.
  TrafficFlow(const TrafficLanes& lanes, std::uint32_t seed);

  // A car awake on `edge`, `along` metres from its start, standing still.
  int Add(int edge, float along);
  void Place(int car, int edge, float along);
  void Sleep(int car);
  void Halt(int car, bool halted);

  void Step(float deltaTime, std::span<const TrafficObstacle> obstacles);

  int size() const { return static_cast<int>(cars_.size()); }
  const Car& car(int index) const { return cars_[Index(index)]; }
  glm::vec3 Position(int car) const;
  glm::vec3 Forward(int car) const;

  // The crossing rule, for anyone: registers the asker (or renews its
  // place); true while it may be in the crossing. `ready` false keeps the
  // place in the queue without taking the crossing.
  bool Ask(int crossing, int who, bool ready = true);
  static constexpr int kNobody = -2;  // holds no crossing

 private:
  struct Request {
    int who = 0;
    long askedFirst = 0;
    long askedLast = 0;
    bool ready = false;
  };
  struct Crossing {
    int holder = kNobody;
    long heldLast = 0;
    std::vector<Request> queue;
  };
  // What lies down a car's lane: the nearest thing to stop behind.
  struct Ahead {
    float gap = 1e9f;         // metres from the car's front to where it must stop
    float limitSpeed = 1e9f;  // m/s it may go to slow in time for the turns ahead
  };

  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  void Forget();
  void PlanAhead(Car& car);
  void StepCar(int index, float deltaTime, std::span<const TrafficObstacle> obstacles);
  Ahead LookAhead(int index, std::span<const TrafficObstacle> obstacles);
  float GapToCars(int index, const Car& car) const;
  float GapToObstacles(const Car& car, std::span<const TrafficObstacle> obstacles) const;
  bool ExitClear(int index, const Car& car, std::size_t exitAt) const;
  void Advance(Car& car, float metres);

  const TrafficLanes& lanes_;
  std::mt19937 random_;
  std::vector<Car> cars_;
  std::vector<Crossing> crossings_;
  long tick_ = 1;
};

}  // namespace curbside
