// SPDX-License-Identifier: MIT
// The X11 host's one class, shared by the files that implement it: the
// surfaces and the pointer (surfaces.cpp), the event pump and the
// wait (events.cpp), and its creation (host.cpp).
#pragma once

#include <X11/Xlib.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/input_queue.h"
#include "platform/host/monitor_runs.h"
#include "platform/host/x11/changed_points.h"
#include "platform/host/x11/pixel_format.h"
#include "platform/host/x11/connection.h"
#include "platform/host/x11/grab.h"
#include "platform/host/x11/image.h"
#include "platform/host/frame_pacing.h"
#include "platform/host/x11/termination.h"
#include "platform/host/x11/top_level.h"

namespace qor::host::x11 {

struct X11Surface : Surface {
  SurfaceKind kind = SurfaceKind::kWindow;
  Window window = 0;
  bool ownWindow = true;  // false: the daemon's window, or the root
  // A window made while our own saver window covers the screen: override-
  // redirect like it, so that it can be above it (inside it on XWayland).
  bool aboveSaver = false;
  Window ownerWindow = 0;  // the X window of the surface it belongs to; 0 for none
  WindowRole role = WindowRole::kManaged;
  // For kInsideSaver, the saver's window it lies in; its coordinates are
  // relative to that window's place on the screen.
  Window parent = 0;
  int parentX = 0;
  int parentY = 0;
  GC gc = nullptr;
  // What the server is sent: the surface's pixels, scale times as wide and
  // high. Unscaled, the surface's pixels are the image's own; scaled (or
  // on a display of another pixel format), they live in `own` and Present
  // writes each into its square of the image, converted.
  std::unique_ptr<Image> image;
  std::vector<uint32_t> own;
  ChangedPointMemory points;  // the list of pixels set one at a time
  // The saver's grabs: wanted while it is shown, held or being tried
  // again (saver_guard.cpp).
  GrabState grabs;
  bool grabWanted = false;
  bool shown = false;  // the layer shows it: mapped unless someone else unmapped it
  // Makes the saver's own window again, as it was made, when another
  // client destroyed it; for a window inside the saver's (kInsideSaver),
  // makes it again inside the saver's window of now.
  std::function<Window()> remake;
  // A pop-up holds the pointer while it is shown (surfaces.cpp).
  bool pointerGrabbed = false;
  // The saver's picture in a window larger than it (a lent window, or our
  // own over the whole root on several monitors): it lies at the run's
  // origin plus its screen position there.
  bool placedInWindow = false;
};

// How a run covers the display's monitors (monitors.h): decided when the
// host is made (host.cpp), followed as monitors come and go
// (monitor_frame.cpp).
struct MonitorSetup {
  // Where the run's (0, 0) lies: in the root's coordinates for our own
  // windows, in the lent window's for a lent one.
  int originX = 0;
  int originY = 0;
  // The run's screen; 0 leaves the host's own reading.
  int width = 0;
  int height = 0;
  // The monitors, in the same coordinates as the origin; empty for one.
  MonitorList monitors;
  // The monitors that get runs of their own (MonitorRuns), same coordinates.
  std::vector<PixelRect> others;
  // This is one monitor's run: it draws, takes no input, shows no prompt.
  bool monitorRun = false;
  unsigned monitorNumber = 0;
  // Follows RandR's changes: a primary's run on its own window or the root.
  bool follow = false;
  bool onePicture = false;
  // Runs of the other monitors are started: false in tests that make a
  // host without being the program.
  bool startRuns = false;
  // The program's arguments after its name, which runs are started with.
  std::vector<std::string> args;
  // The other X screens of the display, as DISPLAY names: a run each.
  std::vector<std::string> otherScreens;
};

inline uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

class X11Host final : public Host {
 public:
  // `embedWindow` is the daemon's window (or the root) to draw the saver
  // into, with its size; 0 for a window of our own. `termination` has
  // taken SIGTERM since before the connection was opened.
  X11Host(Connection connection, std::string program, Window embedWindow, int embedWidth,
          int embedHeight, std::unique_ptr<TerminationSignal> termination);
  ~X11Host() override;

  ScreenInfo Screen() const override { return screen_; }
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
  bool KeyboardHeld() const override;
  void SetPointerPosition(int x, int y) override;
  void ActivateSurface(Surface* base) override;
  std::vector<std::string> ChildEnvironment() const override;
  MonitorList Monitors() const override;

  // Takes the run's place among the monitors; before the first surface.
  void UseMonitors(MonitorSetup setup);

 private:
  // Whether the display has several monitors for this run to share.
  bool SharesMonitors() const {
    return setup_.monitorRun || !setup_.others.empty() || setup_.follow;
  }
  // Starts the runs of the other monitors and screens, drawing into
  // `window` (monitor_frame.cpp).
  void StartMonitorRuns(Window window);
  // RandR says the monitors changed: the saver's window covers the new
  // root, the prompt and the picture stay on a monitor that exists, and
  // every other monitor has its run.
  void MonitorsChanged();
  // Moves our windows by (dx, dy) of the root, with the run's origin.
  void MoveOrigin(int dx, int dy);
  // The root's place of a point of the run's screen.
  int RootX(int x) const { return x + setup_.originX; }
  int RootY(int y) const { return y + setup_.originY; }
  // Where a surface's top-left pixel lies in its X window.
  int WindowOriginX(const X11Surface& s) const {
    return s.placedInWindow ? s.screenX + setup_.originX : 0;
  }
  int WindowOriginY(const X11Surface& s) const {
    return s.placedInWindow ? s.screenY + setup_.originY : 0;
  }

