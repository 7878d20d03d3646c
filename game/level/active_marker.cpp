/*
 * Follows the chain from the game manager to the active parking point and its marker, child 0 for
 * the pick-up or child 1 once picDone is set, and returns nothing where a link is absent or
 * inactive.
 */
#include "game/level/active_marker.h"

#include "game/level/game_manager.h"
#include "game/level/hood_script.h"

namespace curbside {

std::optional<ActiveMarker> FindActiveMarker() {
  const HoodScript* hood = HoodScript::instance.get();
  const GameManager* manager = GameManager::instance.get();
  if (!hood || !manager) return std::nullopt;
  GameObject* point = manager->activeParkingPoint();
  if (!point || !point->activeInHierarchy()) return std::nullopt;
  const int child = hood->picDone ? 1 : 0;
  if (point->transform->childCount() <= child) return std::nullopt;
  GameObject* marker = point->transform->GetChild(child)->gameObject;
  // The point can be active while this marker is hidden, so the marker needs its own check.
  if (!marker->activeInHierarchy()) return std::nullopt;
  // The marker's collider object faces the way the vehicle has to stand.
  const Transform* face =
      marker->transform->childCount() > 0 ? marker->transform->GetChild(0) : marker->transform;
  return ActiveMarker{marker, face->position(), face->forward(), hood->picDone};
}

}  // namespace curbside
