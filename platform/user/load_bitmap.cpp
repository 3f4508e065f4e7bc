// SPDX-License-Identifier: MIT
// LoadBitmap: a bitmap of the module's .bmp resources, in the display's
// format, made afresh on every call.
#include <cstdint>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmap_file.h"
#include "platform/kernel/resource.h"
#include "platform/user/user.h"

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!instance || !name) return 0;
  const std::string key = IS_INTRESOURCE(name)
                              ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name))
                              : std::string(name);
  qor::kernel::ResourceBytes bytes{};
  qor::gdi::DecodedBitmap decoded;
  if (!qor::kernel::FindModuleResource("BITMAP", key, &bytes) ||
      !qor::gdi::DecodeBitmapFile(bytes.data, bytes.size, &decoded)) {
    return 0;
  }
  return qor::gdi::MakeDisplayBitmap(decoded.width, decoded.height, std::move(decoded.pixels));
}
