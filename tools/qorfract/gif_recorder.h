// SPDX-License-Identifier: MIT
// An animated GIF of the screen, written frame by frame as the frames come.
//
// The saver changes few pixels a frame and uses few colours, so the file
// keeps only what changed: each frame after the first is the bounding box of
// the pixels that differ from the frame before, with the unchanged pixels in
// it transparent, drawn over what is there. A frame that changes nothing
// adds its time to the frame before instead of being stored, so the
// recorder holds one frame back until it knows how long it stays.
//
// The caller says which part of the screen may have changed (it knows from
// the surfaces), and only that part is looked at. The palette is fixed when
// the first frame comes: the colours the caller names, then those of the
// first frame in the order they appear. A later frame with a colour outside
// it carries a colour table of its own.
//
// GIF delays count hundredths of a second and browsers stretch a delay of one
// hundredth to ten, so a frame of the saver (1/60 s) is stored as 2/100 s: a
// morph plays at 50 frames a second, a little slower than on the screen.
// Longer still pictures get their real length.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/host.h"

struct GifFileType;

namespace qor::tools {

class GifRecorder {
 public:
  // A screen of `width` x `height` pixels.
  GifRecorder(int width, int height);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Creates the file, or empties the one that is there. On failure returns
  // false and says why in `error`.
  bool Open(const std::string& path, std::string* error);

  // Colours (0x00RRGGBB) the palette begins with, before those of the first
  // frame: the colours later frames will show. Only before the first frame.
  void BeginPaletteWith(const std::vector<uint32_t>& colours);

  // Adds one frame: the screen's pixels of 0x00RRGGBB in `area`, rows top to
  // bottom, `stride` pixels apart, `pixels` at the area's top-left. Nothing
  // outside `area` differs from the frame before; the first frame's area is
  // the whole screen (what it leaves out is black).
  void AddFrame(const uint32_t* pixels, int stride, const qor::host::PixelRect& area);

  // Writes the frame held back and the end of the file, and closes it.
  // False with `error` set when any write failed.
  bool Finish(std::string* error);
  // Closes the file of a recording that went wrong, and removes it when
  // Open created it: there was nothing at that path before.
  void Discard();

  int FramesAdded() const { return framesAdded_; }
  // Frames written or held back: those that changed something.
  int FramesStored() const { return framesStored_; }

 private:
  struct Frame {
    qor::host::PixelRect box;
    std::vector<uint8_t> indices;  // colour indices, kUnchanged for "unchanged"
    std::vector<uint32_t> extra;   // colours beyond the palette, when any
    int durationFrames = 0;        // frames of the screen this picture stays
  };

  bool WriteHeader();
  uint8_t IndexOf(uint32_t rgb, std::vector<uint32_t>& extra);
  void WritePending();

  int width_;
  int height_;
  int framesAdded_ = 0;
  int framesStored_ = 0;
  std::vector<uint32_t> palette_;
  std::unordered_map<uint32_t, uint8_t> paletteIndex_;
  bool paletteFixed_ = false;
  // The last colour looked up, and its index: the saver's frames are runs
  // of two colours.
  uint32_t lastColour_ = 0xFFFFFFFF;
  uint8_t lastIndex_ = 0;
  // The screen as the file shows it so far, a byte a pixel: the index of
  // its colour in the palette, or kShownElsewhere for a colour the palette
  // does not hold exactly, which `shownElsewhere_` keeps by the pixel's
  // offset. A screen of 32-bit colours would double the memory of a
  // recording.
  std::vector<uint8_t> shown_;
  std::unordered_map<size_t, uint32_t> shownElsewhere_;
  uint32_t ShownAt(size_t offset) const;
  void SetShown(size_t offset, uint32_t rgb, uint8_t index);
  Frame pending_;
  bool hasPending_ = false;

  std::string path_;
  bool created_ = false;
  int fd_ = -1;
  GifFileType* gif_ = nullptr;
  bool failed_ = false;
  std::string error_;
  std::vector<uint8_t> line_;
};

// The GIF delay, in hundredths of a second, of a picture that stays for
// `frames` frames of 1/60 s: never below 2 (see above), at most 65535.
int GifDelayHundredths(int frames);

}  // namespace qor::tools
