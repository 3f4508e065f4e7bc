// SPDX-License-Identifier: MIT
// The program's icon: the module's first ICON resource, decoded once. The
// module's resources are part of the program, so it never changes.
#include "platform/gdi/bitmap_file.h"
#include "platform/kernel/resource.h"
#include "platform/user/host_images.h"
#include "platform/user/user.h"

namespace qor::user {

const host::IconImage* ProgramIcon() {
  static const host::IconImage* const icon = []() -> const host::IconImage* {
    kernel::ResourceBytes bytes{};
    gdi::DecodedBitmap decoded;
    if (!kernel::FindFirstModuleResource("ICON", &bytes) ||
        !gdi::DecodeIconFile(bytes.data, bytes.size, &decoded)) {
      return nullptr;
    }
    static host::IconImage image;
    image.width = decoded.width;
    image.height = decoded.height;
    image.pixels = std::move(decoded.pixels);
    return &image;
  }();
  return icon;
}

}  // namespace qor::user
