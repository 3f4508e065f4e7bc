// SPDX-License-Identifier: MIT
// Reading and replacing profile files on Windows: the lock is a byte range
// of "<path>.lock" locked with LockFileEx, and the new text replaces the
// file with MoveFileExW once it is on the disk. Paths are UTF-8
// (windows_text.h) and reach Windows through its wide functions, so a
// profile folder whose name code page 1252 cannot spell works as any other.
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_windows_directory.h"
#include "platform/kernel/windows_text.h"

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

// A failed step of a write: its Windows error as the errno that says the
// same on every system, for the message that tells the user why; false.
bool Failed(DWORD error = GetLastError()) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      errno = ENOENT;
      break;
    case ERROR_DIRECTORY:
      errno = ENOTDIR;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_WRITE_PROTECT:
      errno = EROFS;
      break;
    case ERROR_FILE_TOO_LARGE:
      errno = EFBIG;
      break;
    default:
      errno = EIO;
      break;
  }
  return false;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool ReplaceFileWith(const std::string& path, std::string_view text) {
  // One temporary name, used only under the lock: what a writer that was
  // killed left there is simply written over by the next.
  const std::wstring target = WideFromUtf8(path);
  const std::wstring temporary = target + L".tmp";
  FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return Failed();
  if (!WriteAll(file.get(), text) || !FlushFileBuffers(file.get())) {
    const DWORD error = GetLastError();
    file.Close();
    DeleteFileW(temporary.c_str());
    return Failed(error);
  }
  if (!file.Close() ||
      !MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failed(error);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadProfileFile(const std::string& path) {
  // Shared for deleting too, so that a writer can replace the file while
  // it is being read.
  FileHandle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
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

bool ProfileFileMissing(const std::string& path) {
  return GetFileAttributesW(WideFromUtf8(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
         (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
}

// `storesSecret` changes nothing here: the profile's folder under %APPDATA%
// is the user's alone already, and a file elsewhere keeps the access rights
// its folder gives it.
bool UpdateProfileFile(const std::string& path,
                       const std::function<std::string(std::string_view current)>& edit,
                       bool storesSecret) {
  (void)storesSecret;
  if (!EnsureProfileDirectory(path)) return Failed();
  const std::wstring wide = WideFromUtf8(path);
  FileHandle lock(CreateFileW((wide + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!lock.ok()) return Failed();
  OVERLAPPED range{};
  if (!LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range)) return Failed();

  std::string current;
  bool ok = true;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    std::optional<std::string> text = ReadProfileFile(path);
    if (!text) {
      // Unreadable or not a profile: leave it alone.
      ok = Failed((attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_ACCESS_DENIED
                                                                : GetLastError());
    } else {
      current = std::move(*text);
    }
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    ok = Failed();
  }
  if (ok) {
    const std::string next = edit(current);
    if (next != current) {
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        // A read-only profile stays as it is, as Windows' own profile
        // functions leave it; replacing the file would drop the attribute.
        ok = Failed(ERROR_ACCESS_DENIED);
      } else if (next.size() > kMaxProfileFileSize) {
        ok = Failed(ERROR_FILE_TOO_LARGE);
      } else {
        ok = ReplaceFileWith(path, next);
      }
    }
  }
  UnlockFileEx(lock.get(), 0, 1, 0, &range);
  return ok;
}

}  // namespace qor::kernel
