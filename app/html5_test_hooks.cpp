// What the page's tests (tests/web) read of the running game and set in
// it, called from JavaScript: the taxi's motion, stored integers and the
// control style.
// Nothing in the game calls them.
#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/object.h"
#include "platform/engine/preferences.h"
#include "platform/vehicle.h"

namespace {

std::string& Reply() {
  static std::string reply;
  return reply;
}

}  // namespace

// {"speed": m/s forward, "heading": degrees about y, "x", "z"}; "null"
// outside a level.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_vehicle() {
  const auto* vehicle = curbside::FindObjectOfType<curbside::VehicleController>();
  if (vehicle == nullptr) return "null";
  const glm::vec3 position = vehicle->transform->position();
  const glm::vec3 forward = vehicle->transform->forward();
  const double heading = std::atan2(forward.x, -forward.z) * 180.0 / M_PI;
  Reply() = nlohmann::json{{"speed", vehicle->forwardSpeed()},
                           {"heading", heading},
                           {"x", position.x},
                           {"z", position.z}}
                .dump();
  return Reply().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int curbside_get_int(const char* key) {
  return curbside::PreferenceStore::GetInt(key);
}

extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_int(const char* key, int value) {
  curbside::PreferenceStore::SetInt(key, value);
}

// The control style (a VehicleInputMode), as the settings panel sets it.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_input_mode(int mode) {
  curbside::VehicleInput::mode = static_cast<curbside::VehicleInputMode>(mode);
}
