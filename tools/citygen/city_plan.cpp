#include "tools/citygen/city_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>

#include "tools/citygen/city_bounds.h"
#include "tools/citygen/harbour_plan.h"
#include "tools/common/city_models.h"

namespace citygen {

namespace {

using D = Dimensions;

// Another seed moves the places and may leave TakeLane without a lane that fits, which throws.
constexpr std::uint32_t kSeed = 20240611;
constexpr double kSpawnHeight = 0.5;        // vehicles are dropped onto the lane from here
// Together with kPlaceSpread this puts places 22 to 40 m along their lane.
constexpr double kPlaceMinDistance = 22.0;  // from the crossing behind, along the lane
constexpr double kPlaceSpread = 18.0;
constexpr double kMaxNodeGap = 20.0;
constexpr double kBlockCell = 20.0;  // a block's lots are a 3 x 3 grid of these
// Straight-line limits, not driving distances, between the spawn point and the pick-up of the
// second to fifth levels.
constexpr double kFirstJobMin = 60.0;
constexpr double kFirstJobMax = 240.0;
// Also measured in a straight line, so the drive itself is at least this long.
constexpr double kMinRide = 160.0;

// std::mt19937 is the same everywhere; the standard distributions are not,
// so numbers are drawn from its raw output.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // Divides a 32-bit number by 2^32, so the result can be 0 but never 1. Index relies on that to
  // stay below its count: 0.99 of 3 gives 2.
  double Unit() { return static_cast<double>(engine_()) / 4294967296.0; }
  double Uniform(double low, double high) { return low + (high - low) * Unit(); }
  int Index(int count) { return static_cast<int>(Unit() * count); }
  bool Chance(double probability) { return Unit() < probability; }
  // Walks from the end and swaps each value with one at or before it. It takes one draw for each
  // value but the first, so the length of the list affects all later draws.
  template <class T>
  void Shuffle(std::vector<T>& values) {
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i) {
      std::swap(values[static_cast<std::size_t>(i)],
                values[static_cast<std::size_t>(Index(i + 1))]);
    }
  }

 private:
  std::mt19937 engine_;
};

// Rounds to the nearest multiple of the step: 23.26 with a step of 0.5 becomes 23.5.
double Round(double value, double step) {
  return std::round(value / step) * step;
}
glm::dvec3 Round(glm::dvec3 v, double step) {
  return {Round(v.x, step), Round(v.y, step), Round(v.z, step)};
}

// Right of a ground direction (x, z): facing -z, right is +x.
glm::dvec2 RightOf(glm::dvec2 direction) {
  return {-direction.y, direction.x};
}

// Degrees about +y that turn -z onto the direction.
double YawOf(glm::dvec2 direction) {
  const double yaw = Round(std::atan2(-direction.x, -direction.y) * 180.0 / std::numbers::pi, 0.01);
  // Heading +z comes out as -180 or 180 depending on the sign of a zero x. Both end as 180, which
  // keeps yaws above -180 and up to 180.
  return yaw <= -180.0 ? yaw + 360.0 : yaw + 0.0;  // + 0.0 turns -0 into 0
}

glm::dvec3 OnGround(glm::dvec2 point, double height = 0.0) {
  return {point.x, height, point.y};
}

struct Crossing {
  int i = 0;  // index of its north-south street
  int j = 0;  // index of its east-west street
  bool operator==(const Crossing&) const = default;
  glm::dvec2 center(const Grid& grid) const { return {grid.StreetAt(i), grid.StreetAt(j)}; }
};

// One direction of one road segment between two crossings.
struct Lane {
  // Index into city.streets, where the north-south streets come first and the east-west ones start
  // at D::kStreets.
  int street = 0;
  Crossing from;
  Crossing to;
  // Both ends lie at the edges of the crossings, in the middle of the lane.
  glm::dvec2 start{0.0};
  glm::dvec2 end{0.0};
  glm::dvec2 direction{0.0};
  double placeDistance = 0.0;  // where a spawn point or marker would sit
  std::vector<double> stops;   // distances from start that need a graph node
  // Graph node by distance from start. The keys are doubles matched exactly, so a lookup must use
  // the very value that was put in: 0.0, length() or placeDistance.
  std::map<double, int> nodeAt;
  double length() const { return glm::length(end - start); }
  glm::dvec2 PointAt(double distance) const { return start + direction * distance; }
};

