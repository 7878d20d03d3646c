// Hand-made glTF binary files for the tests of the model loader and of
// what draws models: a .glb of any JSON and binary chunk, and one textured
// triangle whose JSON can be bent into a broken file.
#pragma once

#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace curbside::testing::glb {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

inline void AppendWord(Bytes& out, std::uint32_t word) {
  Append(out, &word, sizeof word);
}

// A .glb of a JSON chunk and a binary chunk (none if empty), each padded to four bytes.
inline Bytes Glb(std::string json, Bytes bin) {
  while (json.size() % 4 != 0) json += ' ';
  while (bin.size() % 4 != 0) bin.push_back(0);
  const std::size_t binChunk = bin.empty() ? 0 : 8 + bin.size();
  Bytes out;
  AppendWord(out, 0x46546C67);  // "glTF"
  AppendWord(out, 2);
  AppendWord(out, static_cast<std::uint32_t>(12 + 8 + json.size() + binChunk));
  AppendWord(out, static_cast<std::uint32_t>(json.size()));
  AppendWord(out, 0x4E4F534A);  // "JSON"
  Append(out, json.data(), json.size());
  if (bin.empty()) return out;
  AppendWord(out, static_cast<std::uint32_t>(bin.size()));
  AppendWord(out, 0x004E4942);  // "BIN"
  Append(out, bin.data(), bin.size());
  return out;
}

// One triangle (positions then three short indices), and a PNG after them:
// 2 x 2 pixels unless asked, the first one red.
struct TriangleFile {
  Bytes bin;
  std::size_t pngOffset = 0;
  std::size_t pngSize = 0;
};

inline TriangleFile TriangleBinary(int imageWidth = 2, int imageHeight = 2) {
  TriangleFile file;
  const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  Append(file.bin, positions, sizeof positions);
  const std::uint16_t indices[] = {0, 1, 2, 0};  // the last one pads to four bytes
  Append(file.bin, indices, sizeof indices);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(imageWidth * imageHeight) * 4, 9);
  const std::uint8_t first[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
  std::copy_n(first, std::min(sizeof first, pixels.size()), pixels.begin());
  file.pngOffset = file.bin.size();
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        Append(*static_cast<Bytes*>(context), data, static_cast<std::size_t>(size));
      },
      &file.bin, imageWidth, imageHeight, 4, pixels.data(), imageWidth * 4);
  file.pngSize = file.bin.size() - file.pngOffset;
  return file;
}

// The triangle's JSON; the fields in the replacements table swap out parts.
inline std::string TriangleJson(const TriangleFile& file, const std::string& positionCount = "3",
                                const std::string& children = "[1]",
                                const std::string& index = "") {
  const std::string size = std::to_string(file.bin.size());
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"translation": [0, 2, 0], "children": )" +
         children + R"(}, {"mesh": 0, "scale": [2, 2, 2]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1],
                                            "baseColorTexture": {"index": 0}}}],
    "textures": [{"source": 0}],
    "images": [{"bufferView": 2, "mimeType": "image/png"}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": )" +
         positionCount + R"(, "type": "VEC3"},
      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR")" +
         index + R"(}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                    {"buffer": 0, "byteOffset": )" +
         std::to_string(file.pngOffset) + R"(, "byteLength": )" + std::to_string(file.pngSize) +
         R"(}],
    "buffers": [{"byteLength": )" +
         size + "}]}";
}

}  // namespace curbside::testing::glb
