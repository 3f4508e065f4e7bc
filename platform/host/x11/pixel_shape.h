// SPDX-License-Identifier: MIT
// ASPECTX and ASPECTY of a real screen, from its physical size.
#pragma once

namespace qor::host::x11 {

struct PixelAspect {
  int aspectX = 1;
  int aspectY = 1;
};

// Pixels count as square unless their physical width and height differ by
// more than a tenth: monitors report their size in whole millimetres, often
// rounded or made up from a nominal DPI, and a picture stretched by a few
// percent because of that would look wrong on a screen that is in truth
// square. A clearly non-square pixel gives the larger side 100 and the other
// its proportion of that, rounded. Unknown sizes (0 mm) count as square.
PixelAspect AspectFromPhysicalSize(int widthPixels, int heightPixels, int widthMm, int heightMm);

}  // namespace qor::host::x11
