/*
 * Turns one set of car measurements into two models that lie over each other: the painted panels,
 * and the glass, lamps, bumpers and wheels. StationsOf first converts the lengths into z
 * positions, and both builders work from these, so their parts line up without sharing a mesh.
 * GlassCabin decides which model holds the cabin: a glass block in the trim, or painted panels
 * with windows laid on them. Flat parts are lifted by kDecal so that they do not flicker against
 * the surface they cover.
 */
#include "tools/modelgen/traffic_cars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kHalfLength = 0.5f * kTrafficCarLength;
constexpr float kHullX = 0.5f * kTrafficCarWidth - 0.06f;  // the wheels stand proud of it
constexpr float kCabinX = kHullX - 0.07f;
constexpr float kClearance = 0.22f;
constexpr float kBumperDepth = 0.05f;  // how far the bumpers reach past the hull
constexpr float kRoofThickness = 0.05f;
constexpr float kWheelWidth = 0.2f;
// The tyre's outer side comes to 0.945 m and the hub, kDecal further out, to 0.949 m, which keeps
// the wheels inside the half width of 0.95 m.
constexpr float kWheelX = 0.5f * kTrafficCarWidth - 0.005f - 0.5f * kWheelWidth;
constexpr float kDecal = 0.004f;  // a flat part's lift off the panel under it
constexpr int kWheelSegments = 10;

// Material numbers in the one model that was passed to AddTrim; they mean nothing in another
// model.
struct Trim {
  int glass, tyre, hub, dark, headlight, taillight;
};

Trim AddTrim(Model& model) {
  return Trim{
      .glass = model.AddMaterial({"Glass", {0.06f, 0.08f, 0.11f, 1.0f}, 0.3f, 0.15f, {}}),
      .tyre = model.AddMaterial({"Tyre", {0.06f, 0.06f, 0.06f, 1.0f}, 0.0f, 0.9f, {}}),
      .hub = model.AddMaterial({"Hub", {0.66f, 0.67f, 0.7f, 1.0f}, 0.7f, 0.3f, {}}),
      .dark = model.AddMaterial({"Trim", {0.13f, 0.13f, 0.14f, 1.0f}, 0.0f, 0.7f, {}}),
      .headlight = model.AddMaterial(
          {"Headlight", {1.0f, 1.0f, 0.9f, 1.0f}, 0.0f, 0.2f, {0.9f, 0.9f, 0.8f}}),
      .taillight = model.AddMaterial(
          {"Taillight", {0.75f, 0.06f, 0.05f, 1.0f}, 0.0f, 0.3f, {0.6f, 0.0f, 0.0f}}),
  };
}

// Lengthwise stations, front (-z) to rear.
struct Stations {
  float nose, tail;             // hull ends
  float cabinFront, cabinRear;  // feet of the windscreen and the rear window
  float roofFront, roofRear;
  float cabinTop;  // under the roof panel
  float frontAxle, rearAxle;
};

// Lengths are measured from the ends of the footprint, not of the hull. For the saloon the
// windscreen's foot is at -2.3 + 1.2 = -1.1 and the roof starts at -0.5; the rear window's foot is
// at 2.3 - 0.85 = 1.45 and the roof ends at 0.95. Hood, deck and both window runs must add up to
// less than 4.6 m, or no roof is left.
Stations StationsOf(const TrafficCarShape& s) {
  const float cabinFront = -kHalfLength + s.hoodLength;
  const float cabinRear = kHalfLength - s.deckLength;
  return Stations{
      .nose = -kHalfLength + kBumperDepth,
      .tail = kHalfLength - kBumperDepth,
      .cabinFront = cabinFront,
      .cabinRear = cabinRear,
      .roofFront = cabinFront + s.windscreenRun,
      .roofRear = cabinRear - s.rearWindowRun,
      .cabinTop = s.roofHeight - kRoofThickness,
      .frontAxle = -kHalfLength + s.frontOverhang,
      .rearAxle = -kHalfLength + s.frontOverhang + s.wheelbase,
  };
}

