// Preference store costs: a read served from memory, a committed write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/store_service.h"
#include "platform/engine/preferences.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// A store in a directory of its own, removed when the benchmark ends.
class ScratchStore {
 public:
  ScratchStore() {
    // mkdtemp fills in the X's in place, so it needs a writable buffer, and afterwards the pattern
    // holds the real directory name.
    std::string pattern = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    detail::OpenPreferenceStore(dir_);
  }
  ~ScratchStore() {
    // The store is closed before its directory is deleted. The error_code overload reports a
    // failed removal without throwing from the destructor.
    detail::ClosePreferenceStore();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // A copy would close the store and delete the directory a second time.
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  fs::path dir_;
};

void BM_PreferenceGetInt(benchmark::State& state) {
  const ScratchStore store;
  // Fifty other keys keep the lookup from running against a store with a single entry.
  for (int i = 0; i < 50; ++i) PreferenceStore::SetInt("Key" + std::to_string(i), i);
  const std::string key = "TotalEarning";
  PreferenceStore::SetInt(key, 1234);
  for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::GetInt(key));
}
BENCHMARK(BM_PreferenceGetInt);

void BM_PreferenceSetIntCommitted(benchmark::State& state) {
  const ScratchStore store;
  const std::string key = "TotalEarning";
  std::int32_t value = 0;
  // The value goes up each time, so no write repeats the one before it.
  for (auto _ : state) PreferenceStore::SetInt(key, ++value);
}
BENCHMARK(BM_PreferenceSetIntCommitted);

}  // namespace
}  // namespace curbside
