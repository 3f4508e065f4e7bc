// SPDX-License-Identifier: MIT
#include "platform/host/monitors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qor::host {
namespace {

// Decides which monitors a display has, which one is primary and how runs share them, as
// arithmetic on rectangles with no state kept between calls. BelieveMonitors turns two reports
// into one non-empty list with a single primary, the kind of list PlanMonitors and MonitorOfRect
// work on. PlanMonitors splits such a list into this run's screen and the places of the other
// runs. A place travels to its run as text, written by FormatMonitorRun and read back by
// ParseMonitorRun, and the run's number then shifts its seed or clock.
MonitorList NonEmpty(const MonitorList& monitors) {
  MonitorList kept;
  for (const Monitor& m : monitors) {
    if (!m.area.Empty()) kept.push_back(m);
  }
  return kept;
}

// Exactly one primary: the first flagged, else the first.
void MarkPrimary(MonitorList& monitors) {
  if (monitors.empty()) return;
  // Found before the loop rewrites the flags it depends on. Flags of no, yes, yes become no, yes,
  // no.
  const size_t primary = PrimaryMonitor(monitors);
  for (size_t i = 0; i < monitors.size(); ++i) monitors[i].primary = i == primary;
}

int64_t Overlap(const PixelRect& a, const PixelRect& b) {
  PixelRect shared = a;
  shared.Intersect(b);
  if (shared.Empty()) return 0;
  // The product is taken in 64 bits: 50000 x 50000 pixels is already more than a 32-bit int holds.
  return int64_t{shared.right - shared.left} * (shared.bottom - shared.top);
}

// Twice the distance, along each axis, from a point to a rectangle.
int64_t DistanceSquared(const PixelRect& r, int64_t x2, int64_t y2) {
  // Both the point and the edges are doubled, so a centre on a half pixel stays a whole number.
  // Against edges 0 and 1920, a centre at 2000.5 comes in as 4001 and gives 4001 - 3840 = 161;
  // between the edges the result is 0.
  const auto axis = [](int64_t v2, int low, int high) -> int64_t {
    if (v2 < 2 * int64_t{low}) return 2 * int64_t{low} - v2;
    if (v2 > 2 * int64_t{high}) return v2 - 2 * int64_t{high};
    return 0;
  };
  const int64_t dx = axis(x2, r.left, r.right);
  const int64_t dy = axis(y2, r.top, r.bottom);
  return dx * dx + dy * dy;
}

// A decimal number at `p`, which moves past it; false when there is none
// or it is out of range.
bool ReadNumber(std::string_view text, size_t& p, bool allowSign, int64_t& value) {
  bool negative = false;
  if (allowSign && p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  const size_t start = p;
  value = 0;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
    value = value * 10 + (text[p] - '0');
    // Tested after each digit, so value never passes 10000009 and cannot overflow however long the
    // text is. 1000000 is the largest number accepted.
    if (value > 1000000) return false;
    ++p;
  }
  // `start` lies after the sign, so a lone "+" or "-" counts as no number.
  if (p == start) return false;
  if (negative) value = -value;
  return true;
}

}  // namespace

size_t PrimaryMonitor(const MonitorList& monitors) {
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].primary) return i;
  }
  // An empty list gets 0 as well, which is no valid index there; MarkPrimary and PlanMonitors
  // return before asking.
  return 0;
}

MonitorList BelieveMonitors(const MonitorList& randr, const MonitorList& xinerama, int rootWidth,
                            int rootHeight) {
  const PixelRect root{0, 0, rootWidth, rootHeight};
  // Empty monitors go before the counts are compared, or they would pass for heads that one side
  // knows and the other doesn't.
  MonitorList fromRandr = NonEmpty(randr);
  MonitorList fromXinerama = NonEmpty(xinerama);
  MonitorList chosen;
  // Where RandR drives the heads, Xinerama's answer is made from RandR's
  // and they agree; Xinerama knowing more means RandR knows only the screen.
  if (!fromRandr.empty() && !(fromRandr.size() == 1 && fromXinerama.size() > 1)) {
    chosen = std::move(fromRandr);
  } else if (!fromXinerama.empty()) {
    chosen = std::move(fromXinerama);
  } else {
    // With this fallback the result always holds at least one monitor.
    chosen.push_back(Monitor{root, true});
  }
  // Done last, because the flagged monitor may have been dropped as empty and Xinerama's list may
  // flag none.
  MarkPrimary(chosen);
  return chosen;
}

PixelRect BoundingBox(const MonitorList& monitors) {
  PixelRect box;
  for (const Monitor& m : monitors) box.Add(m.area);
  return box;
}

size_t MonitorOfRect(const MonitorList& monitors, const PixelRect& rect) {
  size_t best = 0;
  int64_t bestOverlap = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const int64_t overlap = Overlap(monitors[i].area, rect);
    // Strictly greater, so the first of equal overlaps wins and a monitor with no overlap is never
    // taken here.
    if (overlap > bestOverlap) {
      best = i;
      bestOverlap = overlap;
    }
  }
  if (bestOverlap > 0) return best;
  // The sum of opposite edges is twice the centre, the scale DistanceSquared expects: edges 100
  // and 301 give 401 for a centre at 200.5. Widening first keeps the sum from overflowing int.
  const int64_t x2 = int64_t{rect.left} + rect.right;
  const int64_t y2 = int64_t{rect.top} + rect.bottom;
  int64_t bestDistance = INT64_MAX;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const int64_t distance = DistanceSquared(monitors[i].area, x2, y2);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

