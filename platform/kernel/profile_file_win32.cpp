// SPDX-License-Identifier: MIT
// Reading and replacing profile files on Windows: the lock is a byte range
// of "<path>.lock" locked with LockFileEx, and the new text replaces the
// file with MoveFileEx once it is on the disk.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

// Closes a handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  HANDLE get() const { return handle_; }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool ReplaceFileWith(const std::string& path, std::string_view text) {
  // One temporary name, used only under the lock: what a writer that was
  // killed left there is simply written over by the next.
  const std::string temporary = path + ".tmp";
  FileHandle file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  bool ok = WriteAll(file.get(), text) && FlushFileBuffers(file.get());
  ok = file.Close() && ok;
  ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

}  // namespace

std::optional<std::string> ReadProfileFile(const std::string& path) {
  // Shared for deleting too, so that a writer can replace the file while
  // it is being read.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > kMaxProfileFileSize)
    return std::nullopt;
  std::string text;
  text.reserve(static_cast<size_t>(size.QuadPart));
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    if (text.size() + got > kMaxProfileFileSize) return std::nullopt;
    text.append(chunk, got);
  }
  return text;
}

// `storesSecret` changes nothing here: the profile's folder under %APPDATA%
// is the user's alone already, and a file elsewhere keeps the access rights
// its folder gives it.
bool UpdateProfileFile(const std::string& path,
                       const std::function<std::string(std::string_view current)>& edit,
                       bool storesSecret) {
  (void)storesSecret;
  if (!EnsureProfileDirectory(path)) return false;
  FileHandle lock(CreateFileA((path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!lock.ok()) return false;
  OVERLAPPED range{};
  if (!LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range)) return false;

  std::string current;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    std::optional<std::string> text = ReadProfileFile(path);
    if (!text) return false;  // unreadable or not a profile: leave it alone
    current = std::move(*text);
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return false;
  }
  const std::string next = edit(current);
  bool ok = next == current || (next.size() <= kMaxProfileFileSize && ReplaceFileWith(path, next));
  UnlockFileEx(lock.get(), 0, 1, 0, &range);
  return ok;
}

}  // namespace qor::kernel
