#include "tools/citygen/vehicles.h"

#include "tools/citygen/scene_json.h"
#include "tools/modelgen/vehicles.h"

namespace citygen {

namespace {

constexpr double kGravity = 9.81;
constexpr double kRestLength = 0.3;
constexpr double kStiffness = 30.0;  // per unit of chassis mass
constexpr double kClearance = 0.28;  // road to the underside of the body
// Passengers stand on the pavement; their figure's centre is this high.
constexpr double kPassengerCentre = 0.15 + 0.85;
constexpr double kDoorLength = 1.0;
constexpr double kDoorZ = 0.25;  // the kerb-side back door, just behind the middle

std::string Name(int index) {
  return "Taxi" + std::to_string(index);
}

Json Controller(const VehicleModel& model, const VehicleLayout& layout) {
  return {{"type", "VehicleController"},
          {"frontAxle", Round3(layout.axle)},
          {"rearAxle", Round3(layout.axle)},
          {"trackWidth", Round3(layout.track)},
          {"mountHeight", 0.0},
          {"wheelRadius", model.wheelRadius},
          {"suspensionRestLength", kRestLength},
          {"suspensionStiffness", kStiffness},
          {"engineForce", Round3(model.mass * 5.0)},
          {"brakeForce", Round3(model.mass * 7.5)},
          {"handbrakeForce", Round3(model.mass * 5.0)},
          {"maxSteerAngle", 35},
          {"maxSpeedKmh", model.topSpeedKmh}};
}

// The grip aid's side push is tireGrip x 2.8 N per m/s of sideways slide
// at the 0.02 s physics step: half the mass in tireGrip damps a slide with
// a time constant of about 0.7 s, a help to the tyres, not a rail.
Json TyreGrip(const VehicleModel& model) {
  return {{"type", "HandleTyreGrip"}, {"tireGrip", Round3(model.mass * 0.5)}};
}

Json CameraConfig(int index, const VehicleModel& model) {
  const std::string root = Name(index);
  return {{"type", "VehicleCameraConfig"},
          {"automatic", false},
          {"distance", Round3(4.0 + model.length * 0.6)},
          {"height", Round3(1.0 + model.height)},
          {"splinesHolder", Ref(root + "/Splines")},
          {"sideCamera", Ref(root + "/SideCamera")},
          {"gate", Ref(root + "/Gate")}};
}

const modelgen::VehicleShape& ShapeOf(int index) {
  return modelgen::VehicleShapes()[static_cast<std::size_t>(index)];
}

Json ModelRenderer(const modelgen::VehicleShape& shape, modelgen::VehiclePart part) {
  return {{"type", "MeshRenderer"},
          {"mesh", modelgen::PartName(shape, part)},
          {"color", Json::array({1, 1, 1, 1})}};
}

// The model's chassis floor in the template: the model is built to the
// template's wheels, so its wheels stand on the road where the
// controller's do.
double FloorHeight(const modelgen::VehicleShape& shape, const VehicleLayout& layout) {
  return shape.clearance - layout.restHeight;
}

// The body and four wheels from the generated models; each wheel follows
// its wheel in the controller (steering, rolling, springing), and the brake
// lights show while it brakes.
Json BodyObjects(int index, const VehicleLayout& layout) {
  const modelgen::VehicleShape& shape = ShapeOf(index);
  const modelgen::VehicleLayout parts = modelgen::LayOut(shape);
  const double floor = FloorHeight(shape, layout);
  Json body = {{"name", "Body"},
               {"position", Array(Round3({0, floor, 0}))},
               {"components", Json::array({ModelRenderer(shape, modelgen::VehiclePart::kBody)})}};
  Json brakeLights = {
      {"name", "BrakeLights"},
      {"position", Array(Round3({0, floor, 0}))},
      {"components", Json::array({ModelRenderer(shape, modelgen::VehiclePart::kBrakeLights),
                                  {{"type", "BrakeLights"}}})}};
  Json objects = Json::array({body, brakeLights});
  for (int wheel = 0; wheel < 4; ++wheel) {
    const glm::vec3 centre = parts.wheels[wheel];
    objects.push_back(
        {{"name", modelgen::kWheelNames[wheel]},
         {"position", Array(Round3({centre.x, floor + centre.y, centre.z}))},
         {"components", Json::array({ModelRenderer(shape, modelgen::VehiclePart::kWheel),
                                     {{"type", "WheelVisual"}, {"wheel", wheel}}})}});
  }
  return objects;
}

// From where passenger k stands on the kerb, round the open door, to a
// seat inside.
Json WalkingPaths(const VehicleModel& model, const VehicleLayout& layout) {
  const double y = Round3(kPassengerCentre - layout.restHeight);
  Json paths = Json::array();
  for (int k = 0; k < 3; ++k) {
    const double standing = -kPassengerSpacing * (k - 1);
    const Json points = Json::array(
        {Json::array({kKerbOffset, y, standing}),
         Json::array({Round3(model.width * 0.5 + 0.9), y, kDoorZ}),
         Json::array({Round3(model.width * 0.5 - 0.5), y, Round3(kDoorZ + 0.3 * (k - 1))})});
    paths.push_back({{"name", "Path" + std::to_string(k)},
                     {"components", Json::array({{{"type", "Spline"}, {"points", points}}})}});
  }
  return {{"name", "Splines"}, {"active", false}, {"children", paths}};
}

Json SideCamera(const VehicleLayout& layout) {
  return {{"name", "SideCamera"},
          {"active", false},
          {"position", Array(Round3({9.0, 1.7 - layout.restHeight, 0.5}))},
          {"rotation", Rotation(90)},
          {"components", Json::array({{{"type", "Camera"},
                                       {"depth", 1},
                                       {"fieldOfView", 50},
                                       {"cullingMask", kWithoutMiniMap}}})}};
}

// A spatial source that plays its clip when told to, not when enabled.
Json OneShotSource(const char* clip) {
  return {{"type", "AudioSource"}, {"clip", clip}, {"playOnAwake", false}, {"spatial", true}};
}

// The kerb-side back door of the model, hinged at its front edge; it
// swings out. Its source plays the door clip as it opens.
Json Gate(int index, const VehicleLayout& layout) {
  const modelgen::VehicleShape& shape = ShapeOf(index);
  const glm::vec3 hinge = modelgen::LayOut(shape).gateHinge;
  Json door = {{"name", "Door"},
               {"components", Json::array({ModelRenderer(shape, modelgen::VehiclePart::kDoor)})}};
  return {{"name", "Gate"},
          {"position", Array(Round3({hinge.x, FloorHeight(shape, layout) + hinge.y, hinge.z}))},
          {"components", Json::array({{{"type", "HorizontalRotation"},
                                       {"enabled", false},
                                       {"axis", "y"},
                                       {"value", modelgen::kGateOpenYawDegrees}},
                                      OneShotSource("door")})},
          {"children", Json::array({door})}};
}

Json BackDoor(const VehicleModel& model, const VehicleLayout& layout) {
  return Object(
      "Back Door", Round3({model.width * 0.5 - 0.3, kPassengerCentre - layout.restHeight, kDoorZ}),
      glm::dvec3(1.0), {BoxCollider({0.6, 1.2, kDoorLength}, {0, 0, 0}, true)}, "Back Door");
}

// The crunch of a hit, played by the body's ImpactSound.
Json ImpactSource() {
  return {{"name", "Impact"}, {"components", Json::array({OneShotSource("impact")})}};
}

Json VehicleDocument(int index) {
  const VehicleModel& model = Vehicles()[static_cast<std::size_t>(index)];
  const VehicleLayout layout = LayoutOf(model);
  // Inside the body's box, so that its downward ray leaves the vehicle.
  Json sensor = {{"name", "Sensor"},
                 {"position", Array(Round3({0, layout.boxCenter.y, 0}))},
                 {"components", Json::array({{{"type", "RayCastControllerScript"}}})}};
  Json children = Json::array({sensor, WalkingPaths(model, layout), SideCamera(layout),
                               Gate(index, layout), BackDoor(model, layout), ImpactSource()});
  for (Json& part : BodyObjects(index, layout)) children.push_back(part);
  Json root = {
      {"name", Name(index)},
      {"tag", "Player"},
      {"components",
       Json::array(
           {{{"type", "Rigidbody"}, {"mass", model.mass}, {"drag", 0.05}, {"angularDrag", 0.5}},
            BoxCollider(layout.boxSize, layout.boxCenter),
            Controller(model, layout),
            CameraConfig(index, model),
            {{"type", "AudioSource"}, {"clip", "engine_loop"}, {"loop", true}, {"spatial", true}},
            {{"type", "VehicleEngineSound"}},
            {{"type", "ImpactSound"}, {"source", Ref(Name(index) + "/Impact")}},
            TyreGrip(model)})},
      {"children", children}};
  return {{"object", root}};
}

}  // namespace

const std::array<VehicleModel, kVehicles>& Vehicles() {
  static const std::array<VehicleModel, kVehicles> vehicles = {{
      {"compact", 3.8, 1.7, 1.45, 1000, 110, 0.31},
      {"sedan", 4.6, 1.8, 1.45, 1300, 130, 0.33},
      {"estate", 4.8, 1.82, 1.5, 1450, 125, 0.33},
      {"minivan", 4.9, 1.95, 1.8, 1800, 115, 0.35},
      {"SUV", 4.7, 1.95, 1.75, 2000, 120, 0.38},
      {"small van", 4.4, 1.8, 1.95, 1700, 105, 0.34},
  }};
  return vehicles;
}

VehicleLayout LayoutOf(const VehicleModel& model) {
  VehicleLayout layout{};
  layout.restHeight = model.wheelRadius + kRestLength - kGravity / (4.0 * kStiffness);
  layout.boxSize = {model.width, model.height - kClearance, model.length};
  layout.boxCenter = {0.0, (kClearance + model.height) * 0.5 - layout.restHeight, 0.0};
  layout.axle = model.length * 0.31;
  layout.track = model.width - 0.25;
  return layout;
}

std::string VehicleTemplateJson(int index) {
  const VehicleModel& model = Vehicles()[static_cast<std::size_t>(index)];
  return "// The " + std::string(model.kind) +
         " taxi, made by tools/citygen; regenerate, do not edit. Origin at the\n"
         "// centre of mass, forward -z, the kerb side (door, walking paths, side camera) +x.\n" +
         FormatJson(VehicleDocument(index)) + "\n";
}

}  // namespace citygen
