// SPDX-License-Identifier: MIT
// The host: what the Windows-like layer needs from the machine underneath.
//
// Two hosts exist, chosen once at start: a real X11 display for users, and a
// headless memory screen for tests, for rendering to files and for machines
// without a display. Nothing above platform/host knows which one runs.
//
// The interface is deliberately narrow. The host knows surfaces (the pixels
// of one top-level window each), input events as plain values, a clock and a
// way to wait. Messages, windows, focus and z-order rules live in
// platform/user; the host only shows what it is told to show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor::host {

// Screen size in pixels and the relative width and height of one pixel
// (GetDeviceCaps' ASPECTX and ASPECTY).
struct ScreenInfo {
  int width = 640;
  int height = 480;
  int aspectX = 1;
  int aspectY = 1;
};

// A rectangle of pixels, right and bottom exclusive. Empty when
// right <= left or bottom <= top.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  void Clear() { left = top = right = bottom = 0; }
  // Grows this rectangle to cover one more pixel.
  void AddPixel(int x, int y) {
    if (Empty()) {
      left = x; top = y; right = x + 1; bottom = y + 1;
      return;
    }
    if (x < left) left = x;
    if (x >= right) right = x + 1;
    if (y < top) top = y;
    if (y >= bottom) bottom = y + 1;
  }
  // Grows this rectangle to cover another one.
  void Add(const PixelRect& r) {
    if (r.Empty()) return;
    if (Empty()) { *this = r; return; }
    if (r.left < left) left = r.left;
    if (r.top < top) top = r.top;
    if (r.right > right) right = r.right;
    if (r.bottom > bottom) bottom = r.bottom;
  }
  // Shrinks this rectangle to the part it shares with another; nothing
  // shared leaves it empty at the origin.
  void Intersect(const PixelRect& r) {
    if (r.left > left) left = r.left;
    if (r.top > top) top = r.top;
    if (r.right < right) right = r.right;
    if (r.bottom < bottom) bottom = r.bottom;
    if (Empty()) Clear();
  }
};

// One monitor of the display: its rectangle, and whether it is the primary
// one (monitors.h has the arithmetic on lists of them).
struct Monitor {
  PixelRect area;
  bool primary = false;
};
using MonitorList = std::vector<Monitor>;

// An entry of a surface's list: the pixel's offset into `pixels`
// (y * stride + x) and the value it was set to. The last entry of a pixel
// holds what it shows now, so a host learns the colours of a frame without
// reading its pixels back (scattered over a large surface, each such read
// misses the caches and the TLB). Two 32-bit words, like the pixels: a
// store of one can change no count, size or pointer, which SetPixel's loops
// keep in registers (pixel_target.h).
struct ListedPixel {
  uint32_t offset;
  uint32_t value;
};
inline ListedPixel ListEntry(uint32_t offset, uint32_t value) { return {offset, value}; }
inline uint32_t EntryOffset(const ListedPixel& entry) { return entry.offset; }
inline uint32_t EntryValue(const ListedPixel& entry) { return entry.value; }

// The pixels of one top-level window: `width` x `height` pixels of
// 0x00RRGGBB, rows top to bottom, `stride` pixels from one row to the next.
// The memory belongs to the host (the X11 host puts it in shared memory so a
// frame reaches the server without a copy).
//
// What changed since the last Present is recorded two ways. Drawing of
// areas (fills, text, blits, lines) widens `changed`. Pixels set one at a
// time (SetPixel) go to a list instead, when the host gives the surface
// one: a frame of the saver changes a few thousand scattered pixels, which
// a host can show as themselves rather than as the rectangle around them.
// The changed pixels are those in `changed` and those listed; when more
// were set than the list holds (`changedPointCount` beyond
// `changedPointCapacity`), the list is incomplete and the whole surface
// counts as changed. A host without a list leaves it null. A fill of one
// colour made while nothing else was waiting is kept apart (`filled`), so
// that a host can send it as a fill rather than as pixels; what changed
// after it is in `changed` and the list. Present shows what changed and
// empties all three.
struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  PixelRect changed;

  // Every pixel of `filled` became `fillValue` before anything in `changed`
  // or the list changed.
  PixelRect filled;
  uint32_t fillValue = 0;
  // Set by a host whose new surface and window are black (its pixels fresh
  // zeros, the window's background black) until it shows anything else: a
  // black fill then needs neither stores nor a request. The stores would
  // bring every page of a screen-sized surface into memory.
  bool blank = false;

  // The list: one ListEntry per pixel set, in the order they were set,
  // room for `changedPointCapacity` of them. Emptied when the pixels move.
  ListedPixel* changedPoints = nullptr;
  size_t changedPointCapacity = 0;
  // Pixels set since the list was emptied; beyond the capacity once the
  // list has run over.
  size_t changedPointCount = 0;

  // Position of the surface's top-left corner on the screen.
  int screenX = 0;
  int screenY = 0;
  // Each pixel covers scale x scale pixels of the screen from that corner
  // on (window_scale.h); the saver's surface is always 1.
  int scale = 1;

  bool HasChanges() const {
    return !changed.Empty() || !filled.Empty() || changedPointCount != 0;
  }
  bool PointListRanOver() const { return changedPointCount > changedPointCapacity; }
  // How many entries of the list hold changed pixels: none when it ran over.
  size_t ListedPoints() const { return PointListRanOver() ? 0 : changedPointCount; }
  // The rectangle around everything that changed, the fill included.
  PixelRect ChangedArea() const;
  // The same without the fill.
  PixelRect ChangedAreaAfterFill() const;
  void ClearChanges() {
    changed.Clear();
    filled.Clear();
    changedPointCount = 0;
  }
};


