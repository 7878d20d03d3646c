#include "tools/modelgen/vehicles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/modelgen/json_text.h"
#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kWheelProud = 0.12f;  // wheels stand out of the body side, seen from behind
constexpr float kDoorThickness = 0.03f;
constexpr float kDoorBottom = 0.1f;
constexpr float kMaxDoorLength = 0.85f;
constexpr float kMinDoorLength = 0.6f;
constexpr float kFrontDoorRoom = 0.75f;  // windscreen foot to the door's hinge
constexpr float kBumperDepth = 0.04f;    // how far the bumpers reach past the hull
constexpr float kSignHeight = 0.2f;
constexpr float kRoofThickness = 0.05f;
constexpr float kChecker = 0.1f;  // side of one square of the checker band
constexpr float kDecal = 0.003f;  // a decal's lift off the surface under it

struct Palette {
  int paint, trim, glass, checker, tyre, hub, sign, headlight, taillight, brakelight;
};

Palette AddPalette(Model& model) {
  return Palette{
      .paint = model.AddMaterial({"Paint", {0.98f, 0.76f, 0.07f, 1.0f}, 0.1f, 0.45f, {}}),
      .trim = model.AddMaterial({"Trim", {0.12f, 0.12f, 0.13f, 1.0f}, 0.0f, 0.7f, {}}),
      .glass = model.AddMaterial({"Glass", {0.16f, 0.22f, 0.29f, 1.0f}, 0.3f, 0.15f, {}}),
      .checker = model.AddMaterial({"Checker", {0.04f, 0.04f, 0.04f, 1.0f}, 0.0f, 0.6f, {}}),
      .tyre = model.AddMaterial({"Tyre", {0.06f, 0.06f, 0.06f, 1.0f}, 0.0f, 0.9f, {}}),
      .hub = model.AddMaterial({"Hub", {0.72f, 0.73f, 0.75f, 1.0f}, 0.7f, 0.3f, {}}),
      .sign =
          model.AddMaterial({"Sign", {1.0f, 0.95f, 0.65f, 1.0f}, 0.0f, 0.5f, {0.8f, 0.7f, 0.35f}}),
      .headlight = model.AddMaterial(
          {"Headlight", {1.0f, 1.0f, 0.92f, 1.0f}, 0.0f, 0.2f, {0.9f, 0.9f, 0.8f}}),
      .taillight = model.AddMaterial(
          {"Taillight", {0.62f, 0.05f, 0.04f, 1.0f}, 0.0f, 0.3f, {0.5f, 0.0f, 0.0f}}),
      .brakelight = model.AddMaterial(
          {"Brakelight", {1.0f, 0.16f, 0.1f, 1.0f}, 0.0f, 0.3f, {1.0f, 0.2f, 0.15f}}),
  };
}

// Lengthwise stations of the body, front (-z) to rear.
struct Stations {
  float nose, tail;             // hull ends (the bumpers reach past them)
  float cabinFront, cabinRear;  // feet of the windscreen and the rear window
  float roofFront, roofRear;
  float frontAxle, rearAxle;
};

Stations StationsOf(const VehicleShape& s) {
  const float front = -0.5f * s.length;
  const float cabinFront = front + s.hoodLength;
  const float cabinRear = -front - s.deckLength;
  const float frontAxle = front + s.frontOverhang;
  return Stations{
      .nose = front + kBumperDepth,
      .tail = -front - kBumperDepth,
      .cabinFront = cabinFront,
      .cabinRear = cabinRear,
      .roofFront = cabinFront + s.windscreenRun,
      .roofRear = cabinRear - s.rearWindowRun,
      .frontAxle = frontAxle,
      .rearAxle = frontAxle + s.wheelbase,
  };
}

float WindowTop(const VehicleShape& s) {
  return s.beltHeight + 0.8f * (s.roofHeight - s.beltHeight);
}

