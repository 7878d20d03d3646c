#include "game/traffic/traffic_director.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/level/game_manager.h"
#include "game/level/road_graph.h"
#include "game/traffic/traffic_car_body.h"
#include "game/traffic/traffic_car_build.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(TrafficDirector, Field("awakeRadius", &TrafficDirector::awakeRadius),
                            Field("hiddenDistance", &TrafficDirector::hiddenDistance))

Ref<TrafficDirector> TrafficDirector::instance;

namespace {

// Half the taxi's length and the car's, and a little room between.
constexpr float kTaxiHalfLength = 2.4f;
constexpr float kTaxiRadius = 2.6f;  // the taxi as an obstacle to the cars
// A car waiting behind the taxi keeps this far back as well, so that it
// stands behind the chase camera (7.5 m back), not in its view.
constexpr float kCameraRoom = 7.0f;
// Walkers are small: they are kept nearer the taxi than the cars, where
// they can be seen, and may appear nearer.
constexpr float kWalkersAwake = 80.0f;
constexpr float kWalkersHidden = 35.0f;
constexpr float kTaxiBraking = 3.0f;       // m/s^2 the autopilot plans a stop with
constexpr float kMarkerClearance = 15.0f;  // metres from a marker that no car appears
constexpr int kWakeTries = 24;
// Nearer the taxi than this a car is a body in the physics world: the
// taxi covers less than a metre a step, a car less than half.
constexpr float kSolidRadius = 30.0f;
// Behind the taxi, out of the chase camera's view, a car may appear nearer.
constexpr float kBehindDistance = 30.0f;
constexpr float kBehindCosine = 0.5f;
// The taxi keeps a car's length behind a car it follows.
constexpr float kFollowGap = 3.0f;
constexpr float kCorridor = 2.2f;  // metres each side of the taxi's heading
constexpr float kTaxiHalfWidth = 1.2f;
constexpr float kWalkerReach = 20.0f;  // metres ahead the taxi's driver watches walkers

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

GameObject* TaxiObject() {
  GameManager* manager = GameManager::instance.get();
  return manager ? manager->Vehicle.get() : nullptr;
}

}  // namespace

void TrafficDirector::Awake() {
  instance = this;
}

// Once the lanes and the taxi are there: the flow and the cars, the cars
// woken around the taxi.
bool TrafficDirector::Begin(GameObject* taxi) {
  begun_ = true;
  const TrafficDensity density = StoredDensity();
  RoadGraph* graph = FindObjectOfType<RoadGraph>();
  if (density.cars == 0 || !graph || graph->network().edges().empty()) return false;
  const std::uint32_t seed = Random::seed() * 2654435761u + 0x5eed;
  placing_.seed(seed);
  lanes_ = std::make_unique<TrafficLanes>(graph->network());
  flow_ = std::make_unique<TrafficFlow>(*lanes_, seed ^ 0x9e3779b9u);
  CollectMarkers();
  const glm::vec3 at = taxi->transform->position();
  const glm::vec3 forward = Flat(taxi->transform->forward());
  crowd_ = std::make_unique<PedestrianCrowd>(*lanes_, seed ^ 0x7f4a7c15u,
                                             CrowdPlaces{kWalkersAwake, kWalkersHidden, markers_});
  crowd_->Populate(transform, density.people, {at, forward});
  for (int i = 0; i < density.cars; ++i) {
    GameObject* car = BuildTrafficCar(transform, static_cast<int>(placing_() % kTrafficCarKinds),
                                      static_cast<int>(placing_() % 6));
    cars_.push_back(car);
    flow_->Add(0, 0.0f);
    flow_->Sleep(i);
    car->SetActive(false);
    Wake(i, at, forward);
  }
  Debug::Log("Traffic: " + std::to_string(density.cars) + " cars and " +
             std::to_string(density.people) + " people on " + std::to_string(lanes_->edgeCount()) +
             " lanes, " + std::to_string(lanes_->crossings().size()) + " crossings");
  return true;
}