// Room for a list, left as the system gives it: entries are written
// before they are read, and a screen's list of 2^17 entries (1 MB) is
// brought into memory only as far as frames fill it.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <class U>
  UnfilledAllocator(const UnfilledAllocator<U>&) {}
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using ChangedPointMemory = std::vector<ListedPixel, UnfilledAllocator<ListedPixel>>;

// Gives `surface` a list in `memory` for its size and stride, empty: room
// for every pixel of a small surface, and for 2^17 of a large one (a frame of
// the saver sets at most 4 x 16383 pixels).
void GiveChangedPointList(Surface& surface, ChangedPointMemory& memory);

// Turns the list's offsets back into points, without a division each.
class SurfaceOffsets {
 public:
  explicit SurfaceOffsets(int stride);
  int Row(uint32_t offset) const {
    uint32_t y = static_cast<uint32_t>((uint64_t{offset} * reciprocal_) >> 32);
    // The estimate is at most one short.
    if ((y + 1) * stride_ <= offset) ++y;
    return static_cast<int>(y);
  }
  int Column(uint32_t offset, int row) const {
    return static_cast<int>(offset - static_cast<uint32_t>(row) * stride_);
  }

 private:
  uint32_t stride_;
  uint64_t reciprocal_;  // floor(2^32 / stride)
};

// What kind of top-level window a surface belongs to.
enum class SurfaceKind {
  // The saver: covers the screen above everything, takes the keyboard and
  // the pointer for itself while it is shown.
  kSaver,
  // An ordinary window (dialog, message box): the layer draws its frame and
  // caption itself, so the host shows it without decorations of its own.
  kWindow,
  // A pop-up that a window of the program shows for a moment, above every
  // window of the program (a dropped list, a menu): nothing places,
  // decorates or focuses it, and the keyboard stays with its owner.
  kPopup,
};

// The program's icon, for the host to show where it lists the program's
// windows: `width` x `height` pixels of 0xAARRGGBB, rows top to bottom.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct SurfaceOptions {
  SurfaceKind kind = SurfaceKind::kWindow;
  std::string title;  // Windows ANSI (code page 1252)
  // The surface this one is modal to, kept above it; none when null.
  Surface* owner = nullptr;
  // WindowScale() for ordinary windows; the saver's surface is never scaled.
  int scale = 1;
  // The program's icon; none when null. It lives as long as the program.
  const IconImage* icon = nullptr;
};

enum class EventKind {
  kKeyDown,
  kKeyUp,
  kPointerMove,
  kButtonDown,
  kButtonUp,
  // The host asks the program to end with `exitCode`: the window it was
  // embedded into is gone, the display went away, a signal asked it to stop,
  // or the headless script ran out.
  kTerminate,
  // The mouse wheel turned by `wheelDelta`: 120 a notch, positive away
  // from the user.
  kWheel,
  // The keyboard came to one of the program's windows (`keyboardHere`) or
  // went to another program's, on a desktop of several programs.
  kKeyboardFocus,
};

enum class MouseButton { kLeft, kRight, kMiddle };

enum Modifier : uint8_t {
  kModShift = 1,
  kModControl = 2,
  kModAlt = 4,
};

// One input event, as a plain value. The position is where the pointer
// was when the event happened, in screen pixels (for a key too), and the
// time when it happened on the host's clock (NowMicros): the messages made
// from the event carry both (MSG.pt, MSG.time).
struct InputEvent {
  EventKind kind = EventKind::kPointerMove;
  uint16_t virtualKey = 0;  // Windows virtual-key code (VK_RETURN, 'A', ...)
  uint8_t character = 0;    // the character the key types, code page 1252; 0 for none
  uint8_t modifiers = 0;    // Modifier bits held at the time of the event
  uint16_t scanCode = 0;    // for lParam bits 16..23; 0 when unknown
  int x = 0;
  int y = 0;
  uint64_t timeMicros = 0;
  MouseButton button = MouseButton::kLeft;
  int exitCode = 0;  // kTerminate only
  bool keyboardHere = true;  // kKeyboardFocus only
  int wheelDelta = 0;        // kWheel only
};

