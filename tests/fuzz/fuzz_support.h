// Shared by the fuzz targets: the input as text and a private scratch
// directory that lives as long as the fuzzing process.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/engine.h"

namespace curbside::fuzz {

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// An empty directory of its own under the temporary directory, removed at exit.
inline const std::filesystem::path& ScratchDirectory(const std::string& name) {
  struct Directory {
    std::filesystem::path path;
    explicit Directory(const std::string& label)
        : path(std::filesystem::temp_directory_path() /
               ("curbside-fuzz-" + label + "-" + std::to_string(::getpid()))) {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Directory() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Directory directory(name);
  return directory.path;
}

// The engine the loaders and the store report to (the world, the toast),
// started once for the whole fuzzing process with a data directory of its own.
inline void StartEngine() {
  static const std::filesystem::path dataDir = [] {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("curbside-fuzz-engine-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  static detail::Engine engine([] {
    detail::EngineSetup setup;
    setup.dataDir = dataDir;
    return setup;
  }());
}

}  // namespace curbside::fuzz