// A place on a lane whose graph node is known only once the graph exists.
struct PendingPlace {
  int lane = 0;
  // Points into the city's spawnPoints or parkingPoints, so those vectors must not be resized
  // until BuildGraph has filled in the node.
  LanePlace* place = nullptr;
};

void AddStreets(City& city) {
  for (int i = 0; i < city.grid.streets; ++i) {
    city.streets.push_back({"NS" + std::to_string(i), true, city.grid.StreetAt(i)});
  }
  for (int j = 0; j < city.grid.streets; ++j) {
    city.streets.push_back({"EW" + std::to_string(j), false, city.grid.StreetAt(j)});
  }
}

// Takes the corners in either order, since low and high are found for each axis separately.
Rect RectAround(glm::dvec2 a, glm::dvec2 b, double halfWidth) {
  const glm::dvec2 low = glm::min(a, b) - glm::dvec2(halfWidth);
  const glm::dvec2 high = glm::max(a, b) + glm::dvec2(halfWidth);
  return {low, high};
}

void AddCrossings(City& city) {
  const int streets = city.grid.streets;
  for (int i = 0; i < streets; ++i) {
    for (int j = 0; j < streets; ++j) {
      const Crossing crossing{i, j};
      const glm::dvec2 c = crossing.center(city.grid);
      city.roads.push_back({"crossing",
                            city.streets[static_cast<std::size_t>(i)].name + "/" +
                                city.streets[static_cast<std::size_t>(streets + j)].name,
                            {c - D::kCrossingHalf, c + D::kCrossingHalf}});
    }
  }
}

// Kerb stones along a pavement's road edge, a little proud of the
// pavement so that the edge reads from a distance.
void AddKerb(City& city, glm::dvec2 edgeMiddle, glm::dvec2 outward, glm::dvec2 along) {
  constexpr double kWidth = 0.3;
  constexpr double kHeight = D::kPavementHeight + 0.03;
  const glm::dvec2 extent = along + glm::abs(outward) * kWidth;
  city.kerbs.push_back({OnGround(edgeMiddle + outward * (kWidth * 0.5), kHeight * 0.5),
                        {extent.x, kHeight, extent.y},
                        {0.56, 0.55, 0.53, 1.0}});
}

// Centre dashes along a segment and zebra stripes across it at both ends,
// clear of the crossing's square.
void AddPaint(City& city, glm::dvec2 start, glm::dvec2 end) {
  const glm::dvec2 u = glm::normalize(end - start);
  const double yaw = u.x != 0.0 ? 90.0 : 0.0;
  const double length = glm::length(end - start);
  city.paint.push_back({citymodels::kLaneDashes,
                        OnGround((start + end) * 0.5),
                        yaw,
                        length,
                        {citymodels::kDashWidth, length}});
  constexpr double kFromCrossing = 1.0 + citymodels::kZebraDepth * 0.5;
  for (const glm::dvec2 middle : {start + u * kFromCrossing, end - u * kFromCrossing}) {
    city.paint.push_back({citymodels::kZebraCrossing,
                          OnGround(middle),
                          yaw,
                          1.0,
                          {citymodels::kZebraWidth, citymodels::kZebraDepth}});
  }
}

