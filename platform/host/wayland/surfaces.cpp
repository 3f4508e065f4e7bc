// SPDX-License-Identifier: MIT
// The Wayland host's surfaces: their roles, their frames and the pointer's
// image.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/host/close_keys.h"
#include "platform/host/code_page_1252.h"
#include "platform/host/wayland/host_class.h"
#include "platform/host/window_scale.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace qor::host::wayland {
namespace {

// A surface is cut to this on either side (and is at least one pixel), as
// on the other hosts: no screen of today comes near it.
constexpr int kMaxSurfaceSide = 16384;
// How long the host waits for the compositor to configure a surface it
// shows; only reached when the compositor is stuck.
constexpr uint64_t kConfigurePatienceMicros = 5000000;

// Titles are code page 1252, the compositor's UTF-8.
std::string TitleUtf8(const std::string& text) {
  std::string out;
  for (const char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

WaylandSurface* SurfaceOf(void* data) { return static_cast<WaylandSurface*>(data); }

void OnXdgConfigure(void* data, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  SurfaceOf(data)->host->Configured(*SurfaceOf(data));
}
const xdg_surface_listener kXdgSurfaceListener = {&OnXdgConfigure};

void OnToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void OnToplevelClose(void* data, xdg_toplevel*) {
  SurfaceOf(data)->host->CloseRequested(*SurfaceOf(data));
}
void OnToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {&OnToplevelConfigure, &OnToplevelClose,
                                                 &OnToplevelBounds, &OnToplevelCapabilities};

// An xdg toplevel of the surface, under the layer's title for it.
void MakeToplevel(xdg_wm_base* wmBase, WaylandSurface& surface) {
  surface.xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface.surface);
  xdg_surface_add_listener(surface.xdgSurface, &kXdgSurfaceListener, &surface);
  surface.toplevel = xdg_surface_get_toplevel(surface.xdgSurface);
  xdg_toplevel_add_listener(surface.toplevel, &kToplevelListener, &surface);
  xdg_toplevel_set_title(surface.toplevel, surface.title.c_str());
  xdg_toplevel_set_app_id(surface.toplevel, "qorscr");
}

void OnPopupConfigure(void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {}
void OnPopupDone(void* data, xdg_popup*) { SurfaceOf(data)->host->RoleClosed(*SurfaceOf(data)); }
void OnPopupRepositioned(void*, xdg_popup*, uint32_t) {}
const xdg_popup_listener kPopupListener = {&OnPopupConfigure, &OnPopupDone, &OnPopupRepositioned};

void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                      uint32_t) {
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  SurfaceOf(data)->host->Configured(*SurfaceOf(data));
}
void OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
  SurfaceOf(data)->host->RoleClosed(*SurfaceOf(data));
}
const zwlr_layer_surface_v1_listener kLayerListener = {&OnLayerConfigure, &OnLayerClosed};

void OnFrameDone(void* data, wl_callback*, uint32_t) {
  SurfaceOf(data)->host->FrameDone(*SurfaceOf(data));
}
const wl_callback_listener kFrameListener = {&OnFrameDone};

}  // namespace

Surface* WaylandHost::CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                                    int height) {
  auto surface = std::make_unique<WaylandSurface>();
  surface->host = this;
  surface->kind = options.kind;
  surface->title = TitleUtf8(options.title);
  surface->owner = Find(options.owner);
  surface->surface = wl_compositor_create_surface(compositor_);
  wl_surface_set_user_data(surface->surface, surface.get());
  if (options.kind == SurfaceKind::kSaver) {
    // The saver's buffer has the output's own pixels, one point a pixel.
    surface->scale = 1;
    const Output* output = ScreenOutput();
    const int k = output ? output->scale : 1;
    if (k > 1 && screen_.width % k == 0 && screen_.height % k == 0) {
      wl_surface_set_buffer_scale(surface->surface, k);
      surface->unit = k;
    }
  } else {
    // Other windows' buffers have the layer's pixels, which the compositor
    // shows at the output's scale: the window scale is that scale.
    surface->scale = std::clamp(options.scale, 1, kMaxWindowScale);
    surface->unit = surface->scale;
  }
  surface->screenX = x;
  surface->screenY = y;
  AdoptPixels(*surface, std::clamp(width, 1, kMaxSurfaceSide),
              std::clamp(height, 1, kMaxSurfaceSide));
  surfaces_.push_back(std::move(surface));
  return surfaces_.back().get();
}

