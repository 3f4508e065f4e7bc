// SPDX-License-Identifier: MIT
#include "tools/rc/dialog_resource.h"

#include <strings.h>

#include <iterator>

#include "platform/user/dialogs/dialogs.h"

namespace qor::rc {
namespace {

// Lays a DialogResource out as one run of template bytes. DialogTemplateBytes drives a Writer that
// only appends, so the order of its calls is the format itself: the header first, then the
// controls in the order of their vector.
class Writer {
 public:
  void Byte(uint8_t b) { bytes_.push_back(b); }
  // The low byte goes first whatever the host's byte order: 0x1234 becomes 34 12.
  void Word(uint16_t w) {
    Byte(static_cast<uint8_t>(w & 0xFF));
    Byte(static_cast<uint8_t>(w >> 8));
  }
  void Dword(uint32_t d) {
    Word(static_cast<uint16_t>(d & 0xFFFF));
    Word(static_cast<uint16_t>(d >> 16));
  }
  void Place(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy) {
    Word(x);
    Word(y);
    Word(cx);
    Word(cy);
  }
  void Text(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    Byte(0);
  }
  void TextOrOrdinal(const NameOrOrdinal& t) {
    if (t.ordinal) {
      Byte(user::kTemplateOrdinalMark);
      Word(*t.ordinal);
    } else {
      Text(t.name);
    }
  }
  void ControlClass(const std::string& className) {
    // The index in the table gives the byte, so the table's order is part of the format. Case does
    // not matter, and a name that is not found is written out as text.
    for (size_t i = 0; i < std::size(user::kTemplateControlClasses); ++i) {
      if (strcasecmp(className.c_str(), user::kTemplateControlClasses[i]) == 0) {
        Byte(static_cast<uint8_t>(user::kFirstTemplateControlClass + i));
        return;
      }
    }
    Text(className);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> DialogTemplateBytes(const DialogResource& dialog) {
  Writer w;
  w.Dword(dialog.style);
  // A count of 256 would be written as 0; ReadDialogStatement stops at 255.
  w.Byte(static_cast<uint8_t>(dialog.controls.size()));
  w.Place(dialog.x, dialog.y, dialog.cx, dialog.cy);
  w.TextOrOrdinal(dialog.menu);
  w.Text(dialog.className);
  w.Text(dialog.caption);
  if (dialog.style & DS_SETFONT) {
    w.Word(dialog.pointSize);
    w.Text(dialog.faceName);
  }
  for (const DialogControl& c : dialog.controls) {
    w.Place(c.x, c.y, c.cx, c.cy);
    w.Word(c.id);
    w.Dword(c.style);
    w.ControlClass(c.className);
    w.TextOrOrdinal(c.text);
    w.Byte(0);  // no extra bytes
  }
  return w.Take();
}

}  // namespace qor::rc
