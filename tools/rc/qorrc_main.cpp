// SPDX-License-Identifier: MIT
// qorrc, the module's resource compiler, run by the build:
//   qorrc SCRIPT.rc MODULE.def OUTPUT.cpp
// compiles the script (and the files it names, read from its folder, see
// resource_file.h) and
// writes the source that carries the resources and the module definition
// into the program. A fault in the script fails with "SCRIPT.rc:LINE: what"
// on standard error, exit code 1, and leaves OUTPUT.cpp as it was.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/generated_source.h"
#include "tools/rc/module_source.h"
#include "tools/rc/resource_file.h"
#include "tools/rc/resource_script.h"

namespace {

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool ReadOrSay(const char* path, std::vector<uint8_t>* bytes) {
  std::optional<std::vector<uint8_t>> read = ReadBytes(path);
  if (!read) {
    std::fprintf(stderr, "qorrc: cannot read %s: %s\n", path, std::strerror(errno));
    return false;
  }
  *bytes = std::move(*read);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qorrc SCRIPT.rc MODULE.def OUTPUT.cpp\n");
    return 2;
  }
  const char* scriptPath = argv[1];
  std::vector<uint8_t> script;
  std::vector<uint8_t> definition;
  if (!ReadOrSay(scriptPath, &script) || !ReadOrSay(argv[2], &definition)) return 1;

  const std::filesystem::path folder = std::filesystem::path(scriptPath).parent_path();
  auto readFile = [&folder](const std::string& name, std::string* why) {
    return qor::rc::ReadResourceFile(folder, name, why);
  };
  std::vector<qor::rc::CompiledResource> resources;
  const std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
  if (auto error = qor::rc::CompileResourceScript(text, readFile, &resources)) {
    std::fprintf(stderr, "%s:%d: %s\n", scriptPath, error->line, error->message.c_str());
    return 1;
  }
  const std::string from = std::filesystem::path(scriptPath).filename().string() + " and " +
                           std::filesystem::path(argv[2]).filename().string();
  return qor::tools::WriteGeneratedSource(
             "qorrc", argv[3], qor::rc::ModuleResourceSource(resources, definition, from))
             ? 0
             : 1;
}