void WaylandHost::AdoptPixels(WaylandSurface& surface, int width, int height) {
  surface.own.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  surface.pixels = surface.own.data();
  surface.width = width;
  surface.height = height;
  surface.stride = width;
  surface.ClearChanges();
  GiveChangedPointList(surface, surface.points);
  for (auto& buffer : surface.buffers) buffer.reset();
  surface.uncommitted.AddAll();
}

void WaylandHost::MoveSurface(Surface* base, int x, int y, int width, int height) {
  WaylandSurface* surface = Find(base);
  if (surface == nullptr) return;
  width = std::clamp(width, 1, kMaxSurfaceSide);
  height = std::clamp(height, 1, kMaxSurfaceSide);
  if (width != surface->width || height != surface->height) {
    // What the surface showed at its top-left stays.
    const std::vector<uint32_t> kept = surface->own;
    const int oldWidth = surface->width;
    const int rows = std::min(height, surface->height);
    const int columns = std::min(width, surface->width);
    AdoptPixels(*surface, width, height);
    for (int row = 0; row < rows; ++row) {
      std::memcpy(surface->pixels + static_cast<size_t>(row) * surface->stride,
                  kept.data() + static_cast<size_t>(row) * oldWidth,
                  static_cast<size_t>(columns) * 4);
    }
    if (surface->toplevel != nullptr) {
      xdg_toplevel_set_min_size(surface->toplevel, width, height);
      xdg_toplevel_set_max_size(surface->toplevel, width, height);
    }
  }
  const bool moved = x != surface->screenX || y != surface->screenY;
  surface->screenX = x;
  surface->screenY = y;
  if (moved && surface->role == Role::kSubsurface) {
    PlaceSubsurface(*surface);
  } else if (moved && surface->role == Role::kPopup) {
    TakeRole(*surface);
    GiveRole(*surface);
  } else if (moved && surface->role == Role::kToplevel && leftHeld_ &&
             pointerSurface_ == surface && seat_ != nullptr) {
    // Dragged by its caption: a toplevel's place is the compositor's, so
    // the compositor moves it, from the press that began the drag. The
    // layer's drag ends here, where the compositor's begins; the layer's
    // books keep the window where the drag's first step put it, which is
    // as good as anywhere, as nothing of ours depends on a toplevel's
    // place on the screen.
    xdg_toplevel_move(surface->toplevel, seat_, pressSerial_);
    ReleaseHeldButton();
  }
  Commit(*surface);
}

void WaylandHost::ShowSurface(Surface* base, bool visible) {
  WaylandSurface* surface = Find(base);
  if (surface == nullptr || surface->shown == visible) return;
  surface->shown = visible;
  if (visible) {
    GiveRole(*surface);
  } else {
    TakeRole(*surface);
  }
}

WaylandSurface* WaylandHost::ShownSaver() const {
  for (const auto& s : surfaces_) {
    if (s->kind == SurfaceKind::kSaver && s->shown && s->role != Role::kNone) return s.get();
  }
  return nullptr;
}

