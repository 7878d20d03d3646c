// One crossing of two two-way streets, laid out as the city's are: the
// crossing square reaches 9 m from the centre, traffic keeps to the right
// 2 m off the street's middle, each arm runs 60 m out in three pieces, and
// from each arm a movement goes straight on, left and right (a turn bends
// once on the way). No U-turns.
#pragma once

#include <array>
#include <vector>

#include "game/level/road_network.h"

namespace curbside::testing {

struct PlusCrossing {
  static constexpr float kHalf = 9.0f;
  static constexpr float kArm = 60.0f;
  static constexpr float kKeepRight = 2.0f;
  // Headings of the four arms' arriving lanes: north (-z), east, south, west.
  static constexpr std::array<glm::vec3, 4> kHeadings{
      {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}}};

  RoadNetwork network;
  std::array<std::vector<int>, 4> arriving;  // edge indices in driving order, per heading
  std::array<std::vector<int>, 4> leaving;

  static glm::vec3 RightOf(glm::vec3 heading) { return {-heading.z, 0.0f, heading.x}; }

  PlusCrossing() {
    std::vector<glm::vec3> nodes;
    std::vector<LaneEdge> edges;
    std::array<int, 4> entry{};
    std::array<int, 4> exit{};
    const auto lane = [&](glm::vec3 from, glm::vec3 to, std::vector<int>& pieces) {
      int previous = static_cast<int>(nodes.size());
      nodes.push_back(from);
      for (int k = 1; k <= 3; ++k) {
        nodes.push_back(from + (to - from) * (static_cast<float>(k) / 3.0f));
        pieces.push_back(static_cast<int>(edges.size()));
        edges.push_back({previous, previous + 1});
        ++previous;
      }
      return std::pair{static_cast<int>(nodes.size()) - 4, static_cast<int>(nodes.size()) - 1};
    };
    for (std::size_t h = 0; h < 4; ++h) {
      const glm::vec3 d = kHeadings[h];
      const glm::vec3 r = RightOf(d) * kKeepRight;
      entry[h] = lane(-d * kArm + r, -d * kHalf + r, arriving[h]).second;
      exit[h] = lane(d * kHalf + r, d * kArm + r, leaving[h]).first;
    }
    for (std::size_t in = 0; in < 4; ++in) {
      for (std::size_t out = 0; out < 4; ++out) {
        if (out == (in + 2) % 4) continue;  // back the way it came
        if (out == in) {
          edges.push_back({entry[in], exit[out]});
          continue;
        }
        const glm::vec3 a = nodes[static_cast<std::size_t>(entry[in])];
        const glm::vec3 b = nodes[static_cast<std::size_t>(exit[out])];
        const glm::vec3 chord = b - a;
        const glm::vec3 knee = a + kHeadings[in] * (glm::dot(chord, kHeadings[in]) * 0.7f) +
                               kHeadings[out] * (glm::dot(chord, kHeadings[out]) * 0.3f);
        nodes.push_back(knee);
        const int kneeNode = static_cast<int>(nodes.size()) - 1;
        edges.push_back({entry[in], kneeNode});
        edges.push_back({kneeNode, exit[out]});
      }
    }
    network = RoadNetwork(std::move(nodes), std::move(edges));
  }
};

}  // namespace curbside::testing
