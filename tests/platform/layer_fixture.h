// SPDX-License-Identifier: MIT
// A fresh layer on a headless screen for every test, and a window
// procedure that writes down what it hears.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/host.h"
#include "platform/windows.h"
#include "tests/support/in_process_program.h"

namespace qor::testing {

struct Heard {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Heard&) const = default;
};

// Everything the recording procedure heard, in order.
std::vector<Heard>& Log();
// Only the messages of `wanted`, in order.
std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& wanted);
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the recording class "Rec".
  HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = 0, DWORD exStyle = 0,
                  HMENU id = 0);
  // Takes every pending message and dispatches it, without yielding.
  void Drain();
  // The screen the layer runs on: 640 x 480 by default.
  virtual std::unique_ptr<qor::host::HeadlessHost> MakeHost();

  qor::host::HeadlessHost* host = nullptr;

 private:
  std::optional<LayerOnScreen> layer_;
};

}  // namespace qor::testing
