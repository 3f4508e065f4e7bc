// SPDX-License-Identifier: MIT
// What the benchmarks that run whole savers on a private Xvfb share: one
// server for each screen size, the saver's settings for them, and looking
// at the screen (black again between runs; lit once a program draws).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/private_xvfb.h"

namespace qor::bench {

// The Xvfb for a screen `width` pixels wide: 1920 x 1080, else 3840 x 2160.
// Each is started on first use and lives as long as the benchmark.
inline PrivateXvfb& ServerFor(int width) {
  static PrivateXvfb hd, uhd;
  static bool hdStarted = hd.Start(1920, 1080);
  static bool uhdStarted = uhd.Start(3840, 2160);
  (void)hdStarted;
  (void)uhdStarted;
  return width == 1920 ? hd : uhd;
}

// A Windows directory of its own whose CONTROL.INI makes the saver morph
// without pause between pictures of 16383 points.
class SaverProfile {
 public:
  SaverProfile() {
    char pattern[] = "/tmp/qor-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::ofstream(dir_ + "/CONTROL.INI")
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=16383\r\nMorph Steps=250\r\n"
           "Timer Interval=1\r\nRandom Color=0\r\nDrawing Color=65535\r\nPWProtected=0\r\n";
  }
  ~SaverProfile() { std::filesystem::remove_all(dir_); }
  SaverProfile(const SaverProfile&) = delete;
  SaverProfile& operator=(const SaverProfile&) = delete;
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

// Black again where the programs draw, before the next one starts.
inline void Blacken(Display* viewer) {
  XSetWindowBackground(viewer, DefaultRootWindow(viewer), 0);
  XClearWindow(viewer, DefaultRootWindow(viewer));
  XSync(viewer, False);
}

// Lit anywhere on nine rows and nine columns across the screen (a picture
// of any of the programs crosses some of them).
inline bool Lit(Display* viewer, int width, int height) {
  const Window root = DefaultRootWindow(viewer);
  for (int i = 1; i <= 9; ++i) {
    for (bool row : {true, false}) {
      XImage* image = row ? XGetImage(viewer, root, 0, height * i / 10, width, 1, AllPlanes, ZPixmap)
                          : XGetImage(viewer, root, width * i / 10, 0, 1, height, AllPlanes, ZPixmap);
      if (image == nullptr) continue;
      bool lit = false;
      const int n = row ? width : height;
      for (int k = 0; k < n && !lit; ++k) {
        lit = (XGetPixel(image, row ? k : 0, row ? 0 : k) & 0xFFFFFF) != 0;
      }
      XDestroyImage(image);
      if (lit) return true;
    }
  }
  return false;
}

}  // namespace qor::bench
