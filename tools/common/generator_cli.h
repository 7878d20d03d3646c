// The command line shared by the asset generators:
//
//   TOOL --out DIR [--OPTION N ...]
//
// writes every file of the tool under DIR (made if missing) with the one
// writer (generated_files.h). A generator always writes the same bytes for
// the same options, so its checked-in output can be compared with a fresh
// run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/common/generated_files.h"

namespace tools {

// A whole-number option of one generator: --name N.
struct NumberOption {
  std::string name;  // without the dashes
  std::string help;  // what N is, with its default
  std::function<void(int)> set;
};

// Parses the command line, generates and writes; returns the exit status
// (0, or 2 with one line on stderr). What `generate` throws is that line.
int RunGenerator(const std::string& tool, int argc, char** argv,
                 const std::function<std::vector<GeneratedFile>()>& generate,
                 const std::vector<NumberOption>& options = {});

}  // namespace tools