// The cabin's left side, which the callers sweep across the car by twice kCabinX. The paint and
// the trim both use it, so a cabin has the same form in either material.
std::array<glm::vec3, 4> CabinOutline(const TrafficCarShape& s, const Stations& at) {
  return {{{-kCabinX, s.beltHeight, at.cabinFront},
           {-kCabinX, at.cabinTop, at.roofFront},
           {-kCabinX, at.cabinTop, at.roofRear},
           {-kCabinX, s.beltHeight, at.cabinRear}}};
}

bool GlassCabin(const TrafficCarShape& s) {
  return s.sideWindowRun <= 0.0f;
}

// The 0 passed with each shape is the paint model's single material, so BuildTrafficCarPaint must
// add that one first.
void AddHull(MeshBuilder& paint, const TrafficCarShape& s, const Stations& at) {
  const float belt = s.beltHeight;
  // The nose and tail stay upright up to 0.75 and 0.8 of the belt height, which gives the lamps a
  // flat panel to lie on; above that they slope in to the belt.
  const std::array<glm::vec3, 6> side = {{
      {-kHullX, kClearance, at.nose},
      {-kHullX, 0.75f * belt, at.nose},
      {-kHullX, belt, at.nose + 0.25f},
      {-kHullX, belt, at.tail - 0.15f},
      {-kHullX, 0.8f * belt, at.tail},
      {-kHullX, kClearance, at.tail},
  }};
  paint.Prism(side, {2.0f * kHullX, 0.0f, 0.0f}, 0);
  paint.Box({-kCabinX - 0.02f, at.cabinTop, at.roofFront - 0.03f},
            {kCabinX + 0.02f, s.roofHeight, at.roofRear + 0.03f}, 0);
  if (GlassCabin(s)) {
    // The pillar behind the front doors, standing out of the glass.
    const float middle = 0.5f * (at.roofFront + at.roofRear);
    // One box across the whole car shows as a pillar on both sides, 1 cm proud of the glass.
    paint.Box({-kCabinX - 0.01f, s.beltHeight, middle - 0.05f},
              {kCabinX + 0.01f, at.cabinTop, middle + 0.05f}, 0);
  } else {
    paint.Prism(CabinOutline(s, at), {2.0f * kCabinX, 0.0f, 0.0f}, 0);
  }
}

// The windscreen and front side windows laid on a panelled cabin.
void AddWindows(MeshBuilder& trim, const TrafficCarShape& s, const Stations& at, int glass) {
  const float rise = at.cabinTop - s.beltHeight;
  // The screen climbs by rise while it runs back by windscreenRun, so swapping the two and
  // negating one gives the perpendicular that points up and forward.
  const glm::vec3 normal = glm::normalize(glm::vec3(0.0f, s.windscreenRun, -rise));
  const auto onScreen = [&](float x, float share) {
    return glm::vec3(x, s.beltHeight + share * rise, at.cabinFront + share * s.windscreenRun) +
           kDecal * normal;
  };
  const float screenX = kCabinX - 0.08f;
  const std::array<glm::vec3, 4> screen = {{onScreen(-screenX, 0.1f), onScreen(screenX, 0.1f),
                                            onScreen(screenX, 0.9f), onScreen(-screenX, 0.9f)}};
  trim.Face(screen, normal, glass);
  const float low = s.beltHeight + 0.08f;
  const float high = at.cabinTop - 0.08f;
  // How far the windscreen goes back for each metre of height; the window's front edge follows it,
  // 8 cm behind. On the van this edge goes from z -1.61 at the bottom to -1.33 at the top, and the
  // rear edge stands at -0.70. A sideWindowRun under about 0.42 would make the top corners cross
  // over.
  const float lean = s.windscreenRun / rise;
  const float back = at.cabinFront + s.sideWindowRun;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kCabinX + kDecal);
    const std::array<glm::vec3, 4> window = {{
        {x, low, at.cabinFront + (low - s.beltHeight) * lean + 0.08f},
        {x, high, at.cabinFront + (high - s.beltHeight) * lean + 0.08f},
        {x, high, back},
        {x, low, back},
    }};
    trim.Face(window, {side, 0.0f, 0.0f}, glass);
  }
}

