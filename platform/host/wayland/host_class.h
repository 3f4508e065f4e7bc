// SPDX-License-Identifier: MIT
// The Wayland host's one class, shared by the files that implement it: the
// connection and its globals (host.cpp), the surfaces and their frames
// (surfaces.cpp), and the input and the wait (events.cpp).
#pragma once

#include <time.h>
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/frame_pacing.h"
#include "platform/host/host.h"
#include "platform/host/input_queue.h"
#include "platform/host/monitor_runs.h"
#include "platform/host/monitors.h"
#include "platform/host/wayland/damage.h"
#include "platform/host/wayland/keyboard.h"
#include "platform/host/wayland/shm_buffer.h"

struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_popup;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace qor::host::wayland {

class WaylandHost;

struct Output {
  WaylandHost* host = nullptr;  // for the listeners
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  uint32_t name = 0;  // the registry's
  std::string connector;  // wl_output.name (version 4), "HEADLESS-1"
  int width = 0;   // the current mode, in pixels
  int height = 0;
  int scale = 1;
  // Its place among the outputs, in the compositor's logical units
  // (xdg-output, else wl_output's geometry and the mode over the scale).
  int x = 0;
  int y = 0;
  int logicalWidth = 0;
  int logicalHeight = 0;
  bool done = false;

  PixelRect Area() const;
};

// How the wl_surface of a surface is shown.
enum class Role {
  kNone,        // not shown
  kLayer,       // the saver, on the overlay layer with the keyboard
  kFullscreen,  // the saver, a toplevel fullscreen on its output
  kToplevel,    // a dialog, a message box, the help window
  kPopup,       // a dropped list or a menu, beside the window it belongs to
  kSubsurface,  // a window shown over the saver, part of its surface
};

struct WaylandSurface : Surface {
  WaylandHost* host = nullptr;  // for the listeners
  SurfaceKind kind = SurfaceKind::kWindow;
  std::string title;  // UTF-8
  WaylandSurface* owner = nullptr;
  wl_surface* surface = nullptr;
  Role role = Role::kNone;
  // The role's objects, those of `role` only.
  xdg_surface* xdgSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  xdg_popup* popup = nullptr;
  zwlr_layer_surface_v1* layer = nullptr;
  wl_subsurface* subsurface = nullptr;
  // The surface a subsurface or a popup is part of.
  WaylandSurface* parent = nullptr;
  bool shown = false;       // the layer wants it visible
  bool configured = false;  // the role may take a buffer
  wl_callback* frame = nullptr;  // the last frame's callback, until it comes
  // Screen pixels a unit of the surface's coordinates covers: the output's
  // scale for the saver (its buffer has the output's pixels), the window
  // scale for the others (the compositor enlarges their buffers).
  int unit = 1;
  std::vector<uint32_t> own;     // the pixels, `width` a row
  ChangedPointMemory points;  // the list of pixels set one at a time
  std::unique_ptr<ShmBuffer> buffers[2];
  // What changed since the last commit: the damage of the next.
  Damage uncommitted;
};

// Set to 1 for a run of another output that only covers it black.
inline constexpr char kBlankOutputVariable[] = "QORSCR_BLANK_OUTPUT";

inline uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

class WaylandHost final : public Host {
 public:
  WaylandHost(std::vector<std::string> args, bool startMonitorRuns);
  ~WaylandHost() override;
  // Connects and binds the globals; false with the one-line reason.
  bool Start(std::string* error);

  ScreenInfo Screen() const override { return screen_; }
  MonitorList Monitors() const override;
  int WindowScale() const override { return windowScale_; }
  Surface* CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                         int height) override;
  void MoveSurface(Surface* base, int x, int y, int width, int height) override;
  void ShowSurface(Surface* base, bool visible) override;
  void RaiseSurface(Surface* base) override;
  void DestroySurface(Surface* base) override;
  void Present(Surface* base) override;
  bool PollEvent(InputEvent& event) override;
  void WaitUntil(uint64_t deadlineMicros) override;
  void WaitAtRest(uint64_t deadlineMicros) override;
  uint64_t NowMicros() const override { return MonotonicMicros() - startMicros_; }
  TimeOfDay LocalTime() const override;
  void SetCursorImage(const CursorImage* image) override;
  void PointerPosition(int& x, int& y) const override;
  std::vector<std::string> ChildEnvironment() const override;

  // The listeners' side (events.cpp, host.cpp).
  void Global(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  void GlobalRemoved(uint32_t name);
  void SeatCapabilities(uint32_t capabilities);
  void PointerEnter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void PointerLeave(wl_surface* surface);
  // Lets go of a press whose release the compositor keeps: it took the
  // window away for a move of its own, or the pointer left while held.
  void ReleaseHeldButton();
  void PointerMotion(wl_fixed_t x, wl_fixed_t y);
  void PointerButton(uint32_t serial, uint32_t button, uint32_t state);
  void KeyboardKeymap(uint32_t format, int fd, uint32_t size);
  void KeyboardKey(uint32_t serial, uint32_t key, uint32_t state);
  void KeyboardModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  void KeyboardRepeat(int32_t rate, int32_t delay);
  void KeyboardLeave();
  void Configured(WaylandSurface& surface);
  void CloseRequested(WaylandSurface& surface);
  void FrameDone(WaylandSurface& surface);
  // The role of a surface ended by the compositor (an output gone, a popup
  // dismissed).
  void RoleClosed(WaylandSurface& surface);
  void ConnectionLost();
  // An output told all of itself, or one went: the runs follow.
  void OutputsChanged() { outputsChanged_ = true; }

  // Asks xdg-output for the output's place, where the compositor has it.
  void WatchOutput(Output& output);

 private:
  WaylandSurface* Find(Surface* base) const;
  WaylandSurface* FindByWlSurface(wl_surface* surface) const;
  WaylandSurface* ShownSaver() const;
  // The output the saver covers.
  Output* ScreenOutput() const;
  void AdoptPixels(WaylandSurface& surface, int width, int height);
  // Gives a surface its role and shows it; takes it away.
  void GiveRole(WaylandSurface& surface);
  void TakeRole(WaylandSurface& surface);
  // Waits until the compositor has configured the surface (or it has
  // failed), so that the first frame can go.
  void AwaitConfigure(WaylandSurface& surface);
  // Sends what changed, when the surface may take a frame now.
  void Commit(WaylandSurface& surface);
  void CommitPending();
  void PlaceSubsurface(WaylandSurface& surface);
  void ApplyCursor();
  void QueueInput(InputEvent& event);
  void Terminate(int exitCode);
  // Reads and dispatches what the compositor sent, waiting up to
  // `timeoutMicros` for it (0: only what is there).
  void Dispatch(uint64_t timeoutMicros);
  void Wait(uint64_t until);
  void RepeatKeys();
  // The runs of the other outputs, for exactly the outputs there are now
  // (the primary's run, once its saver shows).
  void CoverOtherOutputs();
  // What the runs say and whether the primary's run has gone.
  void HearRuns();
  void ScreenPoint(wl_fixed_t x, wl_fixed_t y, int& screenX, int& screenY) const;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  zxdg_output_manager_v1* outputManager_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::string outputName_;  // QORSCR_OUTPUT
  std::string socket_;      // WAYLAND_DISPLAY as it was

  // Several outputs (monitors.h): this run's part, the runs it started.
  std::vector<std::string> args_;
  bool startRuns_ = false;
  std::optional<MonitorRun> monitorRun_;  // this process is another output's run
  // This run only covers its output, black (QORSCR_BLANK_OUTPUT=1): the
  // other outputs of a saver with one picture. Once its black frame is
  // committed it commits nothing more and waits only for input and its end.
  bool blankRun_ = false;
  bool blankShown_ = false;
  std::unique_ptr<MonitorRuns> runs_;
  bool outputsChanged_ = false;
  int reportedMoves_ = 0;

  ScreenInfo screen_;
  int windowScale_ = 1;
  int framesPerSecond_ = kDefaultFramesPerSecond;
  uint64_t startMicros_;
  std::optional<TimeOfDay> fixedTime_;
  std::vector<std::unique_ptr<WaylandSurface>> surfaces_;
  InputQueue events_;
  bool lost_ = false;

  // The pointer: the surface it is over, its place there and on the
  // layer's screen, the serial of its entry for set_cursor, and the
  // serial of the last button press for a move.
  WaylandSurface* pointerSurface_ = nullptr;
  wl_fixed_t pointerLocalX_ = 0;
  wl_fixed_t pointerLocalY_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  uint32_t enterSerial_ = 0;
  uint32_t pressSerial_ = 0;
  bool leftHeld_ = false;
  wl_surface* cursorSurface_ = nullptr;
  std::unique_ptr<ShmBuffer> cursorBuffer_;
  int cursorHotX_ = 0;
  int cursorHotY_ = 0;
  bool cursorHidden_ = false;

  Keyboard keys_;
  // Key repeat: the held key and when it next repeats; none when 0.
  uint32_t repeatKey_ = 0;
  uint64_t nextRepeatMicros_ = 0;
  int repeatRate_ = 25;    // a second
  int repeatDelay_ = 600;  // milliseconds
};

}  // namespace qor::host::wayland
