// glTF binary models: what a good file gives, and that every broken one is
// a one-line error naming the file, in the loader and in the mesh library.
#include "engine/render/model_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/gfx/dummy_device.h"
#include "engine/render/mesh_library.h"
#include "support/glb_file.h"

namespace curbside::detail {
namespace {

using namespace testing::glb;

// Builds glTF files in memory, parses them and checks the mesh, the images or the error text.
// Broken files come from one table, and ExpectOneLine holds errors from ParseModel and from
// MeshLibrary::LoadModel to the same form. The library tests write such files to a temporary
// directory and use a DummyDevice, whose count of resources shows whether something was made
// again. Find answers a failure with an invalid id, where LoadModel throws.
TEST(ModelLoaderTest, ReadsTrianglesPlacedByTheirNodesWithTheBaseColourAndTexture) {
  const TriangleFile file = TriangleBinary();
  const ModelData model = ParseModel(Glb(TriangleJson(file), file.bin), "triangle.glb");
  ASSERT_EQ(model.mesh.vertices.size(), 3u);
  ASSERT_EQ(model.mesh.parts.size(), 1u);
  EXPECT_EQ(model.mesh.parts[0].count, 3);
  EXPECT_EQ(model.mesh.vertices[1].position, glm::vec3(2, 2, 0)) << "scaled, then lifted";
  EXPECT_EQ(model.mesh.vertices[2].position, glm::vec3(0, 4, 0));
  EXPECT_EQ(model.mesh.vertices[0].normal, glm::vec3(0, 0, 1)) << "made from the face";
  EXPECT_EQ(model.mesh.vertices[0].color, glm::vec4(1, 0.5f, 0.25f, 1));
  ASSERT_EQ(model.images.size(), 1u);
  EXPECT_EQ(model.mesh.parts[0].texture, 0);
  EXPECT_EQ(model.images[0].width, 2);
  EXPECT_EQ(Bytes(model.images[0].rgba.begin(), model.images[0].rgba.begin() + 4),
            (Bytes{255, 0, 0, 255}));
}

struct BrokenCase {
  const char* name;
  Bytes file;
  // Left empty where the test asks only that some reason follows the label.
  const char* reason;  // part of the message
};

std::vector<BrokenCase> BrokenCases() {
  const TriangleFile file = TriangleBinary();
  const Bytes good = Glb(TriangleJson(file), file.bin);
  // The image's view past its buffer: the buffer ends inside the PNG, or
  // before the view starts (the binary chunk still holds every byte).
  const auto imageView = [&file](std::size_t bufferLength, std::size_t viewOffset) {
    std::string json = TriangleJson(file);
    // The searched text must occur in the JSON exactly as spelt here: when find gives npos,
    // std::string::replace throws std::out_of_range. Only the first match is changed.
    const auto replace = [&json](const std::string& from, const std::string& to) {
      json.replace(json.find(from), from.size(), to);
    };
    replace(R"("buffers": [{"byteLength": )" + std::to_string(file.bin.size()),
            R"("buffers": [{"byteLength": )" + std::to_string(bufferLength));
    replace(R"("byteOffset": )" + std::to_string(file.pngOffset),
            R"("byteOffset": )" + std::to_string(viewOffset));
    return Glb(json, file.bin);
  };
  Bytes externalBuffer = Glb(R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 4, "uri": "../../etc/passwd"}]})",
                             {});
  // The order matters to the library test, which takes entry 1, the file cut short, as its broken
  // model. New cases belong after it.
  return {
      {"not glTF at all", Bytes{'h', 'e', 'l', 'l', 'o', '\n', 'x'}, ""},
      {"cut short", Bytes(good.begin(), good.begin() + 60), ""},
      {"an accessor past its buffer", Glb(TriangleJson(file, "1000"), file.bin), ""},
      {"an index past the vertices", Glb(TriangleJson(file, "2"), file.bin), "index"},
      {"a node its own child", Glb(TriangleJson(file, "3", "[0]"), file.bin), "twice"},
      {"a child that does not exist", Glb(TriangleJson(file, "3", "[9]"), file.bin), "node 9"},
      {"a sparse accessor",
       Glb(TriangleJson(file, "3", "[1]",
                        R"(, "sparse": {"count": 1, "indices": {"bufferView": 1,
                        "componentType": 5123}, "values": {"bufferView": 0}})"),
           file.bin),
       ""},
      {"a buffer in another file", externalBuffer, ""},
      {"an image running past its buffer", imageView(file.pngOffset + 10, file.pngOffset),
       "image 0 reaches past the end of its buffer"},
      {"an image starting past its buffer", imageView(file.pngOffset, file.bin.size() + 64),
       "image 0 reaches past the end of its buffer"},
      {"no meshes", Glb(R"({"asset": {"version": "2.0"}})", {}), "no triangles"},
  };
}

void ExpectOneLine(const std::string& message, const std::string& label, const char* reason) {
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  // Searching backwards from position 0 can match only at the very start of the message.
  EXPECT_EQ(message.rfind("model " + label + ": ", 0), 0u) << message;
  // The fixed text around the label takes 8 characters, so at least 3 more must follow it.
  EXPECT_GT(message.size(), label.size() + 10) << "a reason follows: " << message;
  // An empty reason is found in any message, so such cases rest on the checks above.
  EXPECT_NE(message.find(reason), std::string::npos) << message;
}

