/*
 * Shows the length of the vehicle's velocity each frame, so vertical motion counts too. Without a
 * manager, vehicle, body or text the last reading stays.
 */
#include "game/presentation/speedometer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/level/game_manager.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Speedometer)

std::string Speedometer::Reading(float metresPerSecond) {
  // 10.3 m/s is 37.08 km/h and reads "37 km/h".
  return std::to_string(std::lround(std::abs(metresPerSecond) * 3.6f)) + " km/h";
}

void Speedometer::Update() {
  GameManager* manager = GameManager::instance.get();
  GameObject* vehicle = manager ? manager->Vehicle.get() : nullptr;
  auto* body = vehicle ? vehicle->GetComponent<Rigidbody>() : nullptr;
  auto* text = GetComponent<Text>();
  if (!body || !text) return;
  const std::string reading = Reading(glm::length(body->velocity()));
  if (text->text != reading) text->text = reading;
}

}  // namespace curbside