void AddLamp(MeshBuilder& trim, float x0, float x1, float y0, float y1, float z, float facing,
             int material) {
  // The corners keep the same order for either facing, and x0 may be the larger, so only the
  // normal says which way the lamp looks.
  const std::array<glm::vec3, 4> lamp = {{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}};
  trim.Face(lamp, {0.0f, 0.0f, facing}, material);
}

void AddLampsAndBumpers(MeshBuilder& trim, const TrafficCarShape& s, const Stations& at,
                        const Trim& t) {
  const float bumperX = 0.5f * kTrafficCarWidth - 0.03f;
  trim.Box({-bumperX, kClearance - 0.02f, -kHalfLength}, {bumperX, 0.42f, at.nose + 0.1f}, t.dark);
  trim.Box({-bumperX, kClearance - 0.02f, at.tail - 0.1f}, {bumperX, 0.42f, kHalfLength}, t.dark);
  // The lamps end 3 cm below the start of the slope, 0.60 m at the front of the saloon. They begin
  // at 0.48 m, above the bumper's top at 0.42 m, so a much lower belt would turn them upside down.
  const float headTop = 0.75f * s.beltHeight - 0.03f;
  const float tailTop = 0.8f * s.beltHeight - 0.03f;
  AddLamp(trim, -0.3f, 0.3f, 0.46f, headTop - 0.04f, at.nose - kDecal, -1.0f, t.dark);  // grille
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * (kHullX - 0.36f);
    const float outer = side * (kHullX - 0.08f);
    AddLamp(trim, inner, outer, 0.48f, headTop, at.nose - kDecal, -1.0f, t.headlight);
    AddLamp(trim, side * (kHullX - 0.3f), outer, 0.48f, tailTop, at.tail + kDecal, 1.0f,
            t.taillight);
  }
}

// Dark arches over the wheels on both flanks.
void AddArches(MeshBuilder& trim, const TrafficCarShape& s, const Stations& at, int material) {
  // Each arch is a filled half disc, as no opening is cut in the hull. The wheel stands further
  // out and hides its middle, leaving a dark rim of about 5 cm above the tyre.
  const float radius = s.wheelRadius + 0.05f;
  for (float z : {at.frontAxle, at.rearAxle}) {
    for (float side : {-1.0f, 1.0f}) {
      std::array<glm::vec3, 9> arch;
      for (std::size_t i = 0; i < arch.size(); ++i) {
        // Nine points in steps of 22.5 degrees go from behind the axle, over the top, to in front
        // of it.
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        arch[i] = {side * (kHullX + kDecal), s.wheelRadius + radius * std::sin(angle),
                   z + radius * std::cos(angle)};
      }
      trim.Face(arch, {side, 0.0f, 0.0f}, material);
    }
  }
}

Mesh BuildWheel(const TrafficCarShape& s, const Trim& t) {
  MeshBuilder wheel("Wheel");
  wheel.Cylinder(glm::vec3(0.0f), {1.0f, 0.0f, 0.0f}, s.wheelRadius, kWheelWidth, kWheelSegments,
                 t.tyre);
  // Both sides get a hub because the same mesh serves the left and the right wheels.
  for (float side : {-1.0f, 1.0f}) {
    std::array<glm::vec3, 6> hub;
    for (std::size_t i = 0; i < hub.size(); ++i) {
      const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
      hub[i] = {side * (0.5f * kWheelWidth + kDecal), 0.6f * s.wheelRadius * std::cos(angle),
                0.6f * s.wheelRadius * std::sin(angle)};
    }
    wheel.Face(hub, {side, 0.0f, 0.0f}, t.hub);
  }
  return std::move(wheel).Build();
}

