// The persistent key-value store of progress and settings: 32-bit integers
// and strings by case-sensitive key. An unset integer reads 0 and an unset
// string reads empty. Every write is committed at once; reads come from memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace curbside {

class PreferenceStore {
 public:
  // What a key holds: the last write decides whether it is an integer or a
  // string, and a read of the other type sees its fallback.
  using Value = std::variant<std::int32_t, std::string>;
  using Change = std::vector<std::pair<std::string, Value>>;

  static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetString(const std::string& key, const std::string& value);

  // Writes several keys as one change, e.g. a purchase:
  //   PreferenceStore::SetMany({{"TotalEarning", 500}, {"Vehicle2", 1}});
  // Reads see all of them at once, and a crash leaves the file holding all
  // of them or none. A write the store refuses keeps the whole change in
  // memory and saves it whole later, as a single write would be; a key
  // named twice keeps its last value.
  static void SetMany(const Change& change);
};

// Booleans served by the remote-settings service, with a fallback when it
// holds no value.
class RemoteSettings {
 public:
  static bool GetBool(const std::string& key, bool fallback);
};

}  // namespace curbside
