// SPDX-License-Identifier: MIT
#include "platform/user/help_engine_process.h"

#include <windows.h>

#include "platform/kernel/windows_text.h"

namespace qor::user {
namespace {

// An argument as the C runtime's reading of a command line gives it back:
// in quotes, with backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

std::string ProgramFolder() {
  std::wstring file(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
  file.resize(length);
  const std::string path = qor::kernel::Utf8FromWide(file);
  const size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

bool IsFilePath(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(qor::kernel::WideFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool StartHelpEngine(const std::string& engine, const std::string& fileArgument,
                     const std::string& channel, unsigned long* error) {
  const std::wstring program = qor::kernel::WideFromUtf8(engine);
  std::wstring commandLine = Quoted(program) + L" " + Quoted(qor::kernel::WideFromUtf8(fileArgument));
  // The engine inherits this program's environment, with its channel.
  SetEnvironmentVariableW(L"QORSCR_HELP_CHANNEL", qor::kernel::WideFromUtf8(channel).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                      0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(L"QORSCR_HELP_CHANNEL", nullptr);
  if (!started) {
    *error = GetLastError();
    return false;
  }
  // The window the engine opens may come to the front.
  AllowSetForegroundWindow(process.dwProcessId);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace qor::user
