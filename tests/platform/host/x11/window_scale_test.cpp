// SPDX-License-Identifier: MIT
// The scale of ordinary windows: QORSCR_SCALE when it names one, else the
// desktop's Xft.dpi, else the screen's physical size; 2 from 192 dots an
// inch, 3 from 288.
#include <gtest/gtest.h>

#include "platform/host/window_scale.h"
#include "platform/host/x11/window_scale.h"

namespace qor::host {
namespace {

TEST(WindowScale, SettingDensityAndPhysicalSize) {
  const struct {
    const char* setting;
    int scale;
  } settings[] = {{"1", 1}, {"2", 2}, {"8", 8}, {"9", 0}, {"0", 0}, {"", 0},
                  {"2x", 0}, {"-2", 0}, {"12", 0}, {nullptr, 0}};
  for (const auto& c : settings) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    EXPECT_EQ(WindowScaleFromSetting(c.setting), c.scale);
  }
  const struct {
    double dpi;
    int scale;
  } densities[] = {{0, 1}, {96, 1}, {191.9, 1}, {192, 2}, {287.9, 2}, {288, 3}, {10000, 8}};
  for (const auto& c : densities) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(WindowScaleForDpi(c.dpi), c.scale);
  }
  // Whole millimetres: Xvfb at -dpi 192 makes 1024 pixels 135 mm, which is
  // 192 dots an inch or a little more, never less.
  EXPECT_EQ(WindowScaleForDpi(DpiFromPhysicalSize(1024, 135)), 2);
  EXPECT_EQ(WindowScaleForDpi(DpiFromPhysicalSize(1920, 508)), 1);
  EXPECT_EQ(DpiFromPhysicalSize(1024, 0), 0.0);
}

TEST(WindowScale, XftDpiComesFromTheResourceManagerString) {
  const struct {
    const char* resources;
    double dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192.0},
      {"Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
      {"*.dpi:\t288\n", 288.0},
      {"Xft.antialias:\t1\n", 0.0},
      {"Xft.dpi:\tlarge\n", 0.0},
      {"Xft.dpi:\t-96\n", 0.0},
      {nullptr, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resources ? c.resources : "(none)");
    EXPECT_EQ(x11::XftDpiOf(c.resources), c.dpi);
  }
}

}  // namespace
}  // namespace qor::host
