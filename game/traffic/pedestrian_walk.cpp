#include "game/traffic/pedestrian_walk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

namespace curbside {

namespace {

// A way on within this of the pavement's own direction is straight on.
constexpr float kStraightCosine = 0.999f;
constexpr float kPavementHeight = 0.15f;  // the kerb the pavements stand on
constexpr float kAcross = 0.7f;  // sine of the angle beyond which the taxi crosses a pavement

glm::vec3 RightOf(glm::vec3 direction) {
  return {-direction.z, 0.0f, direction.x};
}

}  // namespace

PedestrianWalk::PedestrianWalk(const TrafficLanes& lanes, std::uint32_t seed)
    : lanes_(lanes), random_(seed), previous_(static_cast<std::size_t>(lanes.edgeCount())) {
  for (int e = 0; e < lanes.edgeCount(); ++e) {
    for (int next : lanes.Next(e)) previous_[Index(next)].push_back(e);
  }
}

// Street pieces and straight movements: a turn's pavement would cut the
// corner through the crossing.
bool PedestrianWalk::Walkable(int edge) const {
  return lanes_.Speed(edge) >= TrafficLanes::kStreetSpeed;
}

int PedestrianWalk::Add(int edge, float along) {
  walkers_.emplace_back();
  Place(size() - 1, edge, along);
  return size() - 1;
}

void PedestrianWalk::Place(int index, int edge, float along) {
  Walker& walker = walkers_[Index(index)];
  walker = Walker{};
  walker.edge = edge;
  walker.along = std::clamp(along, 0.0f, lanes_.Length(edge));
  walker.forward = random_() % 2 == 0;
  walker.pace = 1.1f + 0.1f * static_cast<float>(random_() % 6);
}

glm::vec3 PedestrianWalk::Position(int index) const {
  const Walker& walker = walkers_[Index(index)];
  const glm::vec3 right = RightOf(lanes_.Direction(walker.edge));
  const float height = lanes_.CrossingOf(walker.edge) >= 0 ? 0.0f : kPavementHeight;
  return lanes_.PointAt(walker.edge, walker.along) + right * (kKerbOffset + walker.aside) +
         glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 PedestrianWalk::Heading(int index) const {
  const Walker& walker = walkers_[Index(index)];
  const glm::vec3 direction = lanes_.Direction(walker.edge);
  return walker.forward ? direction : -direction;
}

void PedestrianWalk::Step(float deltaTime, const TaxiPose& taxi) {
  for (Walker& walker : walkers_) {
    if (!walker.asleep) StepWalker(walker, deltaTime, taxi);
  }
}

void PedestrianWalk::StepWalker(Walker& walker, float deltaTime, const TaxiPose& taxi) {
  const std::optional<float> aside = AsideFrom(walker, taxi);
  walker.waiting = aside.has_value();
  const float step = kAsideSpeed * deltaTime;
  const float sideways = std::clamp(aside.value_or(0.0f) - walker.aside, -step, step);
  walker.aside += sideways;
  walker.covered += std::abs(sideways);
  if (walker.waiting) return;
  Walk(walker, walker.pace * deltaTime);
  walker.covered += walker.pace * deltaTime;
}

// A walker near the line the taxi drives along, ahead of it, is in its
// way: it steps off that line to the side it stands on (the kerb side when
// right on it) until it is kStepAside clear. A taxi that comes across the
// pavement, at a crossing, it leaves behind by walking on.
std::optional<float> PedestrianWalk::AsideFrom(const Walker& walker, const TaxiPose& taxi) const {
  glm::vec3 forward{taxi.forward.x, 0.0f, taxi.forward.z};
  if (glm::length(forward) < 1e-4f) return std::nullopt;
  forward = glm::normalize(forward);
  const glm::vec3 right = RightOf(lanes_.Direction(walker.edge));
  // Across its way (on a crossing) a step aside clears nothing: it walks on.
  if (std::abs(glm::dot(forward, right)) > kAcross) return std::nullopt;
  glm::vec3 offset = lanes_.PointAt(walker.edge, walker.along) +
                     right * (kKerbOffset + walker.aside) - taxi.position;
  offset.y = 0.0f;
  const float along = glm::dot(offset, forward);
  const glm::vec3 across = offset - forward * along;
  const float clear = glm::length(across);
  if (along < -2.0f || along > kNotice || clear > kStepAside + 0.5f) return std::nullopt;
  const float side = glm::dot(across, right) >= 0.0f ? 1.0f : -1.0f;
  return walker.aside + side * std::max(0.0f, kStepAside + 0.3f - clear);
}

void PedestrianWalk::Walk(Walker& walker, float metres) {
  walker.along += walker.forward ? metres : -metres;
  for (int turn = 0; turn < 4; ++turn) {
    const float length = lanes_.Length(walker.edge);
    if (walker.along >= 0.0f && walker.along <= length) return;
    const bool pastEnd = walker.along > length;
    const float over = pastEnd ? walker.along - length : -walker.along;
    const int next = StraightOn(walker.edge, walker.forward);
    if (next < 0) {  // the pavement ends: back the other way
      walker.forward = !walker.forward;
      walker.along = pastEnd ? length - over : over;
      continue;
    }
    walker.edge = next;
    walker.along = walker.forward ? over : lanes_.Length(next) - over;
  }
  walker.along = std::clamp(walker.along, 0.0f, lanes_.Length(walker.edge));
}

int PedestrianWalk::StraightOn(int edge, bool forward) const {
  const std::vector<int>& ways = forward ? lanes_.Next(edge) : previous_[Index(edge)];
  const glm::vec3 direction = lanes_.Direction(edge);
  for (int way : ways) {
    if (Walkable(way) && glm::dot(lanes_.Direction(way), direction) > kStraightCosine) return way;
  }
  return -1;
}

}  // namespace curbside
