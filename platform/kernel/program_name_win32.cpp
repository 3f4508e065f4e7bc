// SPDX-License-Identifier: MIT
// The name the program was started by, on Windows: its file's name
// without the folder and the extension ("qorscr" for qorscr.scr).
#include <windows.h>

#include <string>

namespace qor::kernel {

// As kernel.h declares it; that header's Windows-like names cannot stand
// beside the real ones of <windows.h>.
const char* ProgramName();

const char* ProgramName() {
  static const std::string name = [] {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, length < MAX_PATH ? length : 0);
    const size_t slash = file.find_last_of("\\/");
    if (slash != std::string::npos) file.erase(0, slash + 1);
    const size_t dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file.erase(dot);
    return file.empty() ? std::string("qorscr") : file;
  }();
  return name.c_str();
}

}  // namespace qor::kernel
