/*
 * Checks the player's vehicle every physics step and reacts once each time it goes from inside the
 * areas to outside them.
 */
#include "game/level/world_bounds.h"

#include <algorithm>

#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/rescue_offer.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(WorldBounds, Field("areas", &WorldBounds::areas),
                            Field("floor", &WorldBounds::floor))

bool WorldBounds::Contains(const glm::vec3& position) const {
  if (position.y < floor) return false;
  return std::any_of(areas.begin(), areas.end(), [&position](const glm::vec4& area) {
    // The vec4's y is a minimum z and its z a maximum x. Borders count as inside.
    return position.x >= area.x && position.z >= area.y && position.x <= area.z &&
           position.z <= area.w;
  });
}

void WorldBounds::FixedUpdate() {
  GameManager* manager = GameManager::instance.get();
  GameObject* vehicle = manager ? manager->Vehicle.get() : nullptr;
  if (!vehicle) return;
  const bool inside = Contains(vehicle->transform->position());
  // While the vehicle stays outside, left_ remains true and ends the step here, so the offer is
  // not opened again on each step.
  if (inside || left_) {
    left_ = !inside;
    return;
  }
  left_ = true;
  Debug::Log("The taxi left the world");
  HoodScript* hood = HoodScript::instance.get();
  if (!hood) return;
  if (!OpenRescueOffer(*hood)) hood->Wait();
}

}  // namespace curbside
