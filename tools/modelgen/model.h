// The in-memory form of one generated model: materials, meshes with one
// part per material, a tree of named nodes and looping rotation animations.
// The builders in this folder fill it; EncodeGlb turns it into a .glb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace modelgen {

struct Material {
  std::string name;
  glm::vec4 baseColor{1.0f};
  float metallic = 0.0f;
  float roughness = 0.8f;
  glm::vec3 emissive{0.0f};
};

// The triangles of one material, counter-clockwise seen from outside.
// Colours, where a part has them, multiply its material's per vertex.
struct MeshPart {
  int material = 0;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec3> colors;
  std::vector<std::uint16_t> indices;
};

struct Mesh {
  std::string name;
  std::vector<MeshPart> parts;
};

// Nodes carry only a translation: every rest pose is unrotated, so code that
// turns a part (a wheel, the door, a limb) can set its rotation outright.
struct Node {
  std::string name;
  glm::vec3 translation{0.0f};
  int mesh = -1;
  std::vector<int> children;
};

// Rotations of one node, one per key time of its animation.
struct RotationTrack {
  int node = -1;
  std::vector<glm::quat> rotations;
};

// A looping animation: its last key repeats its first.
struct Animation {
  std::string name;
  std::vector<float> times;
  std::vector<RotationTrack> tracks;
};

struct Model {
  std::vector<Material> materials;
  std::vector<Mesh> meshes;
  std::vector<Node> nodes;
  std::vector<int> roots;
  std::vector<Animation> animations;

  int AddMaterial(Material material);
  int AddMesh(Mesh mesh);
  // A node under `parent`, or a root of the scene when parent is kRoot.
  static constexpr int kRoot = -1;
  int AddNode(std::string name, int parent, glm::vec3 translation = glm::vec3(0.0f), int mesh = -1);
};

}  // namespace modelgen
