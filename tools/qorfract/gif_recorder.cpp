#include "tools/qorfract/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstring>

namespace qor::tools {
namespace {

// Frames mark unchanged pixels with this index while recording; the file
// gets the first free palette slot for it.
constexpr uint8_t kUnchanged = 255;
constexpr size_t kMaxColours = 255;

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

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
      previous_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

uint8_t GifRecorder::IndexOf(uint32_t rgb) {
  rgb &= 0x00FFFFFF;
  auto it = paletteIndex_.find(rgb);
  if (it != paletteIndex_.end()) return it->second;
  if (palette_.size() < kMaxColours) {
    auto index = static_cast<uint8_t>(palette_.size());
    palette_.push_back(rgb);
    paletteIndex_.emplace(rgb, index);
    return index;
  }
  // More colours than a GIF holds: the nearest one already in the palette.
  int best = 0;
  long bestDistance = LONG_MAX;
  for (size_t i = 0; i < palette_.size(); ++i) {
    long d = 0;
    for (int shift : {0, 8, 16}) {
      long c = Channel(rgb, shift) - Channel(palette_[i], shift);
      d += c * c;
    }
    if (d < bestDistance) { bestDistance = d; best = static_cast<int>(i); }
  }
  auto index = static_cast<uint8_t>(best);
  paletteIndex_.emplace(rgb, index);
  return index;
}

void GifRecorder::AddFrame(const uint32_t* pixels, int stride) {
  const bool first = framesAdded_ == 0;
  ++framesAdded_;

  // The box of pixels that differ from the frame before (all of the first).
  int left = width_, top = height_, right = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
    const uint32_t* before = previous_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) {
      if (first || ((row[x] ^ before[x]) & 0x00FFFFFF) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) {
    frames_.back().durationFrames += 1;
    return;
  }

  Frame frame;
  frame.left = left;
  frame.top = top;
  frame.width = right - left + 1;
  frame.height = bottom - top + 1;
  frame.indices.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
    uint32_t* before = previous_.data() + static_cast<size_t>(y) * width_;
    uint8_t* out = frame.indices.data() + static_cast<size_t>(y - top) * frame.width;
    for (int x = left; x <= right; ++x) {
      uint32_t rgb = row[x] & 0x00FFFFFF;
      if (!first && rgb == (before[x] & 0x00FFFFFF)) {
        out[x - left] = kUnchanged;
      } else {
        out[x - left] = IndexOf(rgb);
        before[x] = rgb;
      }
    }
  }
  frames_.push_back(std::move(frame));
}

bool GifRecorder::Write(const std::string& path, std::string* error) const {
  if (frames_.empty()) {
    *error = "no frames to write";
    return false;
  }
  // A table of a power of two entries, with one slot left for "unchanged".
  const int transparent = static_cast<int>(palette_.size());
  int tableSize = 2;
  while (tableSize < transparent + 1) tableSize *= 2;

  // Opened here rather than by giflib, which would make the file private
  // to its owner: an animation is made to be shown.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  int code = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &code);
  if (gif == nullptr) {
    close(fd);
    *error = "cannot write " + path + ": " + GifErrorString(code);
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(tableSize, nullptr);
  for (int i = 0; i < tableSize; ++i) {
    uint32_t rgb = i < transparent ? palette_[static_cast<size_t>(i)] : 0;
    map->Colors[i].Red = static_cast<GifByteType>(Channel(rgb, 16));
    map->Colors[i].Green = static_cast<GifByteType>(Channel(rgb, 8));
    map->Colors[i].Blue = static_cast<GifByteType>(Channel(rgb, 0));
  }
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width_, height_, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);

  // Loop forever.
  if (ok) {
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    GifByteType loop[3] = {1, 0, 0};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
  }

  std::vector<GifPixelType> line;
  for (const Frame& frame : frames_) {
    if (!ok) break;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = GifDelayHundredths(frame.durationFrames);
    gcb.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false,
                          nullptr) == GIF_OK;
    line.resize(static_cast<size_t>(frame.width));
    for (int y = 0; ok && y < frame.height; ++y) {
      const uint8_t* in = frame.indices.data() + static_cast<size_t>(y) * frame.width;
      for (int x = 0; x < frame.width; ++x) {
        line[static_cast<size_t>(x)] =
            in[x] == kUnchanged ? static_cast<GifPixelType>(transparent) : in[x];
      }
      ok = EGifPutLine(gif, line.data(), frame.width) == GIF_OK;
    }
  }
  if (!ok) *error = "cannot write " + path + ": " + GifErrorString(gif->Error);
  if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
    *error = "cannot write " + path + ": " + GifErrorString(code);
    ok = false;
  }
  return ok;
}

}  // namespace qor::tools