void AddHull(MeshBuilder& body, const VehicleShape& s, const Stations& at, const Palette& p) {
  const float belt = s.beltHeight;
  const float x = -0.5f * s.width;
  const std::array<glm::vec3, 6> side = {{
      {x, 0.0f, at.nose},
      {x, 0.7f * belt, at.nose},
      {x, belt, at.nose + 0.2f},
      {x, belt, at.tail - 0.12f},
      {x, 0.75f * belt, at.tail},
      {x, 0.0f, at.tail},
  }};
  body.Prism(side, {s.width, 0.0f, 0.0f}, p.paint);

  const float cabinX = 0.5f * s.width - 0.06f;
  const std::array<glm::vec3, 4> cabin = {{
      {-cabinX, belt, at.cabinFront},
      {-cabinX, s.roofHeight, at.roofFront},
      {-cabinX, s.roofHeight, at.roofRear},
      {-cabinX, belt, at.cabinRear},
  }};
  body.Prism(cabin, {2.0f * cabinX, 0.0f, 0.0f}, p.glass);
  body.Box({-cabinX - 0.02f, s.roofHeight, at.roofFront + 0.03f},
           {cabinX + 0.02f, s.roofHeight + kRoofThickness, at.roofRear - 0.03f}, p.paint);
}

// A lamp lying on the nose or the tail at `z`, facing `facing` along z.
void AddLamp(MeshBuilder& body, float x0, float x1, float y0, float y1, float z, float facing,
             int material) {
  const std::array<glm::vec3, 4> lamp = {{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}};
  body.Face(lamp, {0.0f, 0.0f, facing}, material);
}

// Tall tail lamps, read from the chase camera well behind; lying at `z`.
void AddTailLamps(MeshBuilder& mesh, const VehicleShape& s, float z, int material) {
  const float tailTop = std::min(0.55f, 0.75f * s.beltHeight - 0.03f);
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * (0.5f * s.width - 0.42f);
    const float outer = side * (0.5f * s.width - 0.06f);
    AddLamp(mesh, inner, outer, 0.3f, tailTop, z, 1.0f, material);
  }
}

void AddLightsAndBumpers(MeshBuilder& body, const VehicleShape& s, const Stations& at,
                         const Palette& p) {
  const float bumperX = 0.5f * s.width - 0.02f;
  const float front = -0.5f * s.length;
  body.Box({-bumperX, 0.05f, front}, {bumperX, 0.28f, at.nose + 0.1f}, p.trim);
  body.Box({-bumperX, 0.05f, at.tail - 0.1f}, {bumperX, 0.28f, -front}, p.trim);
  const float headTop = std::min(0.46f, 0.7f * s.beltHeight - 0.02f);
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * (0.5f * s.width - 0.35f);
    const float outer = side * (0.5f * s.width - 0.12f);
    AddLamp(body, inner, outer, 0.3f, headTop, at.nose - kDecal, -1.0f, p.headlight);
  }
  AddTailLamps(body, s, at.tail + kDecal, p.taillight);
}

void AddRoofSign(MeshBuilder& body, const VehicleShape& s, const Stations& at, const Palette& p) {
  const float middle = 0.5f * (at.roofFront + at.roofRear);
  const float base = s.roofHeight + kRoofThickness;
  body.Box({-0.3f, base, middle - 0.14f}, {0.3f, base + kSignHeight, middle + 0.14f}, p.sign);
}

// A black square of the checker band, lying on a side wall at `x`.
void AddCheckerSquare(MeshBuilder& mesh, float x, float side, float y, float z, int material) {
  const std::array<glm::vec3, 4> square = {{
      {x, y, z},
      {x, y + kChecker, z},
      {x, y + kChecker, z + kChecker},
      {x, y, z + kChecker},
  }};
  mesh.Face(square, {side, 0.0f, 0.0f}, material);
}

// Two rows of black squares below the belt line along the cabin. On the
// door's side the squares on the door belong to the door, so they swing with it.
void AddCheckerBand(MeshBuilder& body, MeshBuilder& gate, const VehicleShape& s, const Stations& at,
                    const VehicleLayout& layout, const Palette& p) {
  const float gateFront = layout.gateHinge.z;
  const float gateRear = gateFront + layout.gateLength;
  const float bandRear = std::min(at.cabinRear, at.tail - 0.15f);
  const int first = -static_cast<int>((gateFront - at.cabinFront) / kChecker);
  const int last = static_cast<int>((bandRear - gateFront) / kChecker) - 1;
  for (int row = 0; row < 2; ++row) {
    const float y = s.beltHeight - 0.02f - static_cast<float>(2 - row) * kChecker;
    for (int column = first; column <= last; ++column) {
      if ((row + column + 64) % 2 != 0) continue;
      const float z = gateFront + static_cast<float>(column) * kChecker;
      AddCheckerSquare(body, -0.5f * s.width - kDecal, -1.0f, y, z, p.checker);
      const bool onGate = z >= gateFront && z + kChecker <= gateRear;
      const bool clearOfGate = z + kChecker <= gateFront || z >= gateRear;
      if (onGate) {
        AddCheckerSquare(gate, kDoorThickness + kDecal, 1.0f, y, z - gateFront, p.checker);
      } else if (clearOfGate) {
        AddCheckerSquare(body, 0.5f * s.width + kDecal, 1.0f, y, z, p.checker);
      }
    }
  }
}

