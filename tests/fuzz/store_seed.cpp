// Makes a valid preference store holding integers and strings, as the seed
// of the store fuzzer. Usage: store_seed OUTPUT_FILE
#include <filesystem>
#include <iostream>

#include "engine/store/store_service.h"
#include "fuzz/fuzz_support.h"
#include "platform/engine.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace curbside;
  if (argc != 2) {
    std::cerr << "usage: store_seed OUTPUT_FILE\n";
    return 2;
  }
  const fs::path& dir = fuzz::ScratchDirectory("store-seed");
  detail::OpenPreferenceStore(dir);
  PreferenceStore::SetInt("TotalEarning", 250);
  PreferenceStore::SetInt("Level", -3);
  PreferenceStore::SetInt("VehicleSelected", 2147483647);
  PreferenceStore::SetString("GameOver", "TimeUp");
  PreferenceStore::SetString("k", "caf\xc3\xa9");
  detail::ClosePreferenceStore();
  fs::copy_file(detail::PreferenceStorePath(dir), argv[1], fs::copy_options::overwrite_existing);
  return 0;
}
