// SPDX-License-Identifier: MIT
// How the build's own tools (qorfonts, qorrc) write the source they make:
// beside the old file, then over it, so that a build that stops halfway
// leaves no half-written source behind.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace qor::tools {

// Writes `text` to `path`; false, with "PROGRAM: cannot write ..." on
// standard error, when it could not.
inline bool WriteGeneratedSource(const char* program, const std::filesystem::path& path,
                                 const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write %s\n", program, temporary.string().c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.string().c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace qor::tools
