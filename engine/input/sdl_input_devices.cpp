/*
 * Opens game controllers and an accelerometer through SDL and turns their events into entries of
 * InputEvents. The constructor starts the two SDL subsystems and opens the sensor, while
 * controllers are opened later, as their added events reach Translate. Connect and Disconnect keep
 * the map of open controllers, keyed by instance id, and the destructor closes whatever is still
 * in it.
 */
#include "engine/input/sdl_input_devices.h"

#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// Translate passes SDL's axis and button numbers on unchanged, so the engine's enums must number
// them as SDL does. These checks stop the build if the sampled values drift apart.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));
static_assert(SDL_CONTROLLER_BUTTON_Y == static_cast<int>(GamepadButton::North));
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DpadRight));

constexpr float kAxisRange = 32767.0f;

float AxisValue(Sint16 raw) {
  const float value = static_cast<float>(raw) / kAxisRange;
  // A Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so it is
  // clamped, while 32767 gives exactly 1.
  return value < -1.0f ? -1.0f : value;
}

// Opens the first accelerometer in SDL's list. The result is null when there is none or when it
// cannot be opened, and both cases count as having no tilt sensor.
SDL_Sensor* OpenAccelerometer() {
  for (int index = 0; index < SDL_NumSensors(); ++index) {
    if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(index);
  }
  return nullptr;
}

}  // namespace

SdlInputDevices::SdlInputDevices() {
  // A subsystem that fails to start does not stop the game. The result is kept so that the
  // destructor quits only what was started here.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_)
    Debug::Log(std::string("Input: no game controllers: ") + SDL_GetError());
  sensorsStarted_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (sensorsStarted_) accelerometer_ = OpenAccelerometer();
}

SdlInputDevices::~SdlInputDevices() {
  // Devices are closed before their subsystems quit, because quitting one may free the devices
  // that belong to it.
  for (auto& [pad, controller] : controllers_) SDL_GameControllerClose(controller);
  if (accelerometer_ != nullptr) SDL_SensorClose(accelerometer_);
  if (sensorsStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only the first call writes to out; later calls leave its fields as they are.
void SdlInputDevices::Announce(InputEvents& out) {
  if (announced_) return;
  announced_ = true;
  out.tiltSensor = accelerometer_ != nullptr;
  out.touchScreen = SDL_GetNumTouchDevices() > 0;
}

bool SdlInputDevices::Translate(const SDL_Event& event, InputEvents& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Connect(event.cdevice.which, out);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Disconnect(event.cdevice.which, out);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      out.gamepads.push_back({GamepadEvent::Kind::Axis, event.caxis.which, event.caxis.axis,
                              AxisValue(event.caxis.value)});
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      out.gamepads.push_back({GamepadEvent::Kind::Button, event.cbutton.which, event.cbutton.button,
                              event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f});
      return true;
    case SDL_SENSORUPDATE:
      // Readings from any other sensor are ignored, though the event still counts as handled. When
      // several readings share one InputEvents, the last one stands.
      if (accelerometer_ != nullptr &&
          event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        const float* data = event.sensor.data;
        out.acceleration = glm::vec3(data[0], data[1], data[2]);
      }
      return true;
    default:
      return false;
  }
}

// The added event names a device index; every later event names the
// controller's instance id, which is what the pads go by.
void SdlInputDevices::Connect(int deviceIndex, InputEvents& out) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Debug::Log(std::string("Input: cannot open a game controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening a controller that is already open returns the same one with its reference count
  // raised, so the close here undoes only the extra open.
  if (controllers_.count(pad) > 0) {
    SDL_GameControllerClose(controller);  // already open: SDL reports plugged pads at start too
    return;
  }
  controllers_[pad] = controller;
  const char* name = SDL_GameControllerName(controller);
  Debug::Log(std::string("Input: game controller ") + (name != nullptr ? name : "connected"));
  out.gamepads.push_back({GamepadEvent::Kind::Connected, pad, 0, 0.0f});
}

void SdlInputDevices::Disconnect(SDL_JoystickID pad, InputEvents& out) {
  auto found = controllers_.find(pad);
  if (found != controllers_.end()) {
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
  }
  // Sent even when the pad was not in the map, so whoever reads the events must accept a
  // disconnect for a pad it does not know.
  out.gamepads.push_back({GamepadEvent::Kind::Disconnected, pad, 0, 0.0f});
}

}  // namespace curbside::detail
