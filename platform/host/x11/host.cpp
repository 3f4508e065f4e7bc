// SPDX-License-Identifier: MIT
#include "platform/host/x11/host.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/host/monitors.h"
#include "platform/host/x11/connection.h"
#include "platform/host/x11/display_monitors.h"
#include "platform/host/x11/embedding.h"
#include "platform/host/x11/errors.h"
#include "platform/host/x11/host_class.h"
#include "platform/host/x11/termination.h"

namespace qor::host {
namespace {

// Builds the X11 host in one pass: takes over SIGTERM, reads from the arguments and environment
// whether to draw into a lent window, opens the connection, checks any lent window and hands the
// results to X11Host. A failure returns null and writes the reason to `error` if the caller gave
// one; once the connection is open, a failing path has to close it before returning.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr || *argv[0] == '\0') return "qorscr";
  const char* slash = std::strrchr(argv[0], '/');
  return slash != nullptr ? slash + 1 : argv[0];
}

// The DISPLAY names of the display's other screens: ":1.0" gives ":1.1".
std::vector<std::string> OtherScreens(Display* display, int screen) {
  std::vector<std::string> names;
  const std::string name = DisplayString(display);
  const size_t colon = name.rfind(':');
  if (colon == std::string::npos) return names;
  const size_t dot = name.find('.', colon);
  const std::string base = name.substr(0, dot);
  for (int i = 0; i < ScreenCount(display); ++i) {
    if (i != screen) names.push_back(base + "." + std::to_string(i));
  }
  return names;
}

// The setup of these monitors as PlanMonitors plans them: the screen this
// run draws on, and the monitors of the other runs.
void UsePlan(x11::MonitorSetup& setup, const MonitorList& monitors, bool onePicture) {
  const MonitorPlan plan = PlanMonitors(monitors, onePicture);
  setup.monitors = monitors;
  setup.originX = plan.screen.left;
  setup.originY = plan.screen.top;
  setup.width = plan.screen.right - plan.screen.left;
  setup.height = plan.screen.bottom - plan.screen.top;
  setup.others = plan.others;
}

// Where this run stands among the monitors (monitors.h).
x11::MonitorSetup PlanSetup(Display* display, int screen, Window embedWindow, int embedWidth,
                            int embedHeight, x11::Embedding::Target target,
                            const std::optional<MonitorRun>& monitorRun, bool onePicture) {
  x11::MonitorSetup setup;
  setup.onePicture = onePicture;
  if (monitorRun) {
    setup.monitorRun = true;
    setup.monitorNumber = monitorRun->number;
    setup.originX = monitorRun->area.left;
    setup.originY = monitorRun->area.top;
    setup.width = monitorRun->area.right - monitorRun->area.left;
    setup.height = monitorRun->area.bottom - monitorRun->area.top;
    return setup;
  }
  const MonitorList monitors = x11::QueryMonitors(display, screen);
  if (target == x11::Embedding::Target::kOwnWindow) {
    UsePlan(setup, monitors, onePicture);
    setup.follow = true;
    setup.otherScreens = OtherScreens(display, screen);
    return setup;
  }
  // A lent window: one picture on each monitor it covers, when it covers
  // several, else one picture on the whole window, as ever.
  Window child = 0;
  int left = 0, top = 0;
  XTranslateCoordinates(display, embedWindow, RootWindow(display, screen), 0, 0, &left, &top,
                        &child);
  const MonitorList inWindow =
      MonitorsInWindow(monitors, PixelRect{left, top, left + embedWidth, top + embedHeight});
  if (inWindow.size() < 2 || onePicture) return setup;
  UsePlan(setup, inWindow, false);
  // The root lent follows the monitors as our own window does; a daemon's
  // window is the daemon's to follow.
  setup.follow = target == x11::Embedding::Target::kRootWindow;
  return setup;
}

}  // namespace

std::unique_ptr<Host> CreateX11Host(int argc, char** argv, std::string* error,
                                    bool startMonitorRuns) {
  std::string reason;
  auto fail = [&](const std::string& why) -> std::unique_ptr<Host> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  const std::string program = ProgramName(argc, argv);
  // First of all, so that no SIGTERM of the start-up is lost.
  auto termination = std::make_unique<x11::TerminationSignal>(program);
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv != nullptr; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  x11::Embedding embedding;
  if (!x11::ParseEmbedding(args, std::getenv("XSCREENSAVER_WINDOW"), embedding, reason)) {
    return fail(reason);
  }
  // A monitor's run, started by the primary's: it draws into the window
  // named with it, or, on another X screen, into a window of its own.
  const std::optional<MonitorRun> monitorRun = MonitorRunFromEnvironment();
  if (monitorRun) {
    embedding = x11::Embedding{};
    if (const char* window = std::getenv("QORSCR_MONITOR_WINDOW"); window && *window) {
      if (!x11::ParseWindowId(window, embedding.windowId)) {
        return fail(std::string("QORSCR_MONITOR_WINDOW is not a window number: \"") + window +
                    "\"");
      }
      embedding.target = x11::Embedding::Target::kGivenWindow;
    }
  }

  x11::InstallErrorHandlers(program);
  x11::Connection connection;
  if (!x11::OpenConnection(connection, reason)) return fail(reason);
  Display* display = connection.display;

  Window embedWindow = 0;
  int embedWidth = 0;
  int embedHeight = 0;
  if (embedding.target != x11::Embedding::Target::kOwnWindow) {
    embedWindow = embedding.target == x11::Embedding::Target::kRootWindow ? connection.root
                                                                           : embedding.windowId;
    XWindowAttributes attributes{};
    Status found;
    {
      x11::QuietErrors quiet;
      found = XGetWindowAttributes(display, embedWindow, &attributes);
      XSync(display, False);
    }
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(embedWindow));
    if (!found) {
      x11::CloseConnection(connection);
      return fail(std::string("there is no window ") + id + " on the display");
    }
    if (!x11::VisualTakesOurPixels(display, attributes.visual, attributes.depth)) {
      x11::CloseConnection(connection);
      return fail(std::string("window ") + id +
                  " is not a TrueColor window of depth 15, 16, 24 or 30");
    }
    x11::DrawInVisual(connection, attributes.visual, attributes.depth);
    // Only what we need to follow it: it is the daemon's window, and the
    // daemon takes the input.
    x11::WatchWindow(embedWindow);
    XSelectInput(display, embedWindow, ExposureMask | StructureNotifyMask);
    embedWidth = attributes.width;
    embedHeight = attributes.height;
  }
  x11::MonitorSetup setup = PlanSetup(display, connection.screen, embedWindow, embedWidth,
                                      embedHeight, embedding.target, monitorRun,
                                      OnePictureRequested(args, std::getenv("QORSCR_ONE_PICTURE")));
  setup.startRuns = startMonitorRuns;
  setup.args = args;
  auto host = std::make_unique<x11::X11Host>(connection, program, embedWindow, embedWidth,
                                             embedHeight, std::move(termination));
  host->UseMonitors(std::move(setup));
  return host;
}

}  // namespace qor::host