void AddStripe(MeshBuilder& body, const VehicleShape& s, const Stations& at, const Palette& p) {
  const float x = 0.5f * s.width + kDecal;
  body.Box({-x, s.beltHeight - 0.14f, at.cabinFront}, {x, s.beltHeight - 0.06f, at.cabinRear},
           p.checker, false);
}

Mesh BuildGate(MeshBuilder gate, const VehicleShape& s, const VehicleLayout& layout,
               const Palette& p) {
  const float length = layout.gateLength;
  gate.Box({0.0f, kDoorBottom, 0.0f}, {kDoorThickness, s.beltHeight, length}, p.paint);
  gate.Box({0.0f, s.beltHeight, 0.04f}, {0.7f * kDoorThickness, WindowTop(s), length - 0.04f},
           p.glass);
  gate.Box({kDoorThickness, s.beltHeight - 0.13f, length - 0.22f},
           {kDoorThickness + 0.015f, s.beltHeight - 0.09f, length - 0.08f}, p.trim);
  return std::move(gate).Build();
}

Mesh BuildWheel(const VehicleShape& s, const Palette& p) {
  MeshBuilder wheel("Wheel");
  wheel.Cylinder({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, s.wheelRadius, s.wheelWidth, 12, p.tyre);
  for (float side : {-1.0f, 1.0f}) {
    std::array<glm::vec3, 8> hub;
    for (std::size_t i = 0; i < hub.size(); ++i) {
      const float angle = 0.25f * std::numbers::pi_v<float> * static_cast<float>(i);
      hub[i] = {side * (0.5f * s.wheelWidth + kDecal), 0.6f * s.wheelRadius * std::cos(angle),
                0.6f * s.wheelRadius * std::sin(angle)};
    }
    wheel.Face(hub, {side, 0.0f, 0.0f}, p.hub);
    // A dark bar across the hub, so that the wheel is seen to roll.
    const float x = side * (0.5f * s.wheelWidth + 1.5f * kDecal);
    const float bar = 0.1f * s.wheelRadius;
    const float reach = 0.55f * s.wheelRadius;
    const std::array<glm::vec3, 4> spoke = {
        {{x, -bar, -reach}, {x, bar, -reach}, {x, bar, reach}, {x, -bar, reach}}};
    wheel.Face(spoke, {side, 0.0f, 0.0f}, p.trim);
  }
  return std::move(wheel).Build();
}

struct VehicleParts {
  Model model;  // materials only
  Mesh body, gate, wheel, brakeLights;
};

VehicleParts BuildParts(const VehicleShape& shape) {
  const Stations at = StationsOf(shape);
  const VehicleLayout layout = LayOut(shape);
  VehicleParts parts;
  const Palette palette = AddPalette(parts.model);

  MeshBuilder body("Body");
  MeshBuilder gate("Gate");
  AddHull(body, shape, at, palette);
  AddLightsAndBumpers(body, shape, at, palette);
  AddRoofSign(body, shape, at, palette);
  // The pillars ahead of the doors, across the cabin.
  body.Box({-0.5f * shape.width + 0.04f, shape.beltHeight, layout.gateHinge.z - 0.08f},
           {0.5f * shape.width - 0.04f, shape.roofHeight, layout.gateHinge.z}, palette.paint);
  if (shape.checkerBand) {
    AddCheckerBand(body, gate, shape, at, layout, palette);
  } else {
    AddStripe(body, shape, at, palette);
  }
  parts.body = std::move(body).Build();
  parts.gate = BuildGate(std::move(gate), shape, layout, palette);
  parts.wheel = BuildWheel(shape, palette);
  MeshBuilder brakeLights("BrakeLights");
  AddTailLamps(brakeLights, shape, at.tail + 2.0f * kDecal, palette.brakelight);
  parts.brakeLights = std::move(brakeLights).Build();
  return parts;
}

// One part alone, at the origin of its own file.
Model PartModel(const Model& materials, Mesh mesh, const std::string& name) {
  Model model;
  model.materials = materials.materials;
  model.AddNode(name, Model::kRoot, glm::vec3(0.0f), model.AddMesh(std::move(mesh)));
  return model;
}

}  // namespace