// The road between two neighbouring crossings: its surface, a pavement on
// each side and its two lanes.
void AddSegment(City& city, std::vector<Lane>& lanes, int street, Crossing a, Crossing b) {
  const glm::dvec2 from = a.center(city.grid);
  const glm::dvec2 to = b.center(city.grid);
  const glm::dvec2 u = glm::normalize(to - from);
  const glm::dvec2 start = from + u * D::kCrossingHalf;
  const glm::dvec2 end = to - u * D::kCrossingHalf;
  const std::string& name = city.streets[static_cast<std::size_t>(street)].name;

  Rect surface = RectAround(start, end, 0.0);
  const glm::dvec2 across = glm::abs(RightOf(u));
  surface.min -= across * D::kHalfRoad;
  surface.max += across * D::kHalfRoad;
  city.roads.push_back({"segment", name, surface});

  const double length = glm::length(end - start);
  for (double side : {-1.0, 1.0}) {
    const glm::dvec2 mid =
        (start + end) * 0.5 + RightOf(u) * side * (D::kHalfRoad + D::kPavementWidth * 0.5);
    const glm::dvec2 extent = glm::abs(u) * length + across * D::kPavementWidth;
    city.pavements.push_back({OnGround(mid, D::kPavementHeight * 0.5),
                              {extent.x, D::kPavementHeight, extent.y},
                              {0.68, 0.66, 0.62, 1.0}});
    AddKerb(city, (start + end) * 0.5 + RightOf(u) * side * D::kHalfRoad, RightOf(u) * side,
            glm::abs(u) * length);
  }
  AddPaint(city, start, end);

  const double laneOffset = D::kLaneWidth * 0.5;
  lanes.push_back({street,
                   a,
                   b,
                   start + RightOf(u) * laneOffset,
                   end + RightOf(u) * laneOffset,
                   u,
                   0.0,
                   {},
                   {}});
  lanes.push_back({street,
                   b,
                   a,
                   end + RightOf(-u) * laneOffset,
                   start + RightOf(-u) * laneOffset,
                   -u,
                   0.0,
                   {},
                   {}});
}

std::vector<Lane> AddRoads(City& city) {
  AddCrossings(city);
  std::vector<Lane> lanes;
  const int streets = city.grid.streets;
  for (int i = 0; i < streets; ++i) {
    for (int j = 0; j + 1 < streets; ++j) AddSegment(city, lanes, i, {i, j}, {i, j + 1});
  }
  for (int j = 0; j < streets; ++j) {
    for (int i = 0; i + 1 < streets; ++i) {
      AddSegment(city, lanes, streets + j, {i, j}, {i + 1, j});
    }
  }
  return lanes;
}

glm::dvec2 PlacePoint(const Lane& lane) {
  return lane.PointAt(lane.placeDistance);
}

// Leaves the node unset; BuildGraph fills it in through the matching PendingPlace.
LanePlace MakePlace(const City& city, const Lane& lane, double height) {
  LanePlace place;
  place.position = Round(OnGround(PlacePoint(lane), height), 0.01);
  place.yaw = YawOf(lane.direction);
  place.street = city.streets[static_cast<std::size_t>(lane.street)].name;
  return place;
}

// Takes the first free lane that the test accepts, so that no two places
// share a lane.
template <class Accept>
int TakeLane(std::vector<int>& free, Accept accept) {
  // The list was shuffled beforehand, so the first fit is a random one. Erasing keeps the order of
  // the rest, on which later picks depend.
  for (auto it = free.begin(); it != free.end(); ++it) {
    if (accept(*it)) {
      const int lane = *it;
      free.erase(it);
      return lane;
    }
  }
  throw std::logic_error("no free lane fits a place");
}

std::array<glm::dvec3, 3> PassengerSpots(const Lane& lane) {
  // Half a lane and half a pavement to the right of the lane's middle, beside the point where the
  // vehicle stops. The three spots lie 1.4 m behind it, level with it and 1.4 m ahead.
  const glm::dvec2 kerbSide =
      PlacePoint(lane) + RightOf(lane.direction) * (D::kLaneWidth * 0.5 + D::kPavementWidth * 0.5);
  std::array<glm::dvec3, 3> spots{};
  for (int k = 0; k < 3; ++k) {
    spots[static_cast<std::size_t>(k)] =
        Round(OnGround(kerbSide + lane.direction * (1.4 * (k - 1)), D::kPavementHeight), 0.01);
  }
  return spots;
}

