// SPDX-License-Identifier: MIT
#include "tools/qorfract/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qor::tools {
namespace {

// Frames mark unchanged pixels with this index while they are held; the
// file gets the first free slot of the frame's colour table for it.
constexpr uint8_t kUnchanged = 255;
// A pixel of the screen shown in a colour the palette lacks (indices stop
// at kMaxColours - 1).
constexpr uint8_t kShownElsewhere = 255;
constexpr size_t kMaxColours = 255;
// The longest delay a frame can carry is 65535 hundredths; a still picture
// that stays longer goes on in an empty frame of one transparent pixel.
constexpr int kMaxDurationFrames = 39321;

// giflib's text for an error code, which it may not have.
std::string GifErrorText(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "write error";
}

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// The nearest of `colours` to `rgb`, by the sum of the squared channel
// differences; the first of equals.
uint8_t Nearest(uint32_t rgb, const std::vector<uint32_t>& colours) {
  int best = 0;
  long bestDistance = LONG_MAX;
  for (size_t i = 0; i < colours.size(); ++i) {
    long d = 0;
    for (int shift : {0, 8, 16}) {
      const long c = Channel(rgb, shift) - Channel(colours[i], shift);
      d += c * c;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

// A colour table of a power of two entries, at least 2, for `colours` and
// one slot after them for "unchanged".
ColorMapObject* MakeTable(const std::vector<uint32_t>& colours) {
  int size = 2;
  while (size < static_cast<int>(colours.size()) + 1) size *= 2;
  ColorMapObject* map = GifMakeMapObject(size, nullptr);
  if (map == nullptr) return nullptr;
  for (int i = 0; i < size; ++i) {
    const uint32_t rgb = i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : 0;
    map->Colors[i].Red = static_cast<GifByteType>(Channel(rgb, 16));
    map->Colors[i].Green = static_cast<GifByteType>(Channel(rgb, 8));
    map->Colors[i].Blue = static_cast<GifByteType>(Channel(rgb, 0));
  }
  return map;
}

}  // namespace

int GifDelayHundredths(int frames) {
  // frames / 60 s in hundredths, rounded, never below 2.
  long long cs = (static_cast<long long>(frames) * 100 + 30) / 60;
  if (cs < 2) cs = 2;
  if (cs > 65535) cs = 65535;
  return static_cast<int>(cs);
}

GifRecorder::GifRecorder(int width, int height)
    : width_(width), height_(height),
      shown_(static_cast<size_t>(width) * static_cast<size_t>(height), kShownElsewhere) {}

uint32_t GifRecorder::ShownAt(size_t offset) const {
  const uint8_t index = shown_[offset];
  if (index != kShownElsewhere) return palette_[index];
  const auto it = shownElsewhere_.find(offset);
  return it != shownElsewhere_.end() ? it->second : 0;  // black before the first frame
}

void GifRecorder::SetShown(size_t offset, uint32_t rgb, uint8_t index) {
  const bool exact = index < palette_.size() && palette_[index] == rgb;
  if (shown_[offset] == kShownElsewhere && !shownElsewhere_.empty()) shownElsewhere_.erase(offset);
  if (exact) {
    shown_[offset] = index;
  } else {
    shown_[offset] = kShownElsewhere;
    if (rgb != 0) shownElsewhere_[offset] = rgb;
  }
}

void GifRecorder::BeginPaletteWith(const std::vector<uint32_t>& colours) {
  if (paletteFixed_) return;
  for (uint32_t rgb : colours) {
    rgb &= 0x00FFFFFF;
    if (palette_.size() < kMaxColours && !paletteIndex_.contains(rgb)) {
      paletteIndex_.emplace(rgb, static_cast<uint8_t>(palette_.size()));
      palette_.push_back(rgb);
    }
  }
}

GifRecorder::~GifRecorder() {
  if (gif_ != nullptr) {
    int code = 0;
    EGifCloseFile(gif_, &code);
  } else if (fd_ >= 0) {
    close(fd_);
  }
}

bool GifRecorder::Open(const std::string& path, std::string* error) {
  path_ = path;
  // Opened here rather than by giflib, which would make the file private
  // to its owner: an animation is made to be shown.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created_ = fd_ >= 0;
  if (!created_ && errno == EEXIST) fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  int code = 0;
  gif_ = EGifOpenFileHandle(fd_, &code);
  if (gif_ == nullptr) {
    close(fd_);
    fd_ = -1;
    if (created_) unlink(path.c_str());
    created_ = false;
    *error = "cannot write " + path + ": " + GifErrorText(code);
    return false;
  }
  return true;
}

uint8_t GifRecorder::IndexOf(uint32_t rgb, std::vector<uint32_t>& extra) {
  if (rgb == lastColour_) return lastIndex_;
  if (auto it = paletteIndex_.find(rgb); it != paletteIndex_.end()) {
    lastColour_ = rgb;
    lastIndex_ = it->second;
    return it->second;
  }
  if (!paletteFixed_) {
    // The first frame: its colours join the palette while there is room,
    // and beyond that are shown as the nearest one in it.
    const uint8_t index = palette_.size() < kMaxColours ? static_cast<uint8_t>(palette_.size())
                                                        : Nearest(rgb, palette_);
    if (index == palette_.size()) palette_.push_back(rgb);
    paletteIndex_.emplace(rgb, index);
    return index;
  }
  // A colour the palette lacks: this frame's own table, the palette and
  // then such colours, as far as they fit.
  const auto it = std::find(extra.begin(), extra.end(), rgb);
  if (it != extra.end()) return static_cast<uint8_t>(palette_.size() + (it - extra.begin()));
  if (palette_.size() + extra.size() < kMaxColours) {
    extra.push_back(rgb);
    return static_cast<uint8_t>(palette_.size() + extra.size() - 1);
  }
  std::vector<uint32_t> all = palette_;
  all.insert(all.end(), extra.begin(), extra.end());
  return Nearest(rgb, all);
}

bool GifRecorder::WriteHeader() {
  ColorMapObject* map = MakeTable(palette_);
  if (map == nullptr) return false;
  EGifSetGifVersion(gif_, true);
  bool ok = EGifPutScreenDesc(gif_, width_, height_, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) return false;
  // Loop forever.
  static const GifByteType kNetscape[] = "NETSCAPE2.0";
  GifByteType loop[3] = {1, 0, 0};
  return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif_, 11, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif_, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif_) == GIF_OK;
}

void GifRecorder::AddFrame(const uint32_t* pixels, int stride, const qor::host::PixelRect& area) {
  const bool first = framesAdded_ == 0;
  ++framesAdded_;
  if (gif_ == nullptr || failed_) return;

  // The box of pixels inside `area` that differ from the frame before (all
  // of the first frame).
  qor::host::PixelRect box;
  if (first) {
    box = qor::host::PixelRect{0, 0, width_, height_};
  } else {
    const int areaWidth = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
      const uint32_t* row =
          pixels + static_cast<size_t>(y - area.top) * static_cast<size_t>(stride);
      const size_t before = static_cast<size_t>(y) * static_cast<size_t>(width_) +
                            static_cast<size_t>(area.left);
      const auto same = [&](int x) {
        return (row[x] & 0x00FFFFFF) == ShownAt(before + static_cast<size_t>(x));
      };
      int x = 0;
      while (x < areaWidth && same(x)) ++x;
      if (x == areaWidth) continue;
      int last = areaWidth - 1;
      while (same(last)) --last;
      box.Add(qor::host::PixelRect{area.left + x, y, area.left + last + 1, y + 1});
    }
  }
  if (box.Empty()) {
    if (pending_.durationFrames < kMaxDurationFrames) {
      ++pending_.durationFrames;
      return;
    }
    WritePending();
    pending_.box = qor::host::PixelRect{0, 0, 1, 1};
    pending_.indices.assign(1, kUnchanged);
    pending_.extra.clear();
    pending_.durationFrames = 1;
    hasPending_ = true;
    return;
  }

  if (hasPending_) WritePending();
  Frame& frame = pending_;
  frame.box = box;
  frame.extra.clear();
  frame.durationFrames = 1;
  const int boxWidth = box.right - box.left;
  frame.indices.resize(static_cast<size_t>(boxWidth) * static_cast<size_t>(box.bottom - box.top));
  for (int y = box.top; y < box.bottom; ++y) {
    // The box lies inside the area, but for the first frame, whose area may
    // leave out pixels that are black.
    const bool rowInArea = y >= area.top && y < area.bottom;
    const uint32_t* row =
        rowInArea ? pixels + static_cast<size_t>(y - area.top) * static_cast<size_t>(stride)
                  : nullptr;
    const size_t before = static_cast<size_t>(y) * static_cast<size_t>(width_);
    uint8_t* out = frame.indices.data() + static_cast<size_t>(y - box.top) * boxWidth;
    for (int x = box.left; x < box.right; ++x) {
      const bool covered = rowInArea && x >= area.left && x < area.right;
      const uint32_t rgb = covered ? row[x - area.left] & 0x00FFFFFF : 0;
      const size_t offset = before + static_cast<size_t>(x);
      if (!first && rgb == ShownAt(offset)) {
        out[x - box.left] = kUnchanged;
      } else {
        const uint8_t index = IndexOf(rgb, frame.extra);
        out[x - box.left] = index;
        SetShown(offset, rgb, index);
      }
    }
  }
  hasPending_ = true;
  ++framesStored_;
  if (first) {
    paletteFixed_ = true;
    if (!WriteHeader()) failed_ = true;
  }
}

void GifRecorder::WritePending() {
  hasPending_ = false;
  if (failed_) return;
  const Frame& frame = pending_;
  std::vector<uint32_t> colours;
  ColorMapObject* local = nullptr;
  int transparent = static_cast<int>(palette_.size());
  if (!frame.extra.empty()) {
    colours = palette_;
    colours.insert(colours.end(), frame.extra.begin(), frame.extra.end());
    transparent = static_cast<int>(colours.size());
    local = MakeTable(colours);
    if (local == nullptr) {
      failed_ = true;
      return;
    }
  }
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = GifDelayHundredths(frame.durationFrames);
  gcb.TransparentColor = transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&gcb, extension);
  const int width = frame.box.right - frame.box.left;
  const int height = frame.box.bottom - frame.box.top;
  bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
            EGifPutImageDesc(gif_, frame.box.left, frame.box.top, width, height, false, local) ==
                GIF_OK;
  if (local != nullptr) GifFreeMapObject(local);
  line_.resize(static_cast<size_t>(width));
  for (int y = 0; ok && y < height; ++y) {
    const uint8_t* in = frame.indices.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      line_[static_cast<size_t>(x)] =
          in[x] == kUnchanged ? static_cast<uint8_t>(transparent) : in[x];
    }
    ok = EGifPutLine(gif_, line_.data(), width) == GIF_OK;
  }
  if (!ok) failed_ = true;
  // giflib keeps its own copy of a frame's table until the next frame that
  // brings one, or the end; a frame without one would drop the copy
  // unfreed.
  if (!frame.extra.empty() && gif_->Image.ColorMap != nullptr) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  // The first frame's indices cover the screen; later frames' the box of
  // what changed, which is seldom more than a fraction of it.
  if (pending_.indices.size() > static_cast<size_t>(width_) * static_cast<size_t>(height_) / 8) {
    std::vector<uint8_t>().swap(pending_.indices);
  }
}

bool GifRecorder::Finish(std::string* error) {
  if (gif_ == nullptr) {
    *error = "cannot write " + path_ + ": the file is not open";
    return false;
  }
  if (framesAdded_ == 0) {
    *error = "no frames to write";
    failed_ = true;
  }
  if (hasPending_) WritePending();
  const int lastError = gif_->Error;
  int code = 0;
  const bool closed = EGifCloseFile(gif_, &code) == GIF_OK;
  gif_ = nullptr;
  fd_ = -1;
  if (framesAdded_ == 0) return false;
  if (failed_ || !closed) {
    *error = "cannot write " + path_ + ": " + GifErrorText(failed_ ? lastError : code);
    return false;
  }
  return true;
}

void GifRecorder::Discard() {
  if (gif_ != nullptr) {
    int code = 0;
    EGifCloseFile(gif_, &code);
    gif_ = nullptr;
    fd_ = -1;
  }
  if (created_) unlink(path_.c_str());
  created_ = false;
}

}  // namespace qor::tools