const std::vector<VehicleShape>& VehicleShapes() {
  static const std::vector<VehicleShape> shapes = {
      {
          .name = "CompactTaxi",
          .file = "taxi_compact.glb",
          .length = 3.8f,
          .width = 1.7f,
          .beltHeight = 0.62f,
          .roofHeight = 1.3f,
          .hoodLength = 0.65f,
          .windscreenRun = 0.45f,
          .rearWindowRun = 0.3f,
          .deckLength = 0.1f,
          .wheelRadius = 0.31f,
          .wheelWidth = 0.24f,
          .clearance = 0.15f,
          .frontOverhang = 0.722f,
          .wheelbase = 2.356f,
          .checkerBand = true,
      },
      {
          .name = "SedanTaxi",
          .file = "taxi_sedan.glb",
          .length = 4.6f,
          .width = 1.8f,
          .beltHeight = 0.66f,
          .roofHeight = 1.29f,
          .hoodLength = 1.15f,
          .windscreenRun = 0.55f,
          .rearWindowRun = 0.5f,
          .deckLength = 0.75f,
          .wheelRadius = 0.33f,
          .wheelWidth = 0.26f,
          .clearance = 0.16f,
          .frontOverhang = 0.874f,
          .wheelbase = 2.852f,
          .checkerBand = true,
      },
      {
          .name = "EstateTaxi",
          .file = "taxi_estate.glb",
          .length = 4.8f,
          .width = 1.82f,
          .beltHeight = 0.68f,
          .roofHeight = 1.33f,
          .hoodLength = 1.1f,
          .windscreenRun = 0.55f,
          .rearWindowRun = 0.12f,
          .deckLength = 0.12f,
          .wheelRadius = 0.33f,
          .wheelWidth = 0.26f,
          .clearance = 0.17f,
          .frontOverhang = 0.912f,
          .wheelbase = 2.976f,
          .checkerBand = true,
      },
      {
          .name = "MinivanTaxi",
          .file = "taxi_minivan.glb",
          .length = 4.9f,
          .width = 1.95f,
          .beltHeight = 0.78f,
          .roofHeight = 1.63f,
          .hoodLength = 0.7f,
          .windscreenRun = 0.75f,
          .rearWindowRun = 0.1f,
          .deckLength = 0.08f,
          .wheelRadius = 0.35f,
          .wheelWidth = 0.27f,
          .clearance = 0.17f,
          .frontOverhang = 0.931f,
          .wheelbase = 3.038f,
          .checkerBand = false,
      },
      {
          .name = "SuvTaxi",
          .file = "taxi_suv.glb",
          .length = 4.7f,
          .width = 1.95f,
          .beltHeight = 0.86f,
          .roofHeight = 1.47f,
          .hoodLength = 1.0f,
          .windscreenRun = 0.45f,
          .rearWindowRun = 0.12f,
          .deckLength = 0.1f,
          .wheelRadius = 0.38f,
          .wheelWidth = 0.3f,
          .clearance = 0.28f,
          .frontOverhang = 0.893f,
          .wheelbase = 2.914f,
          .checkerBand = false,
      },
      {
          .name = "VanTaxi",
          .file = "taxi_van.glb",
          .length = 4.4f,
          .width = 1.8f,
          .beltHeight = 0.92f,
          .roofHeight = 1.75f,
          .hoodLength = 0.35f,
          .windscreenRun = 0.3f,
          .rearWindowRun = 0.02f,
          .deckLength = 0.05f,
          .wheelRadius = 0.34f,
          .wheelWidth = 0.28f,
          .clearance = 0.2f,
          .frontOverhang = 0.836f,
          .wheelbase = 2.728f,
          .checkerBand = false,
      },
  };
  return shapes;
}