// Starting from 0 means the result is never positive, and is 0 for an empty mesh. That suits a
// wheel centred on its axle, but not a mesh that lies wholly above its origin.
float Lowest(const Mesh& mesh) {
  float lowest = 0.0f;
  for (const MeshPart& part : mesh.parts) {
    for (glm::vec3 position : part.positions) lowest = std::min(lowest, position.y);
  }
  return lowest;
}

}  // namespace

const std::vector<TrafficCarShape>& TrafficCarShapes() {
  // Built on the first call and kept until the program ends, so references to it stay valid.
  // Designated initialisers must follow the order of the fields in TrafficCarShape.
  static const std::vector<TrafficCarShape> shapes = {
      {.name = "traffic_saloon",
       .beltHeight = 0.84f,
       .roofHeight = 1.4f,
       .hoodLength = 1.2f,
       .windscreenRun = 0.6f,
       .rearWindowRun = 0.5f,
       .deckLength = 0.85f,
       .wheelRadius = 0.32f,
       .frontOverhang = 0.88f,
       .wheelbase = 2.8f,
       .sideWindowRun = 0.0f},
      {.name = "traffic_hatchback",
       .beltHeight = 0.86f,
       .roofHeight = 1.46f,
       .hoodLength = 0.95f,
       .windscreenRun = 0.62f,
       .rearWindowRun = 0.3f,
       .deckLength = 0.12f,
       .wheelRadius = 0.31f,
       .frontOverhang = 0.8f,
       .wheelbase = 2.9f,
       .sideWindowRun = 0.0f},
      {.name = "traffic_van",
       .beltHeight = 0.92f,
       .roofHeight = kTrafficCarHeight,
       .hoodLength = 0.55f,
       .windscreenRun = 0.4f,
       .rearWindowRun = 0.03f,
       .deckLength = 0.06f,
       .wheelRadius = 0.34f,
       .frontOverhang = 0.72f,
       .wheelbase = 3.05f,
       .sideWindowRun = 1.05f},
  };
  return shapes;
}

Model BuildTrafficCarPaint(const TrafficCarShape& shape) {
  Model model;
  model.AddMaterial({"Paint", {1.0f, 1.0f, 1.0f, 1.0f}, 0.1f, 0.45f, {}});
  MeshBuilder paint("Paint");
  AddHull(paint, shape, StationsOf(shape));
  model.AddNode(shape.name + "_paint", Model::kRoot, glm::vec3(0.0f),
                model.AddMesh(std::move(paint).Build()));
  return model;
}

Model BuildTrafficCarTrim(const TrafficCarShape& shape) {
  Model model;
  const Trim trim = AddTrim(model);
  const Stations at = StationsOf(shape);
  MeshBuilder body("Trim");
  // The reverse of the choice in AddHull: a glass cabin is left out of the paint and added here,
  // while a panelled one needs just its windows.
  if (GlassCabin(shape)) {
    body.Prism(CabinOutline(shape, at), {2.0f * kCabinX, 0.0f, 0.0f}, trim.glass);
  } else {
    AddWindows(body, shape, at, trim.glass);
  }
  AddLampsAndBumpers(body, shape, at, trim);
  AddArches(body, shape, at, trim.dark);
  const int root = model.AddNode(shape.name + "_trim", Model::kRoot, glm::vec3(0.0f),
                                 model.AddMesh(std::move(body).Build()));
  Mesh wheelMesh = BuildWheel(shape, trim);
  // The tyre is a polygon: its lowest edge, not its radius, meets the road.
  const float axle = -Lowest(wheelMesh);
  const int wheel = model.AddMesh(std::move(wheelMesh));
  const struct {
    const char* name;
    float x, z;
  } wheels[] = {{"WheelFL", -kWheelX, at.frontAxle},
                {"WheelFR", kWheelX, at.frontAxle},
                {"WheelRL", -kWheelX, at.rearAxle},
                {"WheelRR", kWheelX, at.rearAxle}};
  for (const auto& w : wheels) {
    // The wheels are children of the trim's root and share one mesh, so each can be turned about
    // its own axle.
    model.AddNode(w.name, root, {w.x, axle, w.z}, wheel);
  }
  return model;
}

}  // namespace modelgen
