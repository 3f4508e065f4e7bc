// SPDX-License-Identifier: MIT
// A minimal program on the X11 host, for the tests that must watch a whole
// process: how it ends on SIGTERM, on a destroyed window, on a lost display.
// It shows one saver surface, says "ready" on standard output, reports key
// presses as "key VK" lines, and ends with the exit code of the first
// kTerminate event.
#include <cstdio>
#include <string>

#include "platform/host/x11/host.h"

int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<qor::host::Host> host = qor::host::CreateX11Host(argc, argv, &error);
  if (!host) {
    std::fprintf(stderr, "x11_host_probe: %s\n", error.c_str());
    return 1;
  }
  const qor::host::ScreenInfo screen = host->Screen();
  qor::host::SurfaceOptions options;
  options.kind = qor::host::SurfaceKind::kSaver;
  options.title = "ScreenSaver";
  qor::host::Surface* surface = host->CreateSurface(options, 0, 0, screen.width, screen.height);
  host->ShowSurface(surface, true);
  // One grey pixel in the middle, so a screenshot can tell the probe drew.
  surface->pixels[(surface->height / 2) * surface->stride + surface->width / 2] = 0x808080;
  surface->changed.AddPixel(surface->width / 2, surface->height / 2);
  host->Present(surface);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    qor::host::InputEvent event;
    while (host->PollEvent(event)) {
      if (event.kind == qor::host::EventKind::kTerminate) {
        host->DestroySurface(surface);
        return event.exitCode;
      }
      if (event.kind == qor::host::EventKind::kKeyDown) {
        std::printf("key %d\n", event.virtualKey);
        std::fflush(stdout);
      }
    }
    host->WaitUntil(host->NowMicros() + 1000000);
  }
}
