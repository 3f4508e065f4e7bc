// SPDX-License-Identifier: MIT
// Window classes: registered by name (without regard to case), looked up
// by CreateWindowEx. One task, so the instance only has to be given.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// The classes registered in the run, and the atom the next one gets.
struct ClassTable {
  // Windows hold the same shared record through their `cls`, and its `wc` points into its own
  // strings, so a record must stay at one address while this vector grows.
  std::vector<std::shared_ptr<WindowClass>> classes;
  WORD nextAtom = 0xC000;
};

ClassTable& Classes() { return qor::kernel::RunPart<ClassTable>(); }

// Accepts a name or an atom carried in the pointer's value, and gives null when neither matches.
std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
  if (!name) return nullptr;
  ClassTable& s = Classes();
  // This test has to precede the string compare: an atom is a number, not an address that
  // strcasecmp could read.
  if (IS_INTRESOURCE(name)) {
    const WORD atom = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    for (auto& c : s.classes) {
      if (c->atom == atom) return c;
    }
    return nullptr;
  }
  for (auto& c : s.classes) {
    if (strcasecmp(c->name.c_str(), name) == 0) return c;
  }
  return nullptr;
}

}  // namespace

namespace qor::user::internal {
std::shared_ptr<WindowClass> LookupClass(LPCSTR name) { return FindClass(name); }
}  // namespace qor::user::internal

WORD RegisterClass(const WNDCLASS* wndClass) {
  // The name must be real text, since it is copied below. FindClass ignores case, so "EDIT" is
  // refused once "Edit" is registered.
  if (!wndClass || !wndClass->lpszClassName || IS_INTRESOURCE(wndClass->lpszClassName) ||
      !wndClass->lpfnWndProc || FindClass(wndClass->lpszClassName)) {
    return 0;
  }
  ClassTable& s = Classes();
  auto c = std::make_shared<WindowClass>();
  c->name = wndClass->lpszClassName;
  c->wc = *wndClass;
  if (wndClass->lpszMenuName && !IS_INTRESOURCE(wndClass->lpszMenuName)) {
    c->menuName = wndClass->lpszMenuName;
  }
  // The record keeps its own copies of the names.
  c->wc.lpszClassName = c->name.c_str();
  // A null or integer menu name left `menuName` empty, so that value is passed on as it came.
  c->wc.lpszMenuName = c->menuName.empty() ? wndClass->lpszMenuName : c->menuName.c_str();
  // Atoms count up from 0xC000, the second class getting 0xC001; unregistering does not give one
  // back.
  c->atom = s.nextAtom++;
  s.classes.push_back(c);
  return c->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  (void)instance;
  auto c = FindClass(className);
  if (!c) return FALSE;
  // A class with windows still alive stays.
  if (AnyWindowOfClass(*c)) return FALSE;
  ClassTable& s = Classes();
  s.classes.erase(std::remove(s.classes.begin(), s.classes.end(), c), s.classes.end());
  return TRUE;
}

// The names in the filled structure point into the class record, so they last no longer than it
// does. With a null `wndClass` the result only tells whether the class exists.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass) {
  (void)instance;
  auto c = FindClass(className);
  if (!c) return FALSE;
  if (wndClass) *wndClass = c->wc;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize) {
  Window* w = Find(hwnd);
  if (!w || !w->cls || !buffer || bufferSize <= 0) return 0;
  // One byte is kept for the terminator: "Button" with a `bufferSize` of 5 gives "Butt" and
  // returns 4.
  const int n = std::min(static_cast<int>(w->cls->name.size()), bufferSize - 1);
  std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

WORD GetClassWord(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  switch (index) {
    case GCW_HBRBACKGROUND: return w->cls->wc.hbrBackground;
    case GCW_HCURSOR: return w->cls->wc.hCursor;
    case GCW_HICON: return w->cls->wc.hIcon;
    case GCW_STYLE: return w->cls->wc.style;
    default: return 0;
  }
}

// The write goes to the shared class record, so it reaches every window of the class and later
// GetClassInfo calls. A result of 0 can mean failure or an old value of 0.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  WORD* field = nullptr;
  switch (index) {
    case GCW_HBRBACKGROUND: field = &w->cls->wc.hbrBackground; break;
    case GCW_HCURSOR: field = &w->cls->wc.hCursor; break;
    case GCW_HICON: field = &w->cls->wc.hIcon; break;
    case GCW_STYLE: field = &w->cls->wc.style; break;
    default: return 0;
  }
  const WORD old = *field;
  *field = value;
  return old;
}
