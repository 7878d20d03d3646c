#include "tools/common/generated_files.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace tools {

namespace {

constexpr char kComment = '#';

// A name stays inside the folder and survives the manifest's lines and the
// freshness check's CMake lists.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == kComment ||
      name.find_first_of("\n\r;\\") != std::string::npos) {
    return false;
  }
  const std::filesystem::path path(name);
  if (path.is_absolute() || path.lexically_normal().generic_string() != name) return false;
  return std::none_of(path.begin(), path.end(),
                      [](const std::filesystem::path& step) { return step == ".."; });
}

void CheckNames(const std::string& tool, const std::vector<GeneratedFile>& files) {
  std::set<std::string> seen = {ManifestName(tool)};
  for (const GeneratedFile& file : files) {
    if (!IsPlainName(file.name)) throw std::runtime_error("bad file name \"" + file.name + "\"");
    if (!seen.insert(file.name).second) {
      throw std::runtime_error("\"" + file.name + "\" is generated twice");
    }
  }
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void RemoveNoLongerGenerated(const std::filesystem::path& folder,
                             const std::vector<std::string>& before,
                             const std::vector<GeneratedFile>& files) {
  for (const std::string& name : before) {
    const bool generated =
        std::any_of(files.begin(), files.end(),
                    [&name](const GeneratedFile& file) { return file.name == name; });
    std::error_code ignored;
    if (!generated) std::filesystem::remove(folder / name, ignored);
  }
}

}  // namespace

std::string ManifestName(const std::string& tool) {
  return tool + ".manifest";
}

std::string ManifestText(const std::string& tool, std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string text = std::string(1, kComment) + " The files " + tool +
                     " writes into this folder; regenerate, do not edit.\n";
  for (const std::string& name : names) text += name + "\n";
  return text;
}

std::vector<std::string> ReadManifest(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line.front() == kComment) continue;
    if (!IsPlainName(line)) {
      throw std::runtime_error(path.string() + " lists a bad name \"" + line + "\"");
    }
    names.push_back(line);
  }
  return names;
}

void WriteGeneratedFiles(const std::string& tool, const std::filesystem::path& folder,
                         const std::vector<GeneratedFile>& files) {
  CheckNames(tool, files);
  const std::filesystem::path manifest = folder / ManifestName(tool);
  RemoveNoLongerGenerated(folder, ReadManifest(manifest), files);
  std::vector<std::string> names;
  for (const GeneratedFile& file : files) {
    Write(folder / file.name, file.bytes);
    names.push_back(file.name);
  }
  Write(manifest, ManifestText(tool, names));
}

}  // namespace tools
