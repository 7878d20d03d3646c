// The mini-map: the camera on this object hangs high over the player's
// vehicle, looks straight down and turns with the vehicle, so that ahead is
// always up; it draws into the HUD's map. On a layer of its own, which the
// other cameras leave out, it lays a pin over the vehicle, a disc over the
// marker to drive to (on the picture's edge while the marker lies beyond
// it) and a line along the road graph's route there. Only the picture
// shows the route, so it is planned for drawn frames alone: a headless
// game plans none.
#pragma once

#include "game/level/active_marker.h"
#include "platform/engine.h"
#include "platform/engine/decoration.h"

namespace curbside {

class RoadGraph;

class MiniMap : public Component, public DecorationMotion {
  CURBSIDE_COMPONENT(MiniMap)

 public:
  float height = 150.0f;     // metres over the vehicle
  float iconHeight = 80.0f;  // metres over the vehicle, above every roof
  int layer = 8;             // the map's own layer
  float iconSize = 9.0f;     // metres across the vehicle's and the marker's icons
  float routeWidth = 3.5f;   // metres
  float replanSeconds = 0.5f;
  glm::vec4 vehicleColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pickUpColor{1.0f, 0.82f, 0.1f, 1.0f};
  glm::vec4 dropOffColor{0.2f, 0.85f, 0.3f, 1.0f};
  glm::vec4 routeColor{0.2f, 0.6f, 1.0f, 1.0f};
  Ref<GameObject> tempObj;  // the object tagged "Player"

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Pose(float seconds) override;

  // The route drawn now, from the vehicle to the marker; empty when none.
  const std::vector<glm::vec3>& route() const;

 private:
  GameObject* MakeIcon(const std::string& name, const char* mesh, glm::vec4 color);
  void FollowVehicle(const Transform& vehicle);
  glm::vec2 HalfExtent() const;
  glm::vec3 PinnedInside(glm::vec3 point, const Transform& vehicle) const;
  void ShowMarker(const std::optional<ActiveMarker>& marker, const Transform& vehicle);
  void PlanRoute(float seconds);

  Ref<GameObject> vehicleIcon_;
  Ref<GameObject> vehicleNose_;
  Ref<GameObject> markerIcon_;
  Ref<LineRenderer> routeLine_;
  Ref<RoadGraph> graph_;
  std::optional<ActiveMarker> marker_;  // as this frame found it
  Ref<GameObject> routeMarker_;         // the marker the route leads to
  float plannedAt_ = 0.0f;              // motion seconds of the last plan
};

}  // namespace curbside
