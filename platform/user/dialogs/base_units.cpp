// SPDX-License-Identifier: MIT
#include "platform/user/dialogs/base_units.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialogs/dialogs.h"

namespace qor::user {

// Dividing by 26 first leaves twice the average letter width, so adding 1 before halving rounds to
// the nearest pixel: an extent of 390 gives 15, then 16 / 2 = 8. Both units are at least 1.
DialogBaseUnits BaseUnitsOfFont(HFONT font) {
  gdi::FontFace& face = gdi::FaceOfFont(font);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const int extent = face.Extent(kLetters, 52);
  DialogBaseUnits units;
  units.x = std::max(1, (extent / 26 + 1) / 2);
  units.y = std::max(1, face.Metrics().height);
  return units;
}

LOGFONT DialogLogFont(int pointSize, const char* faceName) {
  // Points at 96 dots an inch, rounded: 8 points is an 11-pixel em.
  const int size = std::clamp(pointSize, 1, 1000);
  LOGFONT lf{};
  // A negative height asks for an em size rather than a cell height; the clamp above keeps it
  // within 16 bits, at most 1333 pixels.
  lf.lfHeight = static_cast<int16_t>(-((size * 96 + 36) / 72));
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // The zeroed structure supplies the terminator when a long name is cut.
  std::strncpy(lf.lfFaceName, faceName ? faceName : "", LF_FACESIZE - 1);
  return lf;
}

}  // namespace qor::user

LONG GetDialogBaseUnits() {
  const qor::user::DialogBaseUnits units =
      qor::user::BaseUnitsOfFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}
