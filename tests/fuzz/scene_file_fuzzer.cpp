// Scene file text through the scene loader: every input either builds or is
// refused with a SceneError. Templates it places come from the game's assets.
#include <cstddef>
#include <cstdint>

#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curbside::detail;
  curbside::fuzz::StartEngine();
  AssetCatalog::Get().AddSceneText("Fuzz", curbside::fuzz::AsText(data, size));
  try {
    BuildScene("Fuzz");
  } catch (const SceneError&) {
  }
  return 0;
}
