// SPDX-License-Identifier: MIT
// Screen pixels and the layer's pixels of scaled windows (window_table.h's
// ScreenRect): a window's tree is counted in its own pixels from where its
// top-left corner stands on the screen, so only what crosses to the screen
// (window rectangles, client origins, the pointer) is multiplied out.
#include "platform/user/window_table.h"

namespace qor::user::internal {
namespace {

const Window* TopOf(const Window& w) {
  const Window* top = Find(TopLevelOf(w.handle));
  return top ? top : &w;
}

// Division that rounds towards minus infinity, so that a point left of a
// window maps left of it.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int ScaleOfTree(const Window& w) { return TopOf(w)->scale; }

void LayerToScreen(const Window& w, int* x, int* y) {
  const Window* top = TopOf(w);
  *x = top->rect.left + top->scale * (*x - top->rect.left);
  *y = top->rect.top + top->scale * (*y - top->rect.top);
}

void ScreenToLayer(const Window& w, int* x, int* y) {
  const Window* top = TopOf(w);
  *x = top->rect.left + FloorDiv(*x - top->rect.left, top->scale);
  *y = top->rect.top + FloorDiv(*y - top->rect.top, top->scale);
}

ScreenRect LayerRectToScreen(const Window& w, const ScreenRect& r) {
  ScreenRect out = r;
  LayerToScreen(w, &out.left, &out.top);
  LayerToScreen(w, &out.right, &out.bottom);
  return out;
}

POINT ClientPlace(const Window& w) {
  int x = w.client.left, y = w.client.top;
  if (const Window* p = Find(w.parent); p && !IsTopLevel(w)) {
    x -= p->client.left;
    y -= p->client.top;
  } else {
    LayerToScreen(w, &x, &y);
  }
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

int ScaleForKind(qor::host::SurfaceKind kind) {
  if (kind == qor::host::SurfaceKind::kSaver) return 1;
  const int scale = qor::host::CurrentHost().WindowScale();
  return scale >= 1 ? scale : 1;
}

}  // namespace qor::user::internal

namespace qor::user {

int WindowScaleOf(HWND hwnd) {
  const internal::Window* w = internal::Find(hwnd);
  return w ? internal::ScaleOfTree(*w) : 1;
}

int OrdinaryWindowScale() { return internal::ScaleForKind(qor::host::SurfaceKind::kWindow); }

}  // namespace qor::user