void TrafficDirector::CollectMarkers() {
  GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  for (const Ref<GameObject>& point : manager->parkingPoints) {
    if (!point) continue;
    for (BoxCollider* box : point->GetComponentsInChildren<BoxCollider>(true)) {
      const std::string& tag = box->gameObject->tag;
      if (tag == "StartPoint" || tag == "EndPoint") markers_.push_back(box->transform->position());
    }
  }
}

void TrafficDirector::FixedUpdate() {
  GameObject* taxi = TaxiObject();
  if (!taxi) return;
  if (!begun_) Begin(taxi);
  if (!flow_) return;
  const glm::vec3 at = taxi->transform->position();
  const int inside = lanes_->CrossingAt(at);
  if (inside >= 0) flow_->Ask(inside, TrafficFlow::kTaxi);
  obstacles_.clear();
  crowd_->AddObstacles(obstacles_);
  // The cars also stop for the taxi; the walkers alone stay listed after.
  const std::size_t walkers = obstacles_.size();
  const glm::vec3 forward = Flat(taxi->transform->forward());
  obstacles_.push_back({at, kTaxiRadius});
  obstacles_.push_back({at - forward * kCameraRoom, kTaxiRadius});
  const float deltaTime = Time::deltaTime();
  flow_->Step(deltaTime, obstacles_);
  obstacles_.resize(walkers);
  crowd_->Step(deltaTime, {at, forward});
  for (int i = 0; i < flow_->size(); ++i) {
    if (flow_->car(i).asleep) continue;
    auto* body = cars_[static_cast<std::size_t>(i)]->GetComponent<TrafficCarBody>();
    const glm::vec3 lane = flow_->Position(i);
    body->SetSolid(body->offLane() || glm::distance(Flat(lane), Flat(at)) < kSolidRadius);
    flow_->Halt(i, body->Follow(lane, flow_->Forward(i), deltaTime));
  }
  KeepAround(at, forward);
}

// Puts to sleep the cars left far behind and wakes one sleeping car a
// step, so that waking costs little at any moment.
void TrafficDirector::KeepAround(glm::vec3 taxi, glm::vec3 taxiForward) {
  bool woken = false;
  for (int i = 0; i < flow_->size(); ++i) {
    GameObject* car = cars_[static_cast<std::size_t>(i)].get();
    if (!flow_->car(i).asleep) {
      if (glm::distance(Flat(flow_->Position(i)), Flat(taxi)) <= awakeRadius) continue;
      if (car->GetComponent<TrafficCarBody>()->offLane()) continue;
      flow_->Sleep(i);
      car->SetActive(false);
    }
    if (!woken) woken = Wake(i, taxi, taxiForward);
  }
}

bool TrafficDirector::Wake(int index, glm::vec3 taxi, glm::vec3 taxiForward) {
  for (int attempt = 0; attempt < kWakeTries; ++attempt) {
    const int edge = static_cast<int>(placing_() % static_cast<std::uint32_t>(lanes_->edgeCount()));
    const float along = lanes_->Length(edge) * static_cast<float>(placing_() % 1000) / 1000.0f;
    if (!FreeSpot(edge, along, taxi, taxiForward)) continue;
    flow_->Place(index, edge, along);
    GameObject* car = cars_[static_cast<std::size_t>(index)].get();
    car->GetComponent<TrafficCarBody>()->Reset();
    const glm::vec3 forward = lanes_->Direction(edge);
    car->transform->SetPositionAndRotation(
        lanes_->PointAt(edge, along),
        glm::quatLookAt(glm::normalize(Flat(forward)), glm::vec3(0.0f, 1.0f, 0.0f)));
    car->SetActive(true);
    return true;
  }
  return false;
}

