/*
 * Keeps a fixed set of pedestrian figures in step with the walkers that PedestrianWalk moves as
 * numbers. One index names the same person in the walk, figures_, strides_ and solid_, so the four
 * must grow together, as Populate makes them. Step moves the walk first, then shows each walker
 * still near the taxi, puts the others to sleep and tries to wake sleepers elsewhere through Wake.
 */
#include "game/traffic/pedestrian_crowd.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/traffic/pedestrian_build.h"
#include "game/traffic/pedestrian_stride.h"

namespace curbside {

namespace {

constexpr float kSolidRadius = 30.0f;  // metres: nearer the taxi a walker is a body
constexpr float kMarkerClearance = 15.0f;
constexpr float kBehindDistance = 30.0f;
constexpr float kBehindCosine = 0.5f;
constexpr int kWakeTries = 24;

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

// The lanes are held by reference and must outlive the crowd, and Wake needs them to have at least
// one edge. Placing draws from its own generator, so its retries do not shift the walk's random
// sequence.
PedestrianCrowd::PedestrianCrowd(const TrafficLanes& lanes, std::uint32_t seed, CrowdPlaces places)
    : lanes_(lanes), walk_(lanes, seed), placing_(seed ^ 0x5bd1e995u), places_(std::move(places)) {}

void PedestrianCrowd::Populate(Transform* parent, int count, const TaxiPose& taxi) {
  for (int i = 0; i < count; ++i) {
    GameObject* figure = BuildPedestrian(parent, static_cast<int>(placing_() % kPedestrianBuilds),
                                         static_cast<int>(placing_() % 6));
    figures_.push_back(figure);
    strides_.push_back(figure->GetComponentInChildren<PedestrianStride>());
    solid_.push_back(true);
    // Edge 0 is only a placeholder: the walker sleeps at once, and Wake gives it a real spot or
    // leaves it asleep for a later Step.
    walk_.Add(0, 0.0f);
    walk_.Sleep(i);
    figure->SetActive(false);
    Wake(i, taxi);
  }
}

// A spot on a pavement out of the taxi's sight (as for the cars) and clear
// of the markers and their passengers.
bool PedestrianCrowd::Wake(int index, const TaxiPose& taxi) {
  for (int attempt = 0; attempt < kWakeTries; ++attempt) {
    const int edge = static_cast<int>(placing_() % static_cast<std::uint32_t>(lanes_.edgeCount()));
    // Turns have no pavement to use, and nobody should appear in the middle of a crossing.
    if (!walk_.Walkable(edge) || lanes_.CrossingOf(edge) >= 0) continue;
    const float along = lanes_.Length(edge) * static_cast<float>(placing_() % 1000) / 1000.0f;
    walk_.Place(index, edge, along);
    const glm::vec3 point = walk_.Position(index);
    const glm::vec3 offset = Flat(point - taxi.position);
    const float distance = glm::length(offset);
    // Scaling by the distance saves a division that would fail at 0. With a level unit forward,
    // this holds more than 120 degrees away from straight ahead.
    const bool behind = glm::dot(offset, Flat(taxi.forward)) < -kBehindCosine * distance;
    // The 0.9 keeps a new walker from falling asleep again at once: with a radius of 80 it wakes
    // within 72 metres. With a hidden distance of 35, a spot 32 metres off fits only behind the
    // taxi.
    bool fits = distance <= places_.awakeRadius * 0.9f &&
                (distance >= places_.hiddenDistance || (behind && distance > kBehindDistance));
    for (const glm::vec3& marker : places_.markers) {
      fits = fits && glm::distance(Flat(point), Flat(marker)) >= kMarkerClearance;
    }
    if (!fits) continue;
    GameObject* figure = figures_[static_cast<std::size_t>(index)].get();
    figure->transform->SetPosition(point);
    figure->SetActive(true);
    return true;
  }
  // Place woke the walker to test each spot, so after the last failed try it must be put back to
  // sleep.
  walk_.Sleep(index);
  return false;
}

void PedestrianCrowd::Step(float deltaTime, const TaxiPose& taxi) {
  walk_.Step(deltaTime, taxi);
  bool woken = false;
  for (int i = 0; i < walk_.size(); ++i) {
    GameObject* figure = figures_[static_cast<std::size_t>(i)].get();
    if (!walk_.walker(i).asleep) {
      if (glm::distance(Flat(walk_.Position(i)), Flat(taxi.position)) <= places_.awakeRadius) {
        Show(i, taxi.position);
        continue;
      }
      walk_.Sleep(i);
      figure->SetActive(false);
    }
    // At most one walker wakes in a step; once one has, the remaining sleepers wait for a later
    // step without searching.
    if (!woken) woken = Wake(i, taxi);
  }
}

// Near the taxi a body swept along its walk; farther off only placed.
void PedestrianCrowd::Show(int index, glm::vec3 taxi) {
  GameObject* figure = figures_[static_cast<std::size_t>(index)].get();
  const glm::vec3 at = walk_.Position(index);
  const glm::quat facing =
      glm::quatLookAt(glm::normalize(Flat(walk_.Heading(index))), glm::vec3(0.0f, 1.0f, 0.0f));
  strides_[static_cast<std::size_t>(index)]->covered = walk_.walker(index).covered;
  const bool solid = glm::distance(Flat(at), Flat(taxi)) < kSolidRadius;
  auto* body = figure->GetComponent<Rigidbody>();
  // The body and collider are switched only when the walker crosses the solid radius, and before
  // the move below, which goes through the body only if it is solid.
  if (solid != solid_[static_cast<std::size_t>(index)]) {
    solid_[static_cast<std::size_t>(index)] = solid;
    body->SetEnabled(solid);
    figure->GetComponent<BoxCollider>()->SetEnabled(solid);
  }
  if (solid) {
    body->MovePosition(at);
    body->MoveRotation(facing);
  } else {
    figure->transform->SetPositionAndRotation(at, facing);
  }
}

void PedestrianCrowd::AddObstacles(std::vector<TrafficObstacle>& out) const {
  for (int i = 0; i < walk_.size(); ++i) {
    // A sleeping walker keeps its last position in the walk, so it must be left out or cars would
    // meet an obstacle nobody sees.
    if (!walk_.walker(i).asleep) out.push_back({walk_.Position(i), PedestrianWalk::kRadius});
  }
}

}  // namespace curbside