  // Waits until `until`, input, or an event the layer must see.
  void Wait(uint64_t until);
  X11Surface* Find(Surface* base) const;
  X11Surface* FindByWindow(Window window) const;
  // Makes the surface's pixels `width` x `height` of its own, over an image
  // of that size times its scale.
  void AdoptImage(X11Surface& surface, int width, int height);
  // True for a surface whose pixels are not its image's: a scaled one, or
  // any on a display whose pixels are not ours (pixel_format.h).
  bool KeepsOwnPixels(const X11Surface& surface) const {
    return surface.scale > 1 || !connection_.format.Native();
  }
  // Writes a rectangle of such a surface's pixels into its image, each
  // converted and enlarged to its square; nothing for any other surface.
  void WriteToImage(X11Surface& surface, const PixelRect& rect);
  // The listed pixels likewise, one by one.
  void WriteListedToImage(X11Surface& surface);
  // Sends a rectangle of the image (the window's pixels) to the server.
  void Put(X11Surface& surface, const PixelRect& imageRect);
  // A window manager is the one client that redirects the root's children.
  void ReturnFocusToOwner(const X11Surface& surface);
  bool WindowManagerRunning() const;
  // Without a window manager in between, a window is mapped at once, but
  // a grab or a focus change must wait until the server says so, or it
  // fails as "not viewable".
  void WaitForMap(Window window);
  // Position of an event in the layer's screen coordinates: in a lent
  // window (the daemon's, or the root) its own coordinates, which are the
  // layer's whole screen; in our own windows the root's coordinates, which
  // the layer's screen is.
  void PlaceEvent(Window window, int x, int y, int rootX, int rootY, InputEvent& event) const;
  // Queues an input event with the time it was read from the server, and
  // remembers its position for the events the host makes itself.
  void QueueInput(InputEvent& event);
  void Terminate(int exitCode);
  // Handles every event the server has sent, and notes the signal and the
  // lent window's end.
  void Pump();
  void EmbedGone();
  void Handle(XEvent& xevent);
  // The window manager's close command, as the keys that close a window
  // on Windows: Alt+F4, which the layer turns into SC_CLOSE and WM_CLOSE
  // for the active window.
  void CloseRequested(Window window);
  // A press on a window of ours with no manager to give it the keyboard.
  void FocusOnClick(Window window, Time time);
  // FocusIn and FocusOut: the keyboard came to the program or left it.
  void FocusChanged(const XFocusChangeEvent& focus);
  // The saver stays on top of every other client, as a screen lock does:
  // once its own window covers the screen, the host hears of every window
  // mapped, raised or restacked on the screen and of the saver's being
  // covered, and then puts the saver back above every window of another
  // client, with the program's own windows over it (the unlock prompt, its
  // messages) in their order.
  void WatchStacking(bool on);
  // Against other clients (saver_guard.cpp): the saver's window unmapped
  // is mapped again, destroyed is made again, and grabs that do not hold
  // are tried again every kGrabRetryMicros until they do.
  void SaverWindowUnmapped(const XUnmapEvent& event);
  void SaverWindowDestroyed(const XDestroyWindowEvent& event);
  void KeepGrabs();
  uint64_t NextGrabTry() const;
  static constexpr uint64_t kGrabRetryMicros = 100000;
  uint64_t nextGrabTryMicros_ = 0;
  void KeepSaverOnTop();
  // Whether an event that the root reports is about a window of another
  // client, while the stacking is watched.
  bool IsOthersOnRoot(Window eventWindow, Window window) const;
  // Uncovered parts of a window come back from the surface, which always
  // holds the whole picture.
  void Repaint(const XExposeEvent& expose);
  // In a lent window grown beyond the picture (the saver keeps the size it
  // started with), what lies outside the picture is the saver's black.
  void BlackenOutside(const X11Surface& surface, int originX, int originY,
                      const XExposeEvent& expose);

  Connection connection_;
  bool xwayland_ = false;
  std::string program_;
  Window embedWindow_ = 0;
  bool embedGone_ = false;
  ScreenInfo screen_;
  int windowScale_ = 1;
  bool shared_ = false;
  int framesPerSecond_ = kDefaultFramesPerSecond;
  uint64_t startMicros_;
  std::unique_ptr<TerminationSignal> termination_;
  Cursor cursor_ = 0;
  bool cursorHidden_ = false;
  // Whether the keyboard is in a window of ours, as last told the program.
  bool keyboardHere_ = true;
  bool stackingWatched_ = false;
  Atom wmProtocols_ = 0;
  Atom wmDeleteWindow_ = 0;
  InputQueue events_;
  // Where the pointer was at the last input event; none seen yet when
  // pointerSeen_ is false.
  bool pointerSeen_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  std::vector<std::unique_ptr<X11Surface>> surfaces_;
  // A frame's pixels set one at a time, grouped for drawing; kept from one
  // frame to the next so that its memory is.
  ChangedPoints changedPoints_;
  // Our pixels in the display's format (an identity where they are its).
  PixelConverter toDisplay_;
  MonitorSetup setup_;
  std::unique_ptr<MonitorRuns> runs_;
  // The runs of the display's other X screens, one each.
  std::vector<std::unique_ptr<MonitorRuns>> screenRuns_;
  Window runsWindow_ = 0;  // what the runs draw into
  int randrEventBase_ = -1;
  // QORSCR_TIME_OF_DAY: a clock standing still, for tests.
  std::optional<TimeOfDay> fixedTime_;
};

}  // namespace qor::host::x11
