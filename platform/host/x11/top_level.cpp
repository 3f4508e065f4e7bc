// SPDX-License-Identifier: MIT
#include "platform/host/x11/top_level.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "platform/host/code_page_1252.h"

namespace qor::host::x11 {
namespace {

// A title's code page 1252 byte as Unicode: the replacement character
// where the code page assigns none.
uint32_t TitleCodePoint(uint8_t byte) {
  const char32_t u = Cp1252ToUnicode(byte);
  return u >= 0x80 && u < 0xA0 ? 0xFFFD : static_cast<uint32_t>(u);
}

void SetSizeHints(Display* display, Window window, int x, int y, int width, int height) {
  XSizeHints hints{};
  hints.flags = USPosition | USSize | PMinSize | PMaxSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  // The layer sizes its windows itself; the manager must not.
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(display, window, &hints);
}

void AskForNoDecorations(Display* display, Window window) {
  // The Motif hints: flags (2 = decorations given), functions, decorations
  // (0 = none), input mode, status.
  const long hints[5] = {2, 0, 0, 0, 0};
  Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// _NET_WM_ICON: the width, the height, then the pixels as 0xAARRGGBB, each
// in a long, as format-32 properties are passed.
void SetIcon(Display* display, Window window, const IconImage& icon) {
  std::vector<long> data;
  data.reserve(2 + icon.pixels.size());
  data.push_back(icon.width);
  data.push_back(icon.height);
  for (uint32_t pixel : icon.pixels) data.push_back(static_cast<long>(pixel));
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
}

const char* WindowType(SurfaceKind kind, bool owned) {
  if (kind == SurfaceKind::kPopup) return "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
  return owned ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL";
}

void SetNames(Display* display, Window window, const std::string& titleCp1252, const char* type) {
  // WM_NAME in Latin-1 (code page 1252 without its extra characters), and
  // the full title as UTF-8 for managers that read _NET_WM_NAME.
  std::string latin1 = titleCp1252;
  for (char& c : latin1) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte >= 0x80 && byte < 0xA0) c = '?';
  }
  XStoreName(display, window, latin1.c_str());
  const std::string utf8 = Cp1252ToUtf8(titleCp1252);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  XClassHint classHint;
  char name[] = "qorscr";
  char className[] = "Qorscr";
  classHint.res_name = name;
  classHint.res_class = className;
  XSetClassHint(display, window, &classHint);
  Atom typeAtom = XInternAtom(display, type, False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&typeAtom), 1);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(display, window, &wmHints);
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  for (char c : text) AppendUtf8(out, TitleCodePoint(static_cast<uint8_t>(c)));
  return out;
}

Window CreateTopLevelWindow(const Connection& connection, SurfaceKind kind, WindowRole role,
                            Window parent, const std::string& titleCp1252, const IconImage* icon,
                            Window owner, int x, int y, int width, int height, Cursor cursor) {
  Display* display = connection.display;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0;  // black until the first frame arrives
  attributes.border_pixel = 0;
  attributes.colormap = connection.colormap;
  attributes.event_mask = kTopLevelEventMask;
  attributes.cursor = cursor;
  const bool managed = RoleIsManaged(role);
  // A child of the saver's window is override-redirect too, for the case
  // that it outlives the saver's window and moves to the root.
  attributes.override_redirect = managed ? False : True;
  const unsigned long mask =
      CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWCursor | CWOverrideRedirect;
  const Window in = role == WindowRole::kInsideSaver && parent != 0 ? parent : connection.root;
  Window window = XCreateWindow(display, in, x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, connection.depth, InputOutput,
                                connection.visual, mask, &attributes);
  SetNames(display, window, titleCp1252, WindowType(kind, owner != 0));
  if (icon && !icon->pixels.empty()) SetIcon(display, window, *icon);
  // A pop-up belongs to its owner for a compositor's sake; the manager
  // leaves it alone.
  if (kind == SurfaceKind::kPopup && owner != 0) XSetTransientForHint(display, window, owner);
  if (managed) {
    AskForNoDecorations(display, window);
    SetSizeHints(display, window, x, y, width, height);
    if (owner != 0) XSetTransientForHint(display, window, owner);
    // The manager's close command comes to us instead of killing the
    // connection; the host hands it on as Alt+F4.
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
  }
  if (role == WindowRole::kFullscreen) {
    // Set before the window is mapped, the state is how the manager first
    // shows it (EWMH).
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&fullscreen), 1);
  }
  return window;
}

void PlaceTopLevelWindow(Display* display, Window window, bool managed, int x, int y, int width,
                         int height) {
  if (managed) SetSizeHints(display, window, x, y, width, height);
  XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
}

}  // namespace qor::host::x11
