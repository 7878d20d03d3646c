#include "game/presentation/mini_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "game/level/road_graph.h"
#include "game/presentation/smooth_follow_camera.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    MiniMap, Field("height", &MiniMap::height), Field("iconHeight", &MiniMap::iconHeight),
    Field("layer", &MiniMap::layer), Field("iconSize", &MiniMap::iconSize),
    Field("routeWidth", &MiniMap::routeWidth), Field("replanSeconds", &MiniMap::replanSeconds),
    Field("vehicleColor", &MiniMap::vehicleColor), Field("pickUpColor", &MiniMap::pickUpColor),
    Field("dropOffColor", &MiniMap::dropOffColor), Field("routeColor", &MiniMap::routeColor),
    Field("tempObj", &MiniMap::tempObj))

namespace {

// The icons are flat: a disc is a cylinder squashed to this share of its height.
constexpr float kFlat = 0.05f;

glm::quat Heading(const glm::vec3& forward) {
  return glm::angleAxis(glm::radians(HeadingDegrees(forward)), glm::vec3(0, 1, 0));
}

const std::vector<glm::vec3>& NoRoute() {
  static const std::vector<glm::vec3> none;
  return none;
}

}  // namespace

GameObject* MiniMap::MakeIcon(const std::string& name, const char* mesh, glm::vec4 color) {
  GameObject* icon = GameObject::Create(name);
  icon->layer = layer;
  auto* renderer = icon->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->color = color;
  renderer->castShadows = false;
  return icon;
}

void MiniMap::Start() {
  vehicleIcon_ = MakeIcon("MiniMap Vehicle", "cylinder", vehicleColor);
  vehicleIcon_->transform->SetLocalScale({iconSize * 0.75f, kFlat, iconSize * 0.75f});
  // A square turned on its corner ahead of the disc: the pin points the way the vehicle faces.
  vehicleNose_ = MakeIcon("MiniMap Nose", "box", vehicleColor);
  vehicleNose_->transform->SetLocalScale({iconSize * 0.45f, kFlat, iconSize * 0.45f});
  markerIcon_ = MakeIcon("MiniMap Marker", "cylinder", pickUpColor);
  markerIcon_->transform->SetLocalScale({iconSize, kFlat, iconSize});
  GameObject* route = GameObject::Create("MiniMap Route");
  route->layer = layer;
  routeLine_ = route->AddComponent<LineRenderer>();
  routeLine_->width = routeWidth;
  routeLine_->color = routeColor;
  routeLine_->castShadows = false;
  tempObj = GameObject::FindWithTag("Player");
}

const std::vector<glm::vec3>& MiniMap::route() const {
  return routeLine_ ? routeLine_->positions : NoRoute();
}

void MiniMap::OnEnable() {
  BeginMotion(*this);
}

void MiniMap::OnDisable() {
  EndMotion();
}

void MiniMap::LateUpdate() {
  if (!tempObj) tempObj = GameObject::FindWithTag("Player");
  if (!tempObj || !vehicleIcon_ || !vehicleNose_ || !markerIcon_ || !routeLine_) return;
  const Transform& vehicle = *tempObj->transform;
  FollowVehicle(vehicle);
  marker_ = FindActiveMarker();
  ShowMarker(marker_, vehicle);
}

void MiniMap::Pose(float seconds) {
  if (!tempObj || !routeLine_) return;
  PlanRoute(seconds);
}

void MiniMap::FollowVehicle(const Transform& vehicle) {
  const glm::vec3 at = vehicle.position();
  const glm::quat heading = Heading(vehicle.forward());
  transform->SetPosition(at + glm::vec3(0.0f, height, 0.0f));
  // Looking down with the top of the picture the way the vehicle faces.
  transform->SetRotation(heading * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  const glm::vec3 icons = at + glm::vec3(0.0f, iconHeight, 0.0f);
  vehicleIcon_->transform->SetPosition(icons);
  vehicleIcon_->transform->SetRotation(heading);
  vehicleNose_->transform->SetPosition(icons + heading * glm::vec3(0.0f, 0.0f, -iconSize * 0.4f));
  vehicleNose_->transform->SetRotation(heading *
                                       glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
}

// How far the picture reaches from the vehicle, across and ahead, in metres.
glm::vec2 MiniMap::HalfExtent() const {
  const Camera* camera = GetComponent<Camera>();
  if (!camera || !camera->orthographic) return glm::vec2(std::numeric_limits<float>::max());
  const RenderTexture* texture = camera->targetTexture.get();
  const float aspect = texture && texture->height > 0 ? static_cast<float>(texture->width) /
                                                            static_cast<float>(texture->height)
                                                      : 1.0f;
  return glm::vec2(camera->orthographicSize * aspect, camera->orthographicSize);
}

// A marker beyond the picture's edge is pinned to the edge, on the line
// from the vehicle towards it, so that the map always shows where it lies.
glm::vec3 MiniMap::PinnedInside(glm::vec3 point, const Transform& vehicle) const {
  const glm::quat heading = Heading(vehicle.forward());
  const glm::vec3 offset = glm::inverse(heading) * (point - vehicle.position());
  const glm::vec2 reach = glm::max(HalfExtent() - glm::vec2(iconSize * 0.5f), glm::vec2(1.0f));
  const float across = std::abs(offset.x) / reach.x;
  const float ahead = std::abs(offset.z) / reach.y;
  const float outside = std::max(across, ahead);
  if (outside <= 1.0f) return point;
  const glm::vec3 flat(offset.x / outside, 0.0f, offset.z / outside);
  return vehicle.position() + heading * flat;
}

void MiniMap::ShowMarker(const std::optional<ActiveMarker>& marker, const Transform& vehicle) {
  markerIcon_->SetActive(marker.has_value());
  if (!marker) return;
  // Just below the vehicle's icons, so that the vehicle stays on top when it stands on it.
  glm::vec3 at = PinnedInside(marker->position, vehicle);
  at.y = vehicle.position().y + iconHeight - 1.0f;
  markerIcon_->transform->SetPosition(at);
  markerIcon_->GetComponent<MeshRenderer>()->color = marker->dropOff ? dropOffColor : pickUpColor;
}

// The road graph's way to the marker, planned again every replanSeconds
// (the vehicle leaves its lane, turns off) and at once for a new marker.
void MiniMap::PlanRoute(float seconds) {
  std::vector<glm::vec3>& line = routeLine_->positions;
  if (!graph_) graph_ = FindObjectOfType<RoadGraph>();
  if (!marker_ || !graph_) {
    line.clear();
    routeMarker_ = nullptr;
    return;
  }
  if (marker_->object == routeMarker_ && seconds - plannedAt_ < replanSeconds) return;
  plannedAt_ = seconds;
  routeMarker_ = marker_->object;
  const Transform& vehicle = *tempObj->transform;
  const VehicleState state{vehicle.position(), vehicle.forward(), 0.0f};
  const Route planned = graph_->PlanRoute(state, marker_->position, marker_->forward);
  line.clear();
  if (planned.empty()) return;
  // Under the icons, over every roof.
  const float y = vehicle.position().y + iconHeight - 2.0f;
  line.push_back({vehicle.position().x, y, vehicle.position().z});
  for (const glm::vec3& point : planned.points) line.push_back({point.x, y, point.z});
}

}  // namespace curbside
