// Which GL_RENDERER strings mean a CPU rasteriser, as mesa names them.
#include <gtest/gtest.h>

#include "engine/render/gfx/gl_device.h"

namespace curbside::detail {
namespace {

TEST(SoftwareRenderer, KnownByMesasNamesOnly) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"softpipe", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6800 (radeonsi, navi21, LLVM 15.0.7, DRM 3.49)", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) {
    EXPECT_EQ(IsSoftwareRendererName(name), software) << name;
  }
}

}  // namespace
}  // namespace curbside::detail
