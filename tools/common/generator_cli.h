// The command line shared by the asset generators:
//
//   TOOL --out DIR    writes every file of the tool into DIR (made if missing)
//
// A generator always writes the same bytes, so its checked-in output can be
// compared with a fresh run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct GeneratedFile {
  std::string name;
  std::string bytes;
};

// Parses the command line, generates and writes; returns the exit status
// (0, or 2 with one line on stderr).
int RunGenerator(const std::string& tool, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& generate);

}  // namespace tools