std::vector<PendingPlace> PlaceVehiclesAndPassengers(City& city, std::vector<Lane>& lanes,
                                                     Random& random) {
  for (Lane& lane : lanes) {
    lane.placeDistance = Round(kPlaceMinDistance + random.Uniform(0.0, kPlaceSpread), 0.5);
  }
  std::vector<int> free(lanes.size());
  for (std::size_t i = 0; i < free.size(); ++i) free[i] = static_cast<int>(i);
  random.Shuffle(free);

  const auto distance = [&lanes](int a, int b) {
    return glm::length(PlacePoint(lanes[static_cast<std::size_t>(a)]) -
                       PlacePoint(lanes[static_cast<std::size_t>(b)]));
  };
  city.spawnPoints.resize(kSpawnPoints);
  city.parkingPoints.resize(kParkingPoints);
  // The first five levels start on their own parking point: keep it a
  // short drive from that level's spawn point. The first level teaches the
  // game, so its first passenger waits straight ahead, across one crossing;
  // that lane is kept for it as soon as the first spawn point has its own.
  const auto straightAhead = [&lanes](int lane, int from) {
    const Lane& next = lanes[static_cast<std::size_t>(lane)];
    const Lane& spawn = lanes[static_cast<std::size_t>(from)];
    return next.street == spawn.street && next.from == spawn.to &&
           next.direction == spawn.direction;
  };
  std::vector<PendingPlace> pending;
  std::vector<int> spawnLanes;
  int firstPickUp = -1;
  for (LanePlace& spawn : city.spawnPoints) {
    const int lane = TakeLane(free, [&](int candidate) {
      return !spawnLanes.empty() || std::any_of(free.begin(), free.end(), [&](int next) {
        return straightAhead(next, candidate);
      });
    });
    spawn = MakePlace(city, lanes[static_cast<std::size_t>(lane)], kSpawnHeight);
    pending.push_back({lane, &spawn});
    spawnLanes.push_back(lane);
    if (firstPickUp < 0) {
      firstPickUp = TakeLane(free, [&](int next) { return straightAhead(next, lane); });
    }
  }
  for (std::size_t k = 0; k < city.parkingPoints.size(); ++k) {
    ParkingPoint& point = city.parkingPoints[k];
    const int pickUp = k == 0 ? firstPickUp : TakeLane(free, [&](int lane) {
      if (k >= 5) return true;
      const double d = distance(lane, spawnLanes[k]);
      return d >= kFirstJobMin && d <= kFirstJobMax;
    });
    const int dropOff = TakeLane(free, [&](int lane) {
      return lanes[static_cast<std::size_t>(lane)].street !=
                 lanes[static_cast<std::size_t>(pickUp)].street &&
             distance(lane, pickUp) >= kMinRide;
    });
    point.pickUp = MakePlace(city, lanes[static_cast<std::size_t>(pickUp)], 0.0);
    point.dropOff = MakePlace(city, lanes[static_cast<std::size_t>(dropOff)], 0.0);
    point.passengers = PassengerSpots(lanes[static_cast<std::size_t>(pickUp)]);
    pending.push_back({pickUp, &point.pickUp});
    pending.push_back({dropOff, &point.dropOff});
  }
  for (const PendingPlace& place : pending) {
    Lane& lane = lanes[static_cast<std::size_t>(place.lane)];
    lane.stops.push_back(lane.placeDistance);
  }
  return pending;
}

// Nodes are only ever appended, so an index stays valid in edges and places.
int AddNode(LaneGraph& graph, glm::dvec2 point) {
  graph.nodes.push_back(Round(OnGround(point), 0.01));
  return static_cast<int>(graph.nodes.size()) - 1;
}

