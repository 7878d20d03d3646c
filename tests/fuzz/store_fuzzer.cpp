// Bytes as the preference store's file: they are written as
// preferences.sqlite3 in an empty data directory, the store is opened and
// read, a value is written, and the store is opened again. Whatever the file
// held, opening never crashes, and the value written is there afterwards or
// its loss was reported when the store closed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/store/store_service.h"
#include "fuzz/fuzz_support.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;
using namespace curbside;

void EmptyDirectory(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

// Keys the game keeps, of both kinds, so that reading touches the rows a
// file is likely to hold.
void ReadKeys() {
  for (const char* key : {"TotalEarning", "VehicleSelected", "Level", "GameOver", "k", ""}) {
    (void)PreferenceStore::GetInt(key);
    (void)PreferenceStore::GetString(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  const fs::path& dir = fuzz::ScratchDirectory("store");
  EmptyDirectory(dir);
  std::ofstream(detail::PreferenceStorePath(dir), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  detail::OpenPreferenceStore(dir);
  ReadKeys();
  PreferenceStore::SetInt("FuzzWritten", 7);
  PreferenceStore::SetString("FuzzText", "seven");
  detail::ClosePreferenceStore();
  // A file SQLite cannot use is left alone and the run keeps its values in
  // memory; that is sound as long as the loss is reported, never silent.
  const bool lossReported = !detail::UnsavedPreferenceKeys().empty();

  detail::OpenPreferenceStore(dir);
  ReadKeys();
  const bool kept = PreferenceStore::GetInt("FuzzWritten") == 7 &&
                    PreferenceStore::GetString("FuzzText") == "seven";
  detail::ClosePreferenceStore();
  if (!kept && !lossReported) {
    std::cerr << "store_fuzzer: a value written to the store was gone after reopening it\n";
    std::abort();
  }
  return 0;
}