void WaylandHost::GiveRole(WaylandSurface& surface) {
  if (surface.role != Role::kNone || lost_) return;
  Output* output = ScreenOutput();
  wl_output* onOutput = output ? output->output : nullptr;
  WaylandSurface* saver = ShownSaver();
  surface.configured = false;
  if (surface.kind == SurfaceKind::kSaver) {
    if (layerShell_ != nullptr) {
      surface.layer = zwlr_layer_shell_v1_get_layer_surface(
          layerShell_, surface.surface, onOutput, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "qorscr");
      zwlr_layer_surface_v1_add_listener(surface.layer, &kLayerListener, &surface);
      zwlr_layer_surface_v1_set_anchor(
          surface.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                             ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
      zwlr_layer_surface_v1_set_size(surface.layer, 0, 0);
      // Over the panels, not beside them.
      zwlr_layer_surface_v1_set_exclusive_zone(surface.layer, -1);
      // The keys are the primary's run's alone.
      zwlr_layer_surface_v1_set_keyboard_interactivity(
          surface.layer, monitorRun_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE
                                     : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
      surface.role = Role::kLayer;
    } else {
      MakeToplevel(wmBase_, surface);
      xdg_toplevel_set_fullscreen(surface.toplevel, onOutput);
      surface.role = Role::kFullscreen;
    }
  } else if (saver != nullptr && subcompositor_ != nullptr) {
    // Over the saver, as part of it: exactly where the layer puts it, and
    // above everything the saver is above.
    surface.parent = saver;
    surface.subsurface =
        wl_subcompositor_get_subsurface(subcompositor_, surface.surface, saver->surface);
    wl_subsurface_set_desync(surface.subsurface);
    surface.role = Role::kSubsurface;
    surface.configured = true;
    PlaceSubsurface(surface);
  } else if (surface.kind == SurfaceKind::kPopup && surface.owner != nullptr &&
             surface.owner->xdgSurface != nullptr && surface.owner->configured) {
    WaylandSurface& owner = *surface.owner;
    xdg_positioner* positioner = xdg_wm_base_create_positioner(wmBase_);
    xdg_positioner_set_size(positioner, surface.width, surface.height);
    // Where the layer puts it beside its window, in the window's units.
    xdg_positioner_set_anchor_rect(positioner, (surface.screenX - owner.screenX) / owner.unit,
                                   (surface.screenY - owner.screenY) / owner.unit, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    surface.xdgSurface = xdg_wm_base_get_xdg_surface(wmBase_, surface.surface);
    xdg_surface_add_listener(surface.xdgSurface, &kXdgSurfaceListener, &surface);
    surface.popup = xdg_surface_get_popup(surface.xdgSurface, owner.xdgSurface, positioner);
    xdg_popup_add_listener(surface.popup, &kPopupListener, &surface);
    xdg_positioner_destroy(positioner);
    surface.parent = &owner;
    surface.role = Role::kPopup;
  } else {
    MakeToplevel(wmBase_, surface);
    if (surface.owner != nullptr && surface.owner->toplevel != nullptr &&
        surface.owner->role == Role::kToplevel) {
      xdg_toplevel_set_parent(surface.toplevel, surface.owner->toplevel);
    }
    // Its size is the layer's: a tiling compositor floats such a window.
    xdg_toplevel_set_min_size(surface.toplevel, surface.width, surface.height);
    xdg_toplevel_set_max_size(surface.toplevel, surface.width, surface.height);
    surface.role = Role::kToplevel;
  }
  surface.uncommitted.AddAll();
  if (!surface.configured) {
    // The first commit has no buffer: the compositor answers it with the
    // configuration the first frame waits for.
    wl_surface_commit(surface.surface);
    AwaitConfigure(surface);
  }
  Commit(surface);
  if (surface.kind == SurfaceKind::kSaver) {
    outputsChanged_ = false;
    CoverOtherOutputs();
  }
}

void WaylandHost::AwaitConfigure(WaylandSurface& surface) {
  const uint64_t giveUp = NowMicros() + kConfigurePatienceMicros;
  while (!surface.configured && surface.role != Role::kNone && !lost_) {
    const uint64_t now = NowMicros();
    if (now >= giveUp) break;
    Dispatch(giveUp - now);
  }
}

void WaylandHost::Configured(WaylandSurface& surface) {
  if (surface.configured) return;
  surface.configured = true;
  Commit(surface);
}

void WaylandHost::TakeRole(WaylandSurface& surface) {
  // Popups and windows shown over this surface go first: a role's
  // children must not outlive it.
  for (const auto& other : surfaces_) {
    if (other->parent == &surface && other->role != Role::kNone) TakeRole(*other);
  }
  if (surface.role == Role::kNone) return;
  if (surface.frame != nullptr) {
    wl_callback_destroy(surface.frame);
    surface.frame = nullptr;
  }
  if (surface.role != Role::kSubsurface) {
    wl_surface_attach(surface.surface, nullptr, 0, 0);
    wl_surface_commit(surface.surface);
  }
  if (surface.popup) xdg_popup_destroy(surface.popup);
  if (surface.toplevel) xdg_toplevel_destroy(surface.toplevel);
  if (surface.xdgSurface) xdg_surface_destroy(surface.xdgSurface);
  if (surface.layer) zwlr_layer_surface_v1_destroy(surface.layer);
  if (surface.subsurface) wl_subsurface_destroy(surface.subsurface);
  const bool sub = surface.role == Role::kSubsurface;
  WaylandSurface* parent = surface.parent;
  surface.popup = nullptr;
  surface.toplevel = nullptr;
  surface.xdgSurface = nullptr;
  surface.layer = nullptr;
  surface.subsurface = nullptr;
  surface.parent = nullptr;
  surface.role = Role::kNone;
  surface.configured = false;
  if (pointerSurface_ == &surface) pointerSurface_ = nullptr;
  // A subsurface leaves with its parent's next commit.
  if (sub && parent != nullptr && parent->role != Role::kNone) wl_surface_commit(parent->surface);
  wl_display_flush(display_);
}

void WaylandHost::RoleClosed(WaylandSurface& surface) {
  if (surface.kind == SurfaceKind::kSaver) {
    // The output went, or the compositor took the saver away otherwise:
    // as with a daemon's window destroyed on X11, the saver ends.
    Terminate(0);
  }
  TakeRole(surface);
}

void WaylandHost::PlaceSubsurface(WaylandSurface& surface) {
  WaylandSurface* parent = surface.parent;
  if (parent == nullptr || surface.subsurface == nullptr) return;
  wl_subsurface_set_position(surface.subsurface, (surface.screenX - parent->screenX) / parent->unit,
                             (surface.screenY - parent->screenY) / parent->unit);
  // The place is the parent's state, taken with its next commit.
  wl_surface_commit(parent->surface);
}

void WaylandHost::RaiseSurface(Surface* base) {
  WaylandSurface* surface = Find(base);
  if (surface == nullptr || surface->role != Role::kSubsurface) return;
  // Above the windows shown over the saver before it.
  for (const auto& other : surfaces_) {
    if (other.get() != surface && other->role == Role::kSubsurface &&
        other->parent == surface->parent) {
      wl_subsurface_place_above(surface->subsurface, other->surface);
    }
  }
  wl_surface_commit(surface->parent->surface);
}

void WaylandHost::DestroySurface(Surface* base) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                         [base](const auto& s) { return s.get() == base; });
  if (it == surfaces_.end()) return;
  WaylandSurface& surface = **it;
  TakeRole(surface);
  for (const auto& other : surfaces_) {
    if (other->owner == &surface) other->owner = nullptr;
  }
  for (auto& buffer : surface.buffers) buffer.reset();
  wl_surface_destroy(surface.surface);
  if (pointerSurface_ == &surface) pointerSurface_ = nullptr;
  surfaces_.erase(it);
  if (display_ != nullptr) wl_display_flush(display_);
}

void WaylandHost::Present(Surface* base) {
  WaylandSurface* surface = Find(base);
  if (surface == nullptr) return;
  if (surface->HasChanges()) {
    surface->uncommitted.AddChanges(*surface);
    for (auto& buffer : surface->buffers) {
      if (buffer) buffer->Missed().AddChanges(*surface);
    }
  }
  surface->ClearChanges();
  Commit(*surface);
}

void WaylandHost::Commit(WaylandSurface& surface) {
  // A run that only covers its output has shown all it ever shows.
  if (blankShown_ && surface.kind == SurfaceKind::kSaver) {
    surface.uncommitted.Clear();
    return;
  }
  if (!surface.shown || !surface.configured || surface.role == Role::kNone ||
      surface.frame != nullptr || surface.uncommitted.Empty() || lost_) {
    return;
  }
  ShmBuffer* buffer = nullptr;
  for (auto& b : surface.buffers) {
    if (!b) {
      std::string error;
      b = ShmBuffer::Create(shm_, surface.width, surface.height, &error);
      if (!b) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
        Terminate(1);
        return;
      }
    }
    if (!b->Busy()) {
      buffer = b.get();
      break;
    }
  }
  // Both with the compositor: the frame goes when one comes back.
  if (buffer == nullptr) return;
  if (blankRun_ && surface.kind == SurfaceKind::kSaver) {
    // A new buffer is black: it goes whole, once (Commit sends nothing after it).
    blankShown_ = true;
    surface.uncommitted.AddAll();
  } else {
    buffer->Missed().Copy(surface.pixels, buffer->Pixels(), surface.width, surface.height);
  }
  buffer->Missed().Clear();
  wl_surface_attach(surface.surface, buffer->Buffer(), 0, 0);
  surface.uncommitted.Send(surface.surface, surface.width, surface.height);
  surface.uncommitted.Clear();
  // The next frame waits for the compositor to have shown this one.
  surface.frame = wl_surface_frame(surface.surface);
  wl_callback_add_listener(surface.frame, &kFrameListener, &surface);
  wl_surface_commit(surface.surface);
  buffer->Attached();
}

