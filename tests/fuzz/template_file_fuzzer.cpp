// Template file text through the template loader: the input is written as
// prefabs/Fuzz.json beside copies of the game's templates (which it may
// place), then loaded and built. Every input either builds or is refused with
// a SceneError.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path& AssetDirectory() {
  static const fs::path assets = [] {
    curbside::fuzz::StartEngine();
    const fs::path dir = curbside::fuzz::ScratchDirectory("templates");
    fs::copy(fs::path(CURBSIDE_ASSET_DIR) / "prefabs", dir / "prefabs",
             fs::copy_options::recursive);
    fs::create_directories(dir / "scenes");
    curbside::detail::AssetCatalog::Get().Configure(dir, {});
    return dir;
  }();
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curbside::detail;
  const fs::path file = AssetDirectory() / "prefabs" / "Fuzz.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ClearPrefabCache();
  try {
    BuildPrefab(*LoadPrefab("Fuzz"));
  } catch (const SceneError&) {
  }
  return 0;
}
