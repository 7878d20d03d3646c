// The persistent key-value store of progress and settings: 32-bit integers
// and strings by case-sensitive key. An unset integer reads 0 and an unset
// string reads empty. Every write is committed at once; reads come from memory.
#pragma once

#include <cstdint>
#include <string>

namespace curbside {

class PreferenceStore {
 public:
  static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetString(const std::string& key, const std::string& value);
};

// Booleans served by the remote-settings service, with a fallback when it
// holds no value.
class RemoteSettings {
 public:
  static bool GetBool(const std::string& key, bool fallback);
};

}  // namespace curbside