void WaylandHost::FrameDone(WaylandSurface& surface) {
  if (surface.frame != nullptr) wl_callback_destroy(surface.frame);
  surface.frame = nullptr;
  Commit(surface);
}

void WaylandHost::CommitPending() {
  for (const auto& surface : surfaces_) {
    if (!surface->uncommitted.Empty()) Commit(*surface);
  }
}

void WaylandHost::CloseRequested(WaylandSurface& surface) {
  // The close command says nothing of the pointer: where it is, else the
  // window's corner.
  for (InputEvent& event : CloseKeys(pointerSurface_ ? pointerX_ : surface.screenX,
                                     pointerSurface_ ? pointerY_ : surface.screenY)) {
    QueueInput(event);
  }
}

void WaylandHost::SetCursorImage(const CursorImage* image) {
  // .cur masks: a pixel shows where the AND bit is clear or the XOR bit
  // set, white where only the XOR bit says so, black otherwise.
  uint32_t argb[32 * 32] = {};
  bool visible = false;
  if (image != nullptr) {
    for (int i = 0; i < 32 * 32; ++i) {
      const int byte = i / 8;
      const int bit = 7 - i % 8;
      const bool andBit = (image->andMask[byte] >> bit) & 1;
      const bool xorBit = (image->xorMask[byte] >> bit) & 1;
      if (andBit && !xorBit) continue;
      visible = true;
      argb[i] = !andBit && xorBit ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  cursorHidden_ = !visible;
  if (visible && shm_ != nullptr) {
    if (cursorSurface_ == nullptr) cursorSurface_ = wl_compositor_create_surface(compositor_);
    // A new buffer each time: the old one may still be the compositor's.
    std::string error;
    cursorBuffer_ = ShmBuffer::Create(shm_, 32, 32, &error, true);
    if (cursorBuffer_) {
      std::memcpy(cursorBuffer_->Pixels(), argb, sizeof argb);
      wl_surface_attach(cursorSurface_, cursorBuffer_->Buffer(), 0, 0);
      wl_surface_damage_buffer(cursorSurface_, 0, 0, 32, 32);
      wl_surface_commit(cursorSurface_);
    }
    cursorHotX_ = std::clamp(image->hotX, 0, 31);
    cursorHotY_ = std::clamp(image->hotY, 0, 31);
  }
  ApplyCursor();
}

void WaylandHost::ApplyCursor() {
  if (pointer_ == nullptr || pointerSurface_ == nullptr) return;
  if (cursorHidden_) {
    wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
  } else if (cursorSurface_ != nullptr && cursorBuffer_) {
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, cursorHotX_, cursorHotY_);
  }
}

WaylandSurface* WaylandHost::Find(Surface* base) const {
  for (const auto& surface : surfaces_) {
    if (surface.get() == base) return surface.get();
  }
  return nullptr;
}

WaylandSurface* WaylandHost::FindByWlSurface(wl_surface* wl) const {
  for (const auto& surface : surfaces_) {
    if (surface->surface == wl) return surface.get();
  }
  return nullptr;
}

}  // namespace qor::host::wayland
