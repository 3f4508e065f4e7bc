// SPDX-License-Identifier: MIT
// The rectangle helpers. RECT holds 16-bit values; results wrap the way
// 16-bit arithmetic does.
#include "platform/user/user.h"

namespace {
// Rectangle arithmetic is done in int and narrowed through W when SetRect stores it, so 40000
// becomes -25536. The right and bottom edges lie outside a rectangle, and one whose edges meet or
// cross counts as empty.
int16_t W(int v) { return static_cast<int16_t>(v); }
}  // namespace

void SetRect(RECT* r, int left, int top, int right, int bottom) {
  r->left = W(left);
  r->top = W(top);
  r->right = W(right);
  r->bottom = W(bottom);
}

void SetRectEmpty(RECT* r) { SetRect(r, 0, 0, 0, 0); }

void CopyRect(RECT* destination, const RECT* source) { *destination = *source; }

void InflateRect(RECT* r, int dx, int dy) {
  // The arguments are worked out before SetRect writes, so r can be both source and target. A
  // negative amount shrinks: 10,10,20,20 by -1 becomes 11,11,19,19.
  SetRect(r, r->left - dx, r->top - dy, r->right + dx, r->bottom + dy);
}

void OffsetRect(RECT* r, int dx, int dy) {
  SetRect(r, r->left + dx, r->top + dy, r->right + dx, r->bottom + dy);
}

BOOL IsRectEmpty(const RECT* r) { return r->right <= r->left || r->bottom <= r->top; }

BOOL PtInRect(const RECT* r, POINT p) {
  return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL IntersectRect(RECT* d, const RECT* a, const RECT* b) {
  // Built in a local, so d may be the same rectangle as a or b. Rectangles that only touch, such
  // as 0 to 10 and 10 to 20, do not intersect.
  RECT r;
  SetRect(&r, a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
          a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
  if (IsRectEmpty(&r)) {
    SetRectEmpty(d);
    return FALSE;
  }
  *d = r;
  return TRUE;
}

BOOL UnionRect(RECT* d, const RECT* a, const RECT* b) {
  // An empty rectangle is left out of the union, or its coordinates would stretch the result.
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      SetRectEmpty(d);
      return FALSE;
    }
    *d = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *d = *a;
    return TRUE;
  }
  SetRect(d, a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
          a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom);
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
