// SPDX-License-Identifier: MIT
// The Wayland host's creation: the connection, the compositor's globals
// and outputs, the seat.
#include "platform/host/wayland/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host/fixed_time.h"
#include "platform/host/local_time.h"
#include "platform/host/wayland/host_class.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace qor::host {

// Returns null when Start fails. The half-started host is then destroyed with the unique_ptr, so
// its destructor has to cope with every stage Start can stop at, from no connection to some
// globals left unbound.
std::unique_ptr<Host> CreateWaylandHost(const std::vector<std::string>& args,
                                        std::string* error, bool startMonitorRuns) {
  auto host = std::make_unique<wayland::WaylandHost>(args, startMonitorRuns);
  if (!host->Start(error)) return nullptr;
  return host;
}

}  // namespace qor::host

namespace qor::host::wayland {
namespace {

// `data` is the host that Start passed with the listener. The trampolines here only cast it back,
// because libwayland calls plain C functions.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  static_cast<WaylandHost*>(data)->Global(registry, name, interface, version);
}
void OnGlobalRemove(void* data, wl_registry*, uint32_t name) {
  static_cast<WaylandHost*>(data)->GlobalRemoved(name);
}
const wl_registry_listener kRegistryListener = {&OnGlobal, &OnGlobalRemove};

// A compositor may treat a client that leaves a ping unanswered as hung, so the serial goes
// straight back.
void OnPing(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {&OnPing};

// wl_output: the current mode is the screen's size in pixels.
void OnOutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                      const char*, const char*, int32_t) {
  auto* output = static_cast<Output*>(data);
  // WatchOutput sets xdgOutput as soon as it asks for one, so from then on a geometry event cannot
  // overwrite the logical position, whichever event comes first.
  if (output->xdgOutput != nullptr) return;  // xdg-output knows better
  output->x = x;
  output->y = y;
}
void OnOutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
                  int32_t) {
  // A compositor may list modes that are not in use; taking those would give the screen a wrong
  // pixel size.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* output = static_cast<Output*>(data);
  output->width = width;
  output->height = height;
}
// Ends one batch of output events. It only marks the output complete and raises a flag, so no run
// is started from inside a listener. CoverOtherOutputs passes over outputs without `done`, whose
// place and size may still be half told.
void OnOutputDone(void* data, wl_output*) {
  auto* output = static_cast<Output*>(data);
  output->done = true;
  output->host->OutputsChanged();
}
void OnOutputScale(void* data, wl_output*, int32_t factor) {
  // Kept at 1 or more, since the scale serves as a divisor in Area and as a multiplier in
  // Monitors.
  static_cast<Output*>(data)->scale = std::max(1, factor);
}
void OnOutputName(void* data, wl_output*, const char* name) {
  static_cast<Output*>(data)->connector = name ? name : "";
}
// The handler does nothing but must exist: libwayland aborts on an event whose listener entry is
// null.
void OnOutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {&OnOutputGeometry, &OnOutputMode,  &OnOutputDone,
                                            &OnOutputScale,    &OnOutputName,  &OnOutputDescription};

// xdg-output: the output's place and size among the others. Its own done
// event is wl_output's since version 3.
void OnLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->x = x;
  output->y = y;
}
void OnLogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* output = static_cast<Output*>(data);
  output->logicalWidth = width;
  output->logicalHeight = height;
}
void OnXdgOutputDone(void*, zxdg_output_v1*) {}
// Dropped, as the connector name is taken from wl_output.
void OnXdgOutputName(void*, zxdg_output_v1*, const char*) {}
void OnXdgOutputDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {&OnLogicalPosition, &OnLogicalSize,
                                                    &OnXdgOutputDone, &OnXdgOutputName,
                                                    &OnXdgOutputDescription};

void OnSeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
  static_cast<WaylandHost*>(data)->SeatCapabilities(capabilities);
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {&OnSeatCapabilities, &OnSeatName};