// Nodes along a lane at its ends, at its places and no further apart than
// kMaxNodeGap, joined in the direction of travel.
void AddLaneNodes(LaneGraph& graph, Lane& lane) {
  std::vector<double> marks = lane.stops;
  marks.push_back(0.0);
  marks.push_back(lane.length());
  // Sorting comes first because unique removes only neighbouring duplicates, and the loop below
  // needs rising distances.
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  int previous = -1;
  double previousDistance = 0.0;
  for (double mark : marks) {
    // Splits the gap into equal parts: a mark at 31 after one at 0 gives two pieces, with nodes at
    // 15.5 and 31. The max keeps one piece for the mark at 0, whose gap is zero.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil((mark - previousDistance) / kMaxNodeGap)));
    // The first mark has no node before it, so it adds a single node and no edge.
    for (int piece = previous < 0 ? pieces : 1; piece <= pieces; ++piece) {
      const double distance = previousDistance + (mark - previousDistance) * piece / pieces;
      const int node = AddNode(graph, lane.PointAt(distance));
      if (previous >= 0) graph.edges.push_back({previous, node});
      previous = node;
    }
    lane.nodeAt[mark] = previous;
    previousDistance = mark;
  }
}

// A movement through a crossing from the end of one lane to the start of
// another: straight on, or a quarter circle that keeps clear of the kerb.
void AddMovement(LaneGraph& graph, const Lane& in, const Lane& out) {
  // These lookups throw unless AddLaneNodes has already run for both lanes.
  const int from = in.nodeAt.at(in.length());
  const int to = out.nodeAt.at(0.0);
  const glm::dvec2 d = in.direction;
  const glm::dvec2 e = out.direction;
  if (glm::dot(d, e) > 0.5) {
    graph.edges.push_back({from, to});
    return;
  }
  const glm::dvec2 chord = out.start - in.end;
  // For a quarter circle the chord must reach equally far along both directions. From (0, 0)
  // heading (0, -1) to (6, -6) heading (1, 0), both are 6 and the centre is (6, 0).
  const double radius = glm::dot(chord, e);
  if (std::abs(glm::dot(chord, d) - radius) > 1e-9) throw std::logic_error("turn is not square");
  const glm::dvec2 centre = in.end + e * radius;
  int previous = from;
  // 0 and 90 degrees would repeat the lanes' own end nodes, so only three points between them are
  // added, joined by four edges. In the example above, 45 degrees gives about (1.76, -4.24).
  for (double degrees : {22.5, 45.0, 67.5}) {
    const double phi = degrees * std::numbers::pi / 180.0;
    const int node =
        AddNode(graph, centre - e * (radius * std::cos(phi)) + d * (radius * std::sin(phi)));
    graph.edges.push_back({previous, node});
    previous = node;
  }
  graph.edges.push_back({previous, to});
}

// The lanes that arrive at and leave each crossing, in the order of the
// lanes, so that a large grid need not search them all at every crossing.
struct CrossingLanes {
  std::vector<std::vector<const Lane*>> arriving;
  std::vector<std::vector<const Lane*>> leaving;
};

CrossingLanes LanesByCrossing(const Grid& grid, const std::vector<Lane>& lanes) {
  const auto index = [&grid](Crossing c) {
    return static_cast<std::size_t>(c.i * grid.streets + c.j);
  };
  const std::size_t crossings = static_cast<std::size_t>(grid.streets * grid.streets);
  CrossingLanes byCrossing{std::vector<std::vector<const Lane*>>(crossings),
                           std::vector<std::vector<const Lane*>>(crossings)};
  for (const Lane& lane : lanes) {
    byCrossing.arriving[index(lane.to)].push_back(&lane);
    byCrossing.leaving[index(lane.from)].push_back(&lane);
  }
  return byCrossing;
}

void BuildGraph(City& city, std::vector<Lane>& lanes, const std::vector<PendingPlace>& places) {
  for (Lane& lane : lanes) AddLaneNodes(city.graph, lane);
  const CrossingLanes byCrossing = LanesByCrossing(city.grid, lanes);
  for (std::size_t crossing = 0; crossing < byCrossing.arriving.size(); ++crossing) {
    for (const Lane* in : byCrossing.arriving[crossing]) {
      for (const Lane* out : byCrossing.leaving[crossing]) {
        if (glm::dot(in->direction, out->direction) > -0.5) AddMovement(city.graph, *in, *out);
      }
    }
  }
  for (const PendingPlace& place : places) {
    const Lane& lane = lanes[static_cast<std::size_t>(place.lane)];
    place.place->node = lane.nodeAt.at(lane.placeDistance);
  }
}

