// SPDX-License-Identifier: MIT
// Makes the desktop's icons from the module's own icon when the program is
// built:
//   make_desktop_icons fern.ico NAME.png SIZE [NAME.png SIZE ...]
// The icon file stays the one source; the icon theme's sizes come from it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/desktop_icon.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fputs("usage: make_desktop_icons ICON.ico OUT.png SIZE [OUT.png SIZE ...]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  qor::resources::RgbaImage icon;
  std::string error = in.is_open() ? "" : "cannot open the file";
  if (!error.empty() || !qor::resources::ReadIcon(bytes, icon, error)) {
    std::fprintf(stderr, "make_desktop_icons: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (int i = 2; i < argc; i += 2) {
    const int size = std::atoi(argv[i + 1]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_desktop_icons: not a size: %s\n", argv[i + 1]);
      return 2;
    }
    if (!qor::resources::WriteRgbaPng(argv[i], qor::resources::ScaleIcon(icon, size), error)) {
      std::fprintf(stderr, "make_desktop_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