TEST(ModelLoaderTest, ABrokenFileIsAOneLineErrorNamingIt) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    // Only ModelError is caught, so an exception of another type fails the test as well.
    try {
      ParseModel(c.file, "broken.glb");
      ADD_FAILURE() << "loaded";
    } catch (const ModelError& error) {
      ExpectOneLine(error.what(), "broken.glb", c.reason);
    }
  }
}

// A chain of nodes, each the parent of the next and lifting it by 1 mm;
// only the last holds the triangle.
std::string ChainJson(const TriangleFile& file, int depth) {
  std::string nodes;
  // Writes depth - 1 linking nodes, where node i names node i + 1 as its child. The last node is
  // added after the loop and ends the list without a comma; a depth of 1 gives just that node.
  for (int i = 0; i + 1 < depth; ++i) {
    nodes += R"({"translation": [0, 0.001, 0], "children": [)" + std::to_string(i + 1) + "]},";
  }
  nodes += R"({"mesh": 0})";
  // Three positions of three 4-byte floats take 36 bytes, and the three 2-byte indices after them
  // take 6, which is what the two views describe.
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [)" +
         nodes + R"(], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "buffers": [{"byteLength": )" +
         std::to_string(file.bin.size()) + "}]}";
}

TEST(ModelLoaderTest, ADeepChainOfNodesIsPlacedByEveryOneOfThem) {
  const TriangleFile file = TriangleBinary();
  const ModelData model = ParseModel(Glb(ChainJson(file, 20000), file.bin), "chain.glb");
  ASSERT_EQ(model.mesh.vertices.size(), 3u);
  // 20000 nodes make 19999 lifts of 0.001, so the vertex at height 1 ends near 20.999. The
  // tolerance leaves room for rounding over that many sums.
  EXPECT_NEAR(model.mesh.vertices[2].position.y, 1.0f + 19999 * 0.001f, 0.01f);
}

// Holds model files on disk for the library tests. The process id in the directory's name keeps
// test processes running side by side from sharing files, and TearDown removes the directory with
// all it holds.
class ModelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        std::filesystem::temp_directory_path() / ("curbside-models-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  void Write(const std::string& name, const Bytes& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // library looks for it. Binary mode keeps the bytes unchanged.
    std::ofstream(directory_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path directory_;
};

TEST_F(ModelFilesTest, TheLibraryLoadsAModelOnceAndABrokenOneReadsAsNone) {
  const TriangleFile file = TriangleBinary();
  Write("triangle.glb", Glb(TriangleJson(file), file.bin));
  Write("broken.glb", BrokenCases()[1].file);
  DummyDevice device;
  MeshLibrary meshes(device);
  meshes.SetModelDirectory(directory_);

  const MeshId triangle = meshes.Find("triangle");
  ASSERT_TRUE(triangle.valid());
  // Noted after the first load, so that the later check shows that neither the repeated Find nor
  // the failing names made anything on the device.
  const int made = device.stats().resourcesMade;
  EXPECT_EQ(made, 2) << "the vertices and the texture";
  EXPECT_EQ(meshes.Find("triangle"), triangle);
  EXPECT_TRUE(meshes.Find(triangle)->partImages[0].valid());

  // One file is damaged, one does not exist, and two names contain a path separator. Each is asked
  // for twice, because the second answer must be the same.
  for (const std::string name : {"broken", "missing", "../triangle", "a/b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(meshes.Find(name).valid());
    EXPECT_FALSE(meshes.Find(name).valid()) << "asked again";
  }
  EXPECT_EQ(device.stats().resourcesMade, made);
  try {
    meshes.LoadModel(directory_ / "missing.glb");
    ADD_FAILURE() << "loaded";
  } catch (const ModelError& error) {
    ExpectOneLine(error.what(), (directory_ / "missing.glb").string(), "cannot read");
  }
}

// A texture the device refuses (wider than it takes) is told once, and the
// model is drawn without it rather than tried again every frame.
TEST_F(ModelFilesTest, ATextureTheDeviceRefusesIsToldOnceAndTheModelDrawnWithoutIt) {
  const TriangleFile file = TriangleBinary();
  Write("triangle.glb", Glb(TriangleJson(file), file.bin));
  // The triangle's texture is 2 x 2, so a limit of 1 makes the device refuse it while the mesh
  // itself still loads.
  DummyDevice device(/*maxImageSize=*/1);
  MeshLibrary meshes(device);
  meshes.SetModelDirectory(directory_);
  const std::size_t mark = LogMark();

  const MeshId triangle = meshes.Find("triangle");
  ASSERT_TRUE(triangle.valid());
  EXPECT_FALSE(meshes.Find(triangle)->partImages[0].valid());
  // Asked again before the log is read, so a repeated message would show in the count below.
  EXPECT_EQ(meshes.Find("triangle"), triangle);
  const auto lines = LoggedSince(mark).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "model " + (directory_ / "triangle.glb").string() +
                          ": image 0 cannot be used (an image of 2 x 2 pixels is larger than the "
                          "1 the GPU takes); its parts are drawn without it");
}

}  // namespace
}  // namespace curbside::detail