glm::dvec4 FacadeColour(Random& random) {
  static constexpr std::array<glm::dvec3, 8> kPalette{{{0.78, 0.76, 0.72},
                                                       {0.86, 0.80, 0.66},
                                                       {0.66, 0.36, 0.28},
                                                       {0.93, 0.91, 0.85},
                                                       {0.45, 0.58, 0.70},
                                                       {0.60, 0.62, 0.64},
                                                       {0.80, 0.60, 0.45},
                                                       {0.55, 0.66, 0.55}}};
  const glm::dvec3 base = kPalette[static_cast<std::size_t>(random.Index(kPalette.size()))];
  // Alpha stays 1. Each channel is scaled by its own draw, so facades vary in hue as well as
  // brightness.
  glm::dvec4 colour{1.0};
  for (int c = 0; c < 3; ++c)
    colour[c] = Round(std::min(1.0, base[c] * random.Uniform(0.9, 1.06)), 0.001);
  return colour;
}

// Downtown stands tall, the edges of the city low.
double BuildingHeight(const Grid& grid, glm::dvec2 centre, Random& random) {
  const double reach = grid.groundHalf() + 20.0;
  const double closeness = std::max(0.0, 1.0 - glm::length(centre) / reach);
  const double height = 8.0 + 42.0 * std::pow(closeness, 1.5) + random.Uniform(-3.0, 9.0);
  return Round(std::clamp(height, 6.0, 60.0), 0.5);
}

void AddTree(City& city, glm::dvec2 at, Random& random) {
  const double height = Round(random.Uniform(5.0, 8.0), 0.1);
  city.trees.push_back({Round(OnGround(at), 0.01), height, Round(height * 0.55, 0.1)});
}

void AddPark(City& city, glm::dvec2 centre, Random& random) {
  const int trees = 2 + random.Index(2);
  for (int t = 0; t < trees; ++t) {
    AddTree(city, centre + glm::dvec2(random.Uniform(-6.0, 6.0), random.Uniform(-6.0, 6.0)),
            random);
  }
}

// Each block is built in one kind, so that the look changes from one
// stretch of street to the next; the draw comes from a stream of its own,
// which leaves the city's layout as it was.
citymodels::BuildingKind BlockKind(int i, int j) {
  Random kinds(kSeed ^ static_cast<std::uint32_t>(7919 * i + 104729 * j + 1));
  const double draw = kinds.Unit();
  if (draw < 0.45) return citymodels::BuildingKind::kFlats;
  if (draw < 0.75) return citymodels::BuildingKind::kTerrace;
  return citymodels::BuildingKind::kOffice;
}

// The model of the block's kind whose storeys best fill the height; a
// kind that is not built so high or so low gives way to flats or offices.
std::string FacadeModel(citymodels::BuildingKind kind, double height) {
  int storeys = citymodels::kStoreyCounts.front();
  for (int count : citymodels::kStoreyCounts) {
    if (std::abs(count * citymodels::kStoreyHeight - height) <
        std::abs(storeys * citymodels::kStoreyHeight - height)) {
      storeys = count;
    }
  }
  if (!citymodels::Builds({kind, storeys})) {
    kind = storeys > citymodels::kFlatsMostStoreys ? citymodels::BuildingKind::kOffice
                                                   : citymodels::BuildingKind::kFlats;
  }
  return citymodels::ModelName({kind, storeys});
}