// Binds at the lower of the two versions: asking for more than the compositor offers is a protocol
// error that ends the connection, and asking for more than `wanted` could bring events the
// listeners have no entry for. Offered 6 and wanted 4 binds 4; offered 3 and wanted 4 binds 3.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

// The output's rectangle in logical units, right and bottom exclusive. Without an xdg-output size
// it divides the mode by the scale: 3840x2160 at scale 2 placed at (1920, 0) gives {1920, 0, 3840,
// 1080}.
PixelRect Output::Area() const {
  const int w = logicalWidth > 0 ? logicalWidth : width / std::max(1, scale);
  const int h = logicalHeight > 0 ? logicalHeight : height / std::max(1, scale);
  return PixelRect{x, y, x + w, y + h};
}

WaylandHost::WaylandHost(std::vector<std::string> args, bool startMonitorRuns)
    : args_(std::move(args)),
      startRuns_(startMonitorRuns),
      monitorRun_(MonitorRunFromEnvironment()),
      startMicros_(MonotonicMicros()),
      fixedTime_(FixedTimeOfDay(std::getenv("QORSCR_TIME_OF_DAY"))) {
  // The environment is read once here, before any connection, so later changes to it do not affect
  // this host.
  framesPerSecond_ = FramesPerSecondFromEnv(std::getenv("QORSCR_FPS"));
  if (const char* output = std::getenv("QORSCR_OUTPUT")) outputName_ = output;
  const char* blank = std::getenv(kBlankOutputVariable);
  // Set in the body because it depends on monitorRun_. The variable counts only in another
  // output's run and only as exactly "1", so the primary's run is never blank even if it inherits
  // the variable.
  blankRun_ = monitorRun_ && blank != nullptr && std::string(blank) == "1";
}

