// SPDX-License-Identifier: MIT
// The help channel on Windows: the engine that shows a file holds a named
// mutex of the user's session ("Local\<channel>"), so that a second engine
// for the same file knows it is not the first, and a message-only window
// named after the channel, to which WinHelp (or that second engine) sends
// its command with WM_COPYDATA. The channel's name comes from the file's
// path alone; the session is the user's.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <deque>

#include "platform/kernel/windows_text.h"
#include "platform/user/help_channel.h"

namespace qor::user {
namespace {

constexpr wchar_t kChannelClass[] = L"QorFractalsHelpChannel";
constexpr size_t kMaxCommand = 64;
constexpr UINT kAnswerWaitMs = 1000;

// The one listener of the process: its mutex, its window and what was sent.
struct ChannelEnd {
  HANDLE mutex = nullptr;
  HWND window = nullptr;
  std::deque<std::string> commands;
};
ChannelEnd& End() {
  static ChannelEnd end;
  return end;
}

LRESULT CALLBACK ChannelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || !data->lpData || data->cbData == 0 || data->cbData > kMaxCommand) return FALSE;
    End().commands.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::string HelpChannelDirectory() { return "Local"; }

std::string HelpChannelPath(const std::string& screenIdentity, const std::string& helpFile) {
  (void)screenIdentity;  // one desktop a session
  // FNV-1a of the path as Windows compares names, without regard to case.
  uint64_t hash = 0xcbf29ce484222325u;
  for (char c : helpFile) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '/' ? '\\' : c;
    hash = (hash ^ static_cast<unsigned char>(lower)) * 0x100000001b3u;
  }
  char name[40];
  std::snprintf(name, sizeof name, "QorFractalsHelp-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

bool SendHelpCommand(const std::string& path, const std::string& command) {
  if (path.empty() || command.empty() || command.size() > kMaxCommand) return false;
  const HWND engine = FindWindowExW(HWND_MESSAGE, nullptr, kChannelClass,
                                    qor::kernel::WideFromUtf8(path).c_str());
  if (!engine) return false;
  // The engine brings its window forward: this program has the activation
  // to give.
  AllowSetForegroundWindow(ASFW_ANY);
  COPYDATASTRUCT data{};
  data.cbData = static_cast<DWORD>(command.size());
  data.lpData = const_cast<char*>(command.data());
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(engine, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerWaitMs, &answer) != 0 &&
         answer == TRUE;
}

HelpChannelListener::~HelpChannelListener() {
  if (fd_ < 0) return;
  ChannelEnd& end = End();
  if (end.window) DestroyWindow(end.window);
  if (end.mutex) CloseHandle(end.mutex);
  end = ChannelEnd{};
}

HelpChannelListener::Result HelpChannelListener::Listen(const std::string& path) {
  if (path.empty() || fd_ >= 0) return Result::kFailed;
  ChannelEnd& end = End();
  const std::wstring name = qor::kernel::WideFromUtf8(path);
  end.mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
  if (!end.mutex) return Result::kFailed;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(end.mutex);
    end.mutex = nullptr;
    return Result::kTaken;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &ChannelProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kChannelClass;
  RegisterClassExW(&wc);  // fails harmlessly when it is registered already
  end.window = CreateWindowExW(0, kChannelClass, name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, wc.hInstance, nullptr);
  if (!end.window) {
    CloseHandle(end.mutex);
    end.mutex = nullptr;
    return Result::kFailed;
  }
  fd_ = 0;
  path_ = path;
  return Result::kListening;
}

bool HelpChannelListener::Poll(std::string* command) {
  // The commands came with the window's messages, which the host's pump
  // has dispatched.
  ChannelEnd& end = End();
  if (fd_ < 0 || end.commands.empty()) return false;
  *command = end.commands.front();
  end.commands.pop_front();
  return true;
}

}  // namespace qor::user
