// SPDX-License-Identifier: MIT
// Makes the Windows build's icon from the module's own icon when the
// program is built:
//   make_windows_icon fern.ico OUT.ico
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/windows_icon.h"

// Reads the whole input into memory and passes it to MakeWindowsIcon, whose empty result is the
// failure signal. The output is opened only once the icon is complete, so an unreadable input
// leaves an existing OUT.ico as it was. A wrong argument count exits with 2, the other failures
// with 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_windows_icon ICON.ico OUT.ico\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::string error = in.is_open() ? "" : "cannot open the file";
  const std::vector<uint8_t> icon =
      error.empty() ? qor::resources::MakeWindowsIcon(bytes, error) : std::vector<uint8_t>();
  if (icon.empty()) {
    std::fprintf(stderr, "make_windows_icon: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  // Closing flushes the buffered bytes, so a late write failure still shows in the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_windows_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