// Out of sight of the taxi, on an open street, off the markers and clear
// of every awake car.
bool TrafficDirector::FreeSpot(int edge, float along, glm::vec3 taxi, glm::vec3 taxiForward) const {
  if (lanes_->CrossingOf(edge) >= 0) return false;
  const glm::vec3 point = lanes_->PointAt(edge, along);
  const glm::vec3 offset = Flat(point - taxi);
  const float distance = glm::length(offset);
  const bool behind = glm::dot(offset, taxiForward) < -kBehindCosine * distance;
  if (distance > awakeRadius * 0.9f) return false;
  if (distance < hiddenDistance && !(behind && distance > kBehindDistance)) return false;
  for (const glm::vec3& marker : markers_) {
    if (glm::distance(Flat(point), Flat(marker)) < kMarkerClearance) return false;
  }
  for (int i = 0; i < flow_->size(); ++i) {
    if (flow_->car(i).asleep) continue;
    if (glm::distance(flow_->Position(i), point) < TrafficFlow::kCarLength * 3.0f) return false;
  }
  return true;
}

float TrafficDirector::TaxiSpeedCap(const VehicleState& taxi) {
  if (!flow_) return std::numeric_limits<float>::infinity();
  float gap = std::min(GapToCarAhead(taxi), GapToWalkerAhead(taxi));
  int crossing = -1;
  const float toCrossing = DistanceToCrossing(taxi, crossing);
  // Behind a car that has not crossed yet the taxi does not ask: the car
  // goes first.
  const bool first = gap >= toCrossing - kTaxiHalfLength;
  if (crossing >= 0 && first && !flow_->Ask(crossing, TrafficFlow::kTaxi)) {
    gap = std::min(gap, toCrossing - kTaxiHalfLength - 0.5f);
  }
  if (gap > 1e8f) return std::numeric_limits<float>::infinity();
  return std::sqrt(2.0f * kTaxiBraking * std::max(gap, 0.0f));
}

// Bumper to bumper to the nearest car in the taxi's way: one going its
// way in its corridor, or any car right in front of it.
float TrafficDirector::GapToCarAhead(const VehicleState& taxi) const {
  const glm::vec3 forward = glm::normalize(Flat(taxi.forward));
  float gap = 1e9f;
  for (int i = 0; i < flow_->size(); ++i) {
    if (flow_->car(i).asleep) continue;
    const glm::vec3 offset = Flat(flow_->Position(i) - taxi.position);
    const float along = glm::dot(offset, forward);
    const float across = glm::length(offset - forward * along);
    const float bumpers = along - kTaxiHalfLength - TrafficFlow::kCarLength * 0.5f;
    const bool sameWay = glm::dot(flow_->Forward(i), forward) > 0.3f;
    if (along <= 0.0f || across > kCorridor || (!sameWay && bumpers > kFollowGap)) continue;
    gap = std::min(gap, bumpers - kFollowGap);
  }
  return gap;
}

// Bumper to the nearest walker in the taxi's corridor ahead, less a
// metre: walkers step aside from it, so it slows and lets them.
float TrafficDirector::GapToWalkerAhead(const VehicleState& taxi) const {
  const glm::vec3 forward = glm::normalize(Flat(taxi.forward));
  float gap = 1e9f;
  for (const TrafficObstacle& walker : obstacles_) {
    const glm::vec3 offset = Flat(walker.position - taxi.position);
    const float along = glm::dot(offset, forward);
    const float across = glm::length(offset - forward * along);
    if (along <= 0.0f || along > kWalkerReach || across > kTaxiHalfWidth + walker.radius) continue;
    gap = std::min(gap, along - kTaxiHalfLength - walker.radius - 1.0f);
  }
  return gap;
}

// The crossing the taxi heads into within its approach, and how far its
// square lies ahead; -1 and infinity when none, or when the taxi is in one.
float TrafficDirector::DistanceToCrossing(const VehicleState& taxi, int& crossing) const {
  crossing = -1;
  if (lanes_->CrossingAt(taxi.position) >= 0) return 1e9f;
  const glm::vec3 forward = glm::normalize(Flat(taxi.forward));
  for (float ahead = 1.0f; ahead <= kTaxiApproach; ahead += 1.0f) {
    crossing = lanes_->CrossingAt(taxi.position + forward * ahead);
    if (crossing >= 0) return ahead;
  }
  return 1e9f;
}

}  // namespace curbside