// Surfaces go from the newest to the oldest, and the loop relies on DestroySurface to take each
// one out of surfaces_. They must go while the globals and the connection they were made from
// still exist.
WaylandHost::~WaylandHost() {
  runs_.reset();  // the other outputs' pictures go with this one
  while (!surfaces_.empty()) DestroySurface(surfaces_.back().get());
  // Without a connection nothing was bound, so there is nothing further to release.
  if (display_ == nullptr) return;
  cursorBuffer_.reset();
  if (cursorSurface_) wl_surface_destroy(cursorSurface_);
  if (pointer_) wl_pointer_release(pointer_);
  if (keyboard_) wl_keyboard_release(keyboard_);
  if (seat_) wl_seat_release(seat_);
  for (auto& output : outputs_) {
    // The xdg_output was made from the wl_output, so it goes first, and the manager follows once
    // all of them are gone.
    if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
    wl_output_release(output->output);
  }
  if (outputManager_) zxdg_output_manager_v1_destroy(outputManager_);
  if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
  if (wmBase_) xdg_wm_base_destroy(wmBase_);
  if (shm_) wl_shm_destroy(shm_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  // The destroy requests above are only buffered so far; this sends them while there is still a
  // connection.
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

// Two roundtrips are needed. The first brings the registry's globals, which Global binds; the
// second brings the events of the objects bound during the first, such as output modes. Before the
// second an output still has width 0 and ScreenOutput would find none. On failure the objects made
// so far are left to the destructor.
bool WaylandHost::Start(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // wl_display_connect(nullptr) reads WAYLAND_DISPLAY itself. This copy is for the error message,
  // where libwayland's default name stands in when it is unset, and for ChildEnvironment.
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  socket_ = socket ? socket : "";
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    return fail("cannot connect to the Wayland compositor \"" +
                (socket_.empty() ? std::string("wayland-0") : socket_) + "\"");
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The globals, then what the outputs and the seat say of themselves.
  if (wl_display_roundtrip(display_) < 0) return fail("the Wayland compositor closed the connection");
  // Outputs announced before the xdg-output manager could not be watched in Global. Those already
  // watched are skipped, so calling this for all of them is harmless.
  for (auto& output : outputs_) WatchOutput(*output);
  if (wl_display_roundtrip(display_) < 0) return fail("the Wayland compositor closed the connection");
  // Only these three globals are required. The others may stay null, and the message names the
  // first one missing in this order.
  if (compositor_ == nullptr || shm_ == nullptr || wmBase_ == nullptr) {
    std::string missing = compositor_ == nullptr ? "wl_compositor"
                          : shm_ == nullptr      ? "wl_shm"
                                                 : "xdg_wm_base (xdg-shell)";
    return fail("the Wayland compositor offers no " + missing + ", which this program needs");
  }
  const Output* output = ScreenOutput();
  if (output == nullptr) {
    if (monitorRun_) return fail("the output of " + FormatMonitorRun(*monitorRun_) + " is gone");
    if (!outputName_.empty()) return fail("the Wayland compositor has no output \"" + outputName_ + "\"");
    return fail("the Wayland compositor has no output to show the saver on");
  }
  // The screen is measured in the mode's pixels, not in logical units: a 3840x2160 output at scale
  // 2 gives a 3840x2160 screen and a window scale of 2.
  screen_.width = output->width;
  screen_.height = output->height;
  windowScale_ = output->scale;
  return true;
}

// Called once for each global, both during Start and later when an output is plugged in. The order
// of announcement is the compositor's, so no branch may count on another global being bound
// already.
void WaylandHost::Global(wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
  // Makes the comparisons below compare the text; two char pointers would compare addresses.
  const std::string_view id = interface;
  if (id == wl_compositor_interface.name) {
    compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (id == wl_subcompositor_interface.name) {
    subcompositor_ = Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
  } else if (id == wl_shm_interface.name) {
    shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (id == xdg_wm_base_interface.name) {
    wmBase_ = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
  } else if (id == zwlr_layer_shell_v1_interface.name && version >= 3) {
    // From version 3 on it can be destroyed as it was made.
    layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface,
                                            version, 4);
  } else if (id == wl_seat_interface.name && seat_ == nullptr && version >= 5) {
    // Only the first seat is used. Version 5 is the least that has wl_seat.release, which the
    // destructor calls.
    seat_ = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (id == zxdg_output_manager_v1_interface.name && version >= 3) {
    outputManager_ = Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface,
                                                  version, 3);
  } else if (id == wl_output_interface.name && version >= 3) {
    // The listener keeps a raw pointer to the Output, so it lives on the heap: its address stays
    // the same when outputs_ grows or the unique_ptr moves. Version 3 is needed for
    // wl_output.release, and version 4 adds the connector name that QORSCR_OUTPUT is compared
    // with.
    auto output = std::make_unique<Output>();
    output->host = this;
    output->name = name;
    output->output = Bind<wl_output>(registry, name, &wl_output_interface, version, 4);
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    // At the start the manager may come later; Start watches them all.
    WatchOutput(*output);
    outputs_.push_back(std::move(output));
  }
}

void WaylandHost::WatchOutput(Output& output) {
  // Does nothing without a manager or when the output is already watched, so it can be called
  // again at any time.
  if (outputManager_ == nullptr || output.xdgOutput != nullptr) return;
  output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(outputManager_, output.output);
  zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
}

// Only outputs are looked up; the removal of any other global is ignored.
void WaylandHost::GlobalRemoved(uint32_t name) {
  auto it = std::find_if(outputs_.begin(), outputs_.end(),
                         [name](const auto& o) { return o->name == name; });
  if (it == outputs_.end()) return;
  // Has to be asked before the erase: afterwards the pointer is gone and ScreenOutput may already
  // name a different output.
  const bool screen = it->get() == ScreenOutput();
  if ((*it)->xdgOutput) zxdg_output_v1_destroy((*it)->xdgOutput);
  wl_output_release((*it)->output);
  outputs_.erase(it);
  outputsChanged_ = true;
  // The saver's output went: its picture has nowhere to be. A saver of
  // that output ends as if its window had been taken away.
  if (screen) Terminate(0);
}

// Goes through the outputs in the order they were announced and computes the answer anew on each
// call, so it can change as outputs come and go. Null means that none fits.
Output* WaylandHost::ScreenOutput() const {
  for (const auto& output : outputs_) {
    // An output has no size until its current mode arrives, and it cannot be chosen before that.
    if (output->width <= 0 || output->height <= 0) continue;
    // Another output's run knows its output by its place.
    if (monitorRun_) {
      // All four edges must agree, in the logical units that CoverOtherOutputs hands out. A run
      // for {1920, 0, 3840, 1080} does not accept an output at the same corner with another size,
      // and it never falls back to the name or the first output.
      const PixelRect a = output->Area();
      const PixelRect& b = monitorRun_->area;
      if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) {
        return output.get();
      }
      continue;
    }
    if (outputName_.empty() || output->connector == outputName_) return output.get();
  }
  return nullptr;
}

MonitorList WaylandHost::Monitors() const {
  const Output* screen = ScreenOutput();
  if (screen == nullptr) return Host::Monitors();
  // In the run's coordinates: its output at (0, 0), the others around it
  // as the compositor arranges them, in units of the run's screen.
  const PixelRect origin = screen->Area();
  const int unit = std::max(1, screen->scale);
  MonitorList monitors;
  for (const auto& output : outputs_) {
    if (output->width <= 0 || output->height <= 0) continue;
    const PixelRect a = output->Area();
    Monitor monitor;
    // Example: with the screen's output at (1920, 0) and scale 2, a 1920x1080 output at (0, 0)
    // becomes {-3840, 0, 0, 2160}.
    monitor.area = PixelRect{(a.left - origin.left) * unit, (a.top - origin.top) * unit,
                             (a.right - origin.left) * unit, (a.bottom - origin.top) * unit};
    // The screen's own entry takes the exact mode size, since logical size times whole scale can
    // differ from it: a 2560 pixel wide mode shown as 1707 units at scale 2 would come out as
    // 3414.
    if (output.get() == screen) monitor.area = PixelRect{0, 0, screen_.width, screen_.height};
    // In another output's run no monitor is marked primary, as the primary belongs to the run that
    // started it.
    monitor.primary = output.get() == screen && !monitorRun_;
    monitors.push_back(monitor);
  }
  return monitors;
}

void WaylandHost::CoverOtherOutputs() {
  // A run of another output stops here, so runs never start runs of their own.
  if (!startRuns_ || monitorRun_) return;
  // One picture across all outputs cannot be had where a surface lies on
  // one output: the picture is the primary's, and the other outputs are
  // covered black, as the parts of a screen around one picture would be.
  const bool onePicture = OnePictureRequested(args_, std::getenv("QORSCR_ONE_PICTURE"));
  const Output* screen = ScreenOutput();
  std::vector<PixelRect> others;
  for (const auto& output : outputs_) {
    if (output.get() != screen && output->done && output->width > 0 && output->height > 0) {
      others.push_back(output->Area());
    }
  }
  // Once runs_ exists, Cover is called even with an empty list, so that it learns when the last
  // other output has gone.
  if (!runs_ && others.empty()) return;
  if (!runs_) runs_ = std::make_unique<MonitorRuns>(args_);
  std::vector<std::string> environment = ChildEnvironment();
  // The child's constructor reads this variable into blankRun_.
  if (onePicture) environment.push_back(std::string(kBlankOutputVariable) + "=1");
  runs_->Cover(others, environment);
}

TimeOfDay WaylandHost::LocalTime() const {
  // Another output's run reads its own clock: its picture is its own.
  const unsigned number = monitorRun_ ? monitorRun_->number : 0;
  if (fixedTime_) return MonitorTimeOfDay(*fixedTime_, number);
  return MonitorTimeOfDay(LocalTimeNow(), number);
}

std::vector<std::string> WaylandHost::ChildEnvironment() const {
  std::vector<std::string> environment = {"QORSCR_HOST=wayland"};
  // Left out when it was unset or empty here, so that no empty value is handed to the child.
  if (!socket_.empty()) environment.push_back("WAYLAND_DISPLAY=" + socket_);
  return environment;
}

}  // namespace qor::host::wayland
