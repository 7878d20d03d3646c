// The one writer of the asset generators. A generator's files go under its
// output folder, beside hand-written ones, so it also writes TOOL.manifest
// there: the names it wrote, which the freshness check reads, and which the
// next run reads to remove what it no longer generates.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct GeneratedFile {
  std::string name;  // relative to the output folder; may hold folders ("city/layout.json")
  std::string bytes;
};

// "citygen" -> "citygen.manifest"
std::string ManifestName(const std::string& tool);

// One name a line, sorted, after a comment line.
std::string ManifestText(const std::string& tool, std::vector<std::string> names);

// The names a manifest lists; none when it does not exist.
std::vector<std::string> ReadManifest(const std::filesystem::path& path);

// Writes the files and the manifest under the folder (made as needed), and
// removes the files the folder's previous manifest lists that are no
// longer generated. Throws std::runtime_error, with one line, on a bad name
// or a failed write.
void WriteGeneratedFiles(const std::string& tool, const std::filesystem::path& folder,
                         const std::vector<GeneratedFile>& files);

}  // namespace tools