// A block's lots lie in a 3 x 3 grid: a building or a small park on each
// outer lot, facing the pavement, and a courtyard of trees in the middle.
void AddBlock(City& city, int i, int j, Random& random) {
  const glm::dvec2 origin{city.grid.StreetAt(i) + D::kLotSetback,
                          city.grid.StreetAt(j) + D::kLotSetback};
  const citymodels::BuildingKind kind = BlockKind(i, j);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const glm::dvec2 cell = origin + glm::dvec2(column + 0.5, row + 0.5) * kBlockCell;
      if (row == 1 && column == 1) {
        AddPark(city, cell, random);
        continue;
      }
      if (random.Chance(0.08)) {
        AddPark(city, cell, random);
        continue;
      }
      const glm::dvec2 size{Round(random.Uniform(12.0, 18.0), 0.5),
                            Round(random.Uniform(12.0, 18.0), 0.5)};
      const glm::dvec2 slack = (glm::dvec2(kBlockCell) - size) * 0.5;
      const glm::dvec2 pull{column == 1 ? random.Uniform(-1.0, 1.0) : column - 1.0,
                            row == 1 ? random.Uniform(-1.0, 1.0) : row - 1.0};
      const glm::dvec2 centre = cell + slack * pull;
      const double height = BuildingHeight(city.grid, centre, random);
      city.buildings.push_back({Round(OnGround(centre, height * 0.5), 0.01),
                                {size.x, height, size.y},
                                FacadeColour(random),
                                FacadeModel(kind, height)});
    }
  }
}

void AddBuildings(City& city, Random& random) {
  for (int i = 0; i + 1 < city.grid.streets; ++i) {
    for (int j = 0; j + 1 < city.grid.streets; ++j) AddBlock(city, i, j, random);
  }
}

bool NearPassengers(const City& city, glm::dvec2 point, double distance) {
  for (const ParkingPoint& parking : city.parkingPoints) {
    for (const glm::dvec3& spot : parking.passengers) {
      // Measured on the ground plane, ignoring height.
      if (glm::length(glm::dvec2(spot.x, spot.z) - point) < distance) return true;
    }
  }
  return false;
}

// Lamp posts stand at the back of the pavements, clear of the passengers,
// and away from the crossings, where a chase camera swinging round a
// corner sweeps over the pavement.
void AddLampPosts(City& city, const std::vector<Lane>& lanes) {
  const double backOfPavement = D::kLaneWidth * 0.5 + D::kPavementWidth - 0.4;
  for (const Lane& lane : lanes) {
    for (double distance : {20.0, 42.0}) {
      const glm::dvec2 at = lane.PointAt(distance) + RightOf(lane.direction) * backOfPavement;
      if (NearPassengers(city, at, 4.0)) continue;
      city.lampPosts.push_back({Round(OnGround(at, D::kPavementHeight), 0.01)});
    }
  }
}

// A row of trees on the open land around the city, except to the east.
void AddEdgeTrees(City& city, Random& random) {
  const double line = -city.grid.StreetAt(0) + 22.0;
  for (double along = -line; along <= line; along += 20.0) AddTree(city, {-line, along}, random);
  for (double along = -line + 20.0; along <= city.grid.StreetAt(city.grid.streets - 1);
       along += 20.0) {
    AddTree(city, {along, -line}, random);
    AddTree(city, {along, line}, random);
  }
}

}  // namespace

City GenerateCity(const CityOptions& options) {
  City city;
  city.seed = kSeed;
  city.grid = GridOf(options);
  city.districts = DistrictsOf(options, city.grid);
  Random random(kSeed);
  const double half = city.grid.groundHalf();
  city.ground = {glm::dvec2(-half), glm::dvec2(half)};
  city.reserved = {{half, -half}, {half + D::kReservedWidth, half}};
  AddStreets(city);
  std::vector<Lane> lanes = AddRoads(city);
  const std::vector<PendingPlace> places = PlaceVehiclesAndPassengers(city, lanes, random);
  BuildGraph(city, lanes, places);
  AddBuildings(city, random);
  AddLampPosts(city, lanes);
  AddEdgeTrees(city, random);
  city.harbour = PlanHarbour(city);
  city.bounds = PlanBounds(city);
  return city;
}

}  // namespace citygen