VehicleLayout LayOut(const VehicleShape& s) {
  const Stations at = StationsOf(s);
  VehicleLayout layout{};
  layout.height = s.roofHeight + kRoofThickness + kSignHeight;
  const float wheelX = 0.5f * s.width + kWheelProud - 0.5f * s.wheelWidth;
  const float wheelY = s.wheelRadius - s.clearance;
  layout.wheels[0] = {-wheelX, wheelY, at.frontAxle};
  layout.wheels[1] = {wheelX, wheelY, at.frontAxle};
  layout.wheels[2] = {-wheelX, wheelY, at.rearAxle};
  layout.wheels[3] = {wheelX, wheelY, at.rearAxle};

  const float doorRear = at.rearAxle - s.wheelRadius - 0.03f;
  layout.gateLength = std::min(kMaxDoorLength, doorRear - (at.roofFront + kFrontDoorRoom));
  const float windowRear = at.cabinRear - 0.8f * s.rearWindowRun - 0.05f;
  if (layout.gateLength < kMinDoorLength || doorRear > windowRear) {
    throw std::logic_error(s.name + ": no room for the door between the cabin and the rear wheel");
  }
  layout.gateHinge = {0.5f * s.width, 0.0f, doorRear - layout.gateLength};
  layout.backDoor = {0.5f * s.width + 0.5f, -s.clearance,
                     layout.gateHinge.z + 0.5f * layout.gateLength};
  return layout;
}

std::string PartName(const VehicleShape& shape, VehiclePart part) {
  static constexpr const char* kSuffixes[] = {"_body", "_wheel", "_door", "_brake"};
  const std::string stem = shape.file.substr(0, shape.file.rfind('.'));
  return stem + kSuffixes[static_cast<int>(part)];
}

Model BuildVehicle(const VehicleShape& shape) {
  const VehicleLayout layout = LayOut(shape);
  VehicleParts parts = BuildParts(shape);
  Model& model = parts.model;
  const int root = model.AddNode(shape.name, Model::kRoot);
  model.AddNode("Body", root, glm::vec3(0.0f), model.AddMesh(std::move(parts.body)));
  const int wheel = model.AddMesh(std::move(parts.wheel));
  for (int i = 0; i < 4; ++i) {
    model.AddNode(kWheelNames[i], root, layout.wheels[i], wheel);
  }
  model.AddNode("Gate", root, layout.gateHinge, model.AddMesh(std::move(parts.gate)));
  model.AddNode("BackDoor", root, layout.backDoor);
  return model;
}

Model BuildVehiclePart(const VehicleShape& shape, VehiclePart part) {
  VehicleParts parts = BuildParts(shape);
  switch (part) {
    case VehiclePart::kBody:
      return PartModel(parts.model, std::move(parts.body), "Body");
    case VehiclePart::kWheel:
      return PartModel(parts.model, std::move(parts.wheel), "Wheel");
    case VehiclePart::kDoor:
      return PartModel(parts.model, std::move(parts.gate), "Gate");
    case VehiclePart::kBrakeLights:
      return PartModel(parts.model, std::move(parts.brakeLights), "BrakeLights");
  }
  throw std::logic_error("no such vehicle part");
}

std::string VehiclesJson() {
  Json vehicles = Json::array();
  for (const VehicleShape& shape : VehicleShapes()) {
    const VehicleLayout layout = LayOut(shape);
    Json wheels = Json::object();
    for (int i = 0; i < 4; ++i) wheels[kWheelNames[i]] = Rounded(layout.wheels[i]);
    vehicles.push_back(Json{
        {"name", shape.name},
        {"model", shape.file},
        {"length", Rounded(shape.length)},
        {"width", Rounded(shape.width)},
        {"height", Rounded(layout.height)},
        {"clearance", Rounded(shape.clearance)},
        {"wheelRadius", Rounded(shape.wheelRadius)},
        {"wheelWidth", Rounded(shape.wheelWidth)},
        {"wheels", wheels},
        {"gate", Json{{"hinge", Rounded(layout.gateHinge)},
                      {"length", Rounded(layout.gateLength)},
                      {"openYaw", kGateOpenYawDegrees}}},
        {"backDoor", Rounded(layout.backDoor)},
    });
  }
  const Json document{
      {"about",
       "Made by tools/modelgen; regenerate, do not edit. Metres; +y up, -z forward; the origin "
       "is the centre of the chassis floor, the ground is at -clearance. length, width and "
       "height are the body's (floor to the top of the roof sign); the wheels stand 12 cm proud "
       "of the sides. A positive yaw of openYaw degrees about +y at the hinge opens the door."},
      {"vehicles", vehicles},
  };
  return JsonText(document);
}

}  // namespace modelgen
