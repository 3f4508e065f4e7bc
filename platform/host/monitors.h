// SPDX-License-Identifier: MIT
// Monitors: which of them a display has, which is the primary, and how one
// run of the program covers them.
//
// A run of the program sees one screen (docs/layers.md, "Several
// monitors"). On a display of several monitors the run that starts is the
// primary's: its screen is the primary monitor, its (0, 0) that monitor's
// top-left corner, and the other monitors lie around it in the same
// coordinates, as Windows places them around its primary monitor. It holds
// the input and shows the unlock prompt and the dialogs. Every other
// monitor gets a run of its own (monitor_runs.h), started with its place in
// QORSCR_MONITOR, that only draws and ends with the primary's.
//
// Asked for one picture across all monitors (-one-picture, or
// QORSCR_ONE_PICTURE), the run's screen is the box around all of them.
//
// Everything here is arithmetic on rectangles, tested without a display.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace qor::host {

// The list to believe on X: RandR's monitors, unless RandR reports a single
// monitor while Xinerama has more heads (Xephyr and some drivers keep RandR
// at the whole root, or at its first head, and tell the heads through
// Xinerama alone); then Xinerama's. Empty monitors are dropped; when nothing is
// left, the root is the one monitor. Exactly one monitor of the result is
// the primary: RandR's primary when it named one, else the first.
MonitorList BelieveMonitors(const MonitorList& randr, const MonitorList& xinerama, int rootWidth,
                            int rootHeight);

// Index of the primary monitor: the first one flagged, else 0. The list must
// not be empty.
size_t PrimaryMonitor(const MonitorList& monitors);

// The box around every monitor; empty for an empty list.
PixelRect BoundingBox(const MonitorList& monitors);

// The monitor a rectangle is on: the one it overlaps most (the first of
// equals), else the one nearest to its centre. The list must not be empty.
size_t MonitorOfRect(const MonitorList& monitors, const PixelRect& rect);

// The monitors that `window` covers, in the window's own coordinates (its
// top-left at (windowLeft, windowTop) of the list's coordinates), each cut
// to the window; the primary stays the primary when it is among them, else
// the first is.
MonitorList MonitorsInWindow(const MonitorList& monitors, const PixelRect& window);

// The same list with (dx, dy) added to every place.
MonitorList Translated(const MonitorList& monitors, int dx, int dy);

// How one run covers a display.
struct MonitorPlan {
  // The run's screen, in the display's coordinates: the primary monitor,
  // or the box around all of them for one picture.
  PixelRect screen;
  // The monitors that get runs of their own, in the display's coordinates:
  // every monitor but the primary, in the list's order; none for one
  // picture.
  std::vector<PixelRect> others;
};
MonitorPlan PlanMonitors(const MonitorList& monitors, bool onePicture);

// What a run started for one monitor is told (QORSCR_MONITOR): its place in
// the coordinates of what it draws into, and its number, 1 for the first
// monitor after the primary's and counting up as monitors are added.
struct MonitorRun {
  PixelRect area;
  unsigned number = 0;
};
// "WxH+X+Y/N", as QORSCR_MONITOR holds it.
std::string FormatMonitorRun(const MonitorRun& run);
std::optional<MonitorRun> ParseMonitorRun(std::string_view text);
// QORSCR_MONITOR of this process, if it is a monitor's run.
std::optional<MonitorRun> MonitorRunFromEnvironment();

// The time of day that monitor `number`'s run reads: `time` with `number`
// hundredths of a second more. A picture's seed is the time of day in the
// form second x 2^24 + hundredth x 2^16 + hour x 2^8 + minute (mod 2^32),
// so monitor N's seed is the primary's plus N x 65536: runs started in the
// same hundredth, or shown one standing clock, still draw their own
// pictures, and a test clock or seed gives each monitor a known one.
TimeOfDay MonitorTimeOfDay(const TimeOfDay& time, unsigned number);
uint32_t MonitorSeed(uint32_t primarySeed, unsigned number);

// True when the arguments (after the program's name) hold -one-picture or
// --one-picture, or `environmentValue` (QORSCR_ONE_PICTURE, null when
// unset) is set to anything but "" or "0".
bool OnePictureRequested(const std::vector<std::string>& args, const char* environmentValue);

}  // namespace qor::host
