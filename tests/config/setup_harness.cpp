// SPDX-License-Identifier: MIT
#include "tests/config/setup_harness.h"

#include "platform/objects/application.h"
#include "saver/change_password_main.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {

using config::SetupDialog;
namespace {

using qor::testing::TheScreen;

// Identifies the one thread timer that paces the steps; NextStep kills it by this same id.
constexpr UINT kStepTimer = 0x7101;
constexpr UINT kPatienceMs = 10000;

// The script of the current run and the index of its next step. They are globals because a timer
// callback gets no context of its own, so only one run can be under way at a time.
std::vector<Step> g_steps;
size_t g_next = 0;

void CALLBACK NextStep(HWND, UINT, UINT, DWORD) {
  if (g_next >= g_steps.size()) return;
  // Taken before it runs: a step that opens a modal loop sees the next
  // step run inside it.
  const Step step = g_steps[g_next++];
  // Done before the last step runs, since that step may open a modal loop and not return for a
  // while; the deadline must already be counting by then.
  if (g_next == g_steps.size()) {
    KillTimer(0, kStepTimer);
    qor::testing::Deadline(kPatienceMs);
  }
  step();
}

// `entry` is a plain function pointer, so the lambdas passed here cannot capture anything.
int RunWithSteps(std::vector<Step> steps, int (*entry)()) {
  g_steps = std::move(steps);
  g_next = 0;
  const int code = qor::testing::RunOnScreen(qor::testing::HeadlessScreen(), [entry](host::HeadlessHost&) {
    // With no steps NextStep would never run to set the deadline, so it is set here.
    if (g_steps.empty()) qor::testing::Deadline(kPatienceMs);
    else SetTimer(0, kStepTimer, 100, &NextStep);
    return entry();
  });
  // Drops the closures, which may refer to locals of the calling test.
  g_steps.clear();
  return code;
}

}  // namespace

int RunSetup(std::vector<Step> steps) {
  return RunWithSteps(std::move(steps), [] {
    char commandLine[] = "/c";
    return WinMain(GetModuleHandle(nullptr), 0, commandLine, SW_SHOWNORMAL);
  });
}

int RunChangePasswordProgram(std::vector<Step> steps) {
  return RunWithSteps(std::move(steps), [] {
    char commandLine[] = "";
    return ChangePasswordMain(GetModuleHandle(nullptr), 0, commandLine, SW_SHOWNORMAL);
  });
}

SetupDialog* SetupObject() {
  objects::Application* app = objects::GetApplication();
  // Null too when the main window is of another type.
  return app ? dynamic_cast<SetupDialog*>(app->mainWindow) : nullptr;
}

HWND SetupWindow() {
  SetupDialog* setup = SetupObject();
  return setup ? setup->hwnd : 0;
}

HWND Control(int id) { return GetDlgItem(SetupWindow(), id); }

HWND TopWindow() { return GetActiveWindow(); }

std::string DescribeMessageBox(HWND box) {
  char caption[128] = {};
  GetWindowText(box, caption, sizeof caption);
  char text[512] = {};
  GetDlgItemText(box, qor::user::kMessageBoxTextId, text, sizeof text);
  std::string icon = "none";
  if (HWND i = GetDlgItem(box, qor::user::kMessageBoxIconId)) {
    const LRESULT shown = SendMessage(i, STM_GETICON, 0, 0);
    // An icon other than these two is given as its number.
    if (shown == IDI_HAND_ID) icon = "stop";
    else if (shown == IDI_EXCLAMATION_ID) icon = "exclamation";
    else icon = std::to_string(shown);
  }
  return std::string(caption) + ": " + text + " (" + icon + ")";
}

Step SetText(int id, std::string text) {
  // The window is looked up when the step runs; the dialog does not exist yet when the list of
  // steps is built.
  return [id, text] { SetDlgItemText(SetupWindow(), id, text.c_str()); };
}

Step Type(int id, std::string text) {
  return [id, text] {
    SetFocus(Control(id));
    for (char c : text) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      const bool digit = c >= '0' && c <= '9';
      // Clearing bit 0x20 makes a letter upper case, 'a' (0x61) giving 0x41; a digit is its own
      // key code. Other characters go with key code 0 and only their character.
      const uint16_t vk = letter ? static_cast<uint16_t>(c & ~0x20) : digit ? c : 0;
      const bool shifted = c >= 'A' && c <= 'Z';
      qor::testing::PressKey(vk, static_cast<uint8_t>(c), shifted ? host::kModShift : 0);
    }
  };
}

Step Press(uint16_t virtualKey) {
  return [virtualKey] {
    // Keys outside this list carry no character.
    const uint8_t character = virtualKey == VK_RETURN   ? '\r'
                              : virtualKey == VK_ESCAPE ? 0x1B
                              : virtualKey == VK_TAB    ? '\t'
                              : virtualKey == VK_SPACE  ? ' '
                                                        : 0;
    qor::testing::PressKey(virtualKey, character);
  };
}

Step AltPress(uint16_t virtualKey) {
  return [virtualKey] {
    host::InputEvent e;
    e.kind = host::EventKind::kKeyDown;
    e.virtualKey = VK_MENU;
    e.modifiers = host::kModAlt;
    TheScreen()->PushEvent(e);
    qor::testing::PressKey(virtualKey, 0, host::kModAlt);
    // The same event, still VK_MENU, now releases Alt after the key has gone up.
    e.kind = host::EventKind::kKeyUp;
    e.modifiers = 0;
    TheScreen()->PushEvent(e);
  };
}

Step ClickOn(int id) {
  // The centre is worked out at the click, so a dialog moved by an earlier step is still hit.
  return ClickAt([id] { return qor::testing::CentreOf(Control(id)); });
}

Step ClickAt(std::function<POINT()> where) {
  return [where] {
    const POINT at = where();
    qor::testing::Click(at.x, at.y);
  };
}

Step AnswerMessageBox(std::vector<std::string>* seen) {
  return [seen] {
    // Read before Return is sent, while the box still exists; `seen` must outlive the run.
    seen->push_back(DescribeMessageBox(TopWindow()));
    qor::testing::PressKey(VK_RETURN, '\r');
  };
}

Step Look(std::function<void()> look) { return look; }

}  // namespace qor::testing
