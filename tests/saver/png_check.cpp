// SPDX-License-Identifier: MIT
// Prints the size of a PNG file and whether every pixel is black:
//   png_check FILE   ->   "640x480 black" or "640x480 not-black"
// The shell test of qorscr uses it to look at a screenshot.
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_check FILE\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "png_check: %s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "png_check: %s: %s\n", argv[1], image.message);
    return 1;
  }
  bool black = true;
  for (png_byte b : pixels) black = black && b == 0;
  std::printf("%ux%u %s\n", image.width, image.height, black ? "black" : "not-black");
  return 0;
}
