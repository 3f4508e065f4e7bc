/*
 * Decodes a PNG through libpng's simplified API into packed 8-bit RGB, then folds each byte triple
 * into one 0x00RRGGBB word; the caller's outputs are touched only once the whole decode has
 * succeeded.
 */
#include "display/png_file.h"

#include <png.h>

#include <cstring>

namespace qor::display {

bool ReadPngFile(const std::string& path, std::vector<uint32_t>* pixels, int* width,
                 int* height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Must follow the header read, which stores the file's own format here, and precede
  // PNG_IMAGE_SIZE, which depends on it: at 3 bytes a pixel, 640 by 480 takes 921600 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // Stride 0 means packed rows; with no background given, transparent pixels blend onto the
  // zero-filled buffer, that is, onto black.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = static_cast<uint32_t>(rgb[3 * i]) << 16 |
                   static_cast<uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  }
  return true;
}

}  // namespace qor::display
