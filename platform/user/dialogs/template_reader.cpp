// SPDX-License-Identifier: MIT
// Dialog templates in the 16-bit resource format, as the module's DIALOG
// resources hold them: little-endian numbers, zero-terminated texts, a
// number where a text may be after the byte 0xFF, a predefined control
// class as one byte from 0x80 on.
#include <cctype>
#include <iterator>

#include "platform/user/dialogs/dialogs.h"
#include "platform/user/dialogs/template.h"

namespace qor::user {
namespace {

// Each reader takes bytes from `pos_` onwards and returns false once they run out, so calls can be
// chained with && in the order of the format. A failed read may already have consumed some bytes,
// so the whole template is given up then. `pos_` never passes `size_`.
class TemplateBytes {
 public:
  TemplateBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Byte(uint8_t* b) {
    if (pos_ >= size_) return false;
    *b = data_[pos_++];
    return true;
  }
  // The low byte comes first: bytes 34 12 give 0x1234.
  bool Word(uint16_t* w) {
    uint8_t lo = 0, hi = 0;
    if (!Byte(&lo) || !Byte(&hi)) return false;
    *w = static_cast<uint16_t>(lo | (hi << 8));
    return true;
  }
  bool Dword(DWORD* d) {
    uint16_t lo = 0, hi = 0;
    if (!Word(&lo) || !Word(&hi)) return false;
    *d = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    return true;
  }
  // A signed 16-bit number: coordinates, sizes and ids.
  bool Int16(int* v) {
    // The cast through int16_t keeps the sign: 0xFFFF becomes -1, not 65535.
    uint16_t w = 0;
    if (!Word(&w)) return false;
    *v = static_cast<int16_t>(w);
    return true;
  }
  bool Text(std::string* s) {
    s->clear();
    uint8_t c = 0;
    while (Byte(&c)) {
      if (c == 0) return true;
      s->push_back(static_cast<char>(c));
    }
    return false;
  }
  bool TextOrOrdinal(std::string* s) {
    // The mark is only peeked at, so that an ordinary text keeps its first byte for Text(). The
    // mark followed by the number 5 gives "#5".
    if (pos_ < size_ && data_[pos_] == kTemplateOrdinalMark) {
      ++pos_;
      uint16_t ordinal = 0;
      if (!Word(&ordinal)) return false;
      *s = "#" + std::to_string(ordinal);
      return true;
    }
    return Text(s);
  }
  bool ControlClass(std::string* s) {
    if (pos_ < size_ && (data_[pos_] & 0x80)) {
      const size_t index = data_[pos_++] - kFirstTemplateControlClass;
      // A byte below the first class wraps to a huge index, so this one test refuses both ends.
      if (index >= std::size(kTemplateControlClasses)) return false;
      *s = kTemplateControlClasses[index];
      return true;
    }
    return Text(s);
  }
  bool Skip(size_t n) {
    // Comparing with what is left, rather than adding `n` to `pos_`, cannot overflow.
    if (size_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool ReadItem(TemplateBytes& in, DialogItemTemplate* item) {
  uint8_t extraBytes = 0;
  return in.Int16(&item->x) && in.Int16(&item->y) && in.Int16(&item->cx) && in.Int16(&item->cy) &&
         in.Int16(&item->id) && in.Dword(&item->style) && in.ControlClass(&item->className) &&
         in.TextOrOrdinal(&item->text) && in.Byte(&extraBytes) && in.Skip(extraBytes);
}

}  // namespace

bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
  TemplateBytes in(data, size);
  // Filled locally, so `*out` is untouched when any part fails to read.
  DialogTemplate t;
  uint8_t count = 0;
  if (!in.Dword(&t.style) || !in.Byte(&count) || !in.Int16(&t.x) || !in.Int16(&t.y) ||
      !in.Int16(&t.cx) || !in.Int16(&t.cy) || !in.TextOrOrdinal(&t.menu) || !in.Text(&t.className) ||
      !in.Text(&t.caption))
    return false;
  // The font fields are there only with this style bit; reading them without it would eat the
  // first item's bytes.
  if (t.style & DS_SETFONT) {
    uint16_t points = 0;
    if (!in.Word(&points) || !in.Text(&t.faceName)) return false;
    t.pointSize = points;
  }
  t.items.resize(count);
  for (DialogItemTemplate& item : t.items)
    if (!ReadItem(in, &item)) return false;
  *out = std::move(t);
  return true;
}

// Both "#12" and "12" give 12; 0 stands for any text that is not a number up to 65535.
int IconOrdinal(const std::string& text) {
  size_t i = !text.empty() && text[0] == '#' ? 1 : 0;
  if (i >= text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + (text[i] - '0');
    // Tested after every digit, so a long row of digits cannot overflow `value`.
    if (value > 0xFFFF) return 0;
  }
  return static_cast<int>(value);
}

}  // namespace qor::user