// A cursor image: 32 x 32 monochrome AND and XOR masks as in a .cur file,
// rows top to bottom, 4 bytes a row, most significant bit leftmost.
struct CursorImage {
  int hotX = 0;
  int hotY = 0;
  uint8_t andMask[128] = {};
  uint8_t xorMask[128] = {};
};

// Local time of day, as SeedFromClock and the kernel's time queries want it.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual ScreenInfo Screen() const = 0;
  // The monitors of the display in the run's screen coordinates, the
  // primary one flagged. The screen is one of them (the primary's, or that
  // of the run started for it), or with one picture across all monitors
  // the box around them; the others lie around it, at negative places too,
  // as on Windows. A host of one monitor has just the screen.
  virtual MonitorList Monitors() const {
    const ScreenInfo screen = Screen();
    return {Monitor{PixelRect{0, 0, screen.width, screen.height}, true}};
  }
  // The scale at which ordinary windows show (window_scale.h). The layer
  // keeps their sizes in their own pixels and their places in screen
  // pixels: a surface of width w at x covers x to x + scale * w.
  virtual int WindowScale() const { return 1; }

  // Top-level window surfaces, sized in their own pixels and placed in
  // screen pixels. MoveSurface may move the pixels to new memory; what the
  // surface showed at its top-left is kept.
  virtual Surface* CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                                 int height) = 0;
  virtual void MoveSurface(Surface* surface, int x, int y, int width, int height) = 0;
  virtual void ShowSurface(Surface* surface, bool visible) = 0;
  // Puts `surface` above every other surface (topmost order is the layer's
  // business: it raises in the right order).
  virtual void RaiseSurface(Surface* surface) = 0;
  // Raises an ordinary window's surface and gives it the keyboard, also
  // when another program's window has it.
  virtual void ActivateSurface(Surface* surface) { RaiseSurface(surface); }
  virtual void DestroySurface(Surface* surface) = 0;

  // Shows surface->changed on the screen and empties it.
  virtual void Present(Surface* surface) = 0;

  // The next input event, if one is waiting.
  virtual bool PollEvent(InputEvent& event) = 0;

  // Yields the processor: returns at `deadlineMicros` of NowMicros(), at the
  // display's next frame if that comes first, or as soon as input arrives.
  // The headless host moves its virtual clock forward instead of sleeping.
  virtual void WaitUntil(uint64_t deadlineMicros) = 0;
  // The same for a program at rest, which drew nothing since its last frame
  // and has nothing to do until then: no frame ends the wait, only
  // `deadlineMicros` (UINT64_MAX for none), input, or an event of the host's
  // own that the program must see. A host whose frames are virtual moves its
  // clock one frame, as WaitUntil does.
  virtual void WaitAtRest(uint64_t deadlineMicros) { WaitUntil(deadlineMicros); }

  // Monotonic clock in microseconds since the host started.
  virtual uint64_t NowMicros() const = 0;
  virtual TimeOfDay LocalTime() const = 0;

  // The pointer. A null image hides it (ShowCursor's count below zero, or
  // SetCursor(NULL)).
  virtual void SetCursorImage(const CursorImage* image) = 0;
  // Where the pointer is now (GetCursorPos; on X11 a round trip to the
  // server). Messages take the position of their event instead.
  virtual void PointerPosition(int& x, int& y) const = 0;
  // Moves the pointer (SetCursorPos). A host that cannot move it leaves
  // it where it is.
  virtual void SetPointerPosition(int x, int y) {
    (void)x;
    (void)y;
  }

  // What a program started from this one needs in its environment to show
  // on the same screen, as NAME=value: QORSCR_HOST and the host's own
  // settings.
  virtual std::vector<std::string> ChildEnvironment() const { return {}; }

  // The window of another program that owns this program's own windows
  // (on Windows, the display settings' dialog that asked for the setup or
  // the change-password dialog), on the screen; empty when there is none.
  // A dialog without an owner of the program's own opens centred over it.
  virtual PixelRect ForeignOwner() const { return {}; }

  // The alert sound (MessageBeep). A host without a way to make one stays
  // silent.
  virtual void Beep() {}

  // Whether keys typed now reach this program alone, so that a password
  // may be asked for: false while another client of the display holds the
  // keyboard that the saver's grab should have. True where the host has no
  // such thing.
  virtual bool KeyboardHeld() const { return true; }
};

// The one host of the process. InstallHost replaces it (tests install a
// fresh headless host for every run); CurrentHost is valid after the first
// InstallHost.
Host& CurrentHost();
bool HasHost();
void InstallHost(std::unique_ptr<Host> host);

// The signal that asked the program to stop (SIGTERM from a screen-saver
// daemon), noted by the host that received it; 0 while none has. The
// process entry raises it again once the program has ended cleanly.
void NoteStopSignal(int signal);
int StopSignal();

}  // namespace qor::host