MonitorList Translated(const MonitorList& monitors, int dx, int dy) {
  MonitorList moved = monitors;
  for (Monitor& m : moved) {
    m.area.left += dx;
    m.area.right += dx;
    m.area.top += dy;
    m.area.bottom += dy;
  }
  return moved;
}

MonitorList MonitorsInWindow(const MonitorList& monitors, const PixelRect& window) {
  MonitorList inside;
  // Taken by value, so cutting it to the window leaves the caller's list alone.
  for (Monitor m : monitors) {
    m.area.Intersect(window);
    if (!m.area.Empty()) inside.push_back(m);
  }
  MarkPrimary(inside);
  // A monitor whose left edge is at 1920, seen in a window that starts at 1920, ends up at 0.
  return Translated(inside, -window.left, -window.top);
}

MonitorPlan PlanMonitors(const MonitorList& monitors, bool onePicture) {
  MonitorPlan plan;
  if (monitors.empty()) return plan;
  if (onePicture) {
    plan.screen = BoundingBox(monitors);
    return plan;
  }
  const size_t primary = PrimaryMonitor(monitors);
  plan.screen = monitors[primary].area;
  for (size_t i = 0; i < monitors.size(); ++i) {
    // Compared by index and not by flag, so a list with two flagged monitors still gives the
    // second one a run.
    if (i != primary) plan.others.push_back(monitors[i].area);
  }
  return plan;
}

std::string FormatMonitorRun(const MonitorRun& run) {
  char text[96];
  // The sign is written even for places of zero or more, since ParseMonitorRun requires it there.
  // An area from (-1920, 0) to (0, 1080) with number 2 becomes "1920x1080-1920+0/2".
  std::snprintf(text, sizeof text, "%dx%d%+d%+d/%u", run.area.right - run.area.left,
                run.area.bottom - run.area.top, run.area.left, run.area.top, run.number);
  return text;
}

std::optional<MonitorRun> ParseMonitorRun(std::string_view text) {
  size_t p = 0;
  int64_t width = 0, height = 0, x = 0, y = 0, number = 0;
  if (!ReadNumber(text, p, false, width) || p >= text.size() || text[p++] != 'x') return {};
  if (!ReadNumber(text, p, false, height)) return {};
  if (p >= text.size() || (text[p] != '+' && text[p] != '-')) return {};
  if (!ReadNumber(text, p, true, x)) return {};
  if (p >= text.size() || (text[p] != '+' && text[p] != '-')) return {};
  if (!ReadNumber(text, p, true, y)) return {};
  if (p >= text.size() || text[p++] != '/') return {};
  // The number must end the text; anything after it, even a space, refuses the whole.
  if (!ReadNumber(text, p, false, number) || p != text.size()) return {};
  if (width < 1 || height < 1) return {};
  MonitorRun run;
  // ReadNumber keeps each part within 1000000 either way, so these sums stay within 2000000 and
  // fit an int.
  run.area = PixelRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                       static_cast<int>(y + height)};
  run.number = static_cast<unsigned>(number);
  return run;
}

std::optional<MonitorRun> MonitorRunFromEnvironment() {
  const char* value = std::getenv("QORSCR_MONITOR");
  if (value == nullptr || *value == '\0') return {};
  return ParseMonitorRun(value);
}

uint32_t MonitorSeed(uint32_t primarySeed, unsigned number) {
  // The sum wraps at 2^32 and leaves the low 16 bits as they were.
  return primarySeed + (static_cast<uint32_t>(number) << 16);
}

TimeOfDay MonitorTimeOfDay(const TimeOfDay& time, unsigned number) {
  // The seed's four bytes are the clock's four fields; adding to the
  // hundredths carries into the seconds, as the seed's sum does.
  const uint32_t seed = (static_cast<uint32_t>(time.seconds & 0xFF) << 24) |
                        (static_cast<uint32_t>(time.hundredths & 0xFF) << 16) |
                        (static_cast<uint32_t>(time.hours & 0xFF) << 8) |
                        static_cast<uint32_t>(time.minutes & 0xFF);
  // The carry comes at 256, not at 100: 59 seconds and 99 hundredths with number 1 read as 59
  // seconds and 100 hundredths. Hours and minutes never change.
  const uint32_t shifted = MonitorSeed(seed, number);
  TimeOfDay reading;
  reading.seconds = static_cast<int>(shifted >> 24);
  reading.hundredths = static_cast<int>((shifted >> 16) & 0xFF);
  reading.hours = static_cast<int>((shifted >> 8) & 0xFF);
  reading.minutes = static_cast<int>(shifted & 0xFF);
  return reading;
}

bool OnePictureRequested(const std::vector<std::string>& args, const char* environmentValue) {
  for (const std::string& arg : args) {
    if (arg == "-one-picture" || arg == "--one-picture") return true;
  }
  return environmentValue != nullptr && *environmentValue != '\0' &&
         std::string_view(environmentValue) != "0";
}

}  // namespace qor::host
