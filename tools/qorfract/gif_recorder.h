// An animated GIF of the screen, frame by frame.
//
// The saver changes few pixels a frame and uses few colours, so the file
// keeps only what changed: each frame after the first is the bounding box of
// the pixels that differ from the frame before, with the unchanged pixels in
// it transparent, drawn over what is there. A frame that changes nothing
// adds its time to the frame before instead of being stored. The palette is
// the colours that appear on the screen.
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

namespace qor::tools {

class GifRecorder {
 public:
  GifRecorder(int width, int height);

  // Adds one frame: `width` x `height` pixels of 0x00RRGGBB, rows top to
  // bottom, `stride` pixels apart.
  void AddFrame(const uint32_t* pixels, int stride);

  // Writes the animation (looping forever). On failure returns false and
  // says why in `error`.
  bool Write(const std::string& path, std::string* error) const;

  int FramesAdded() const { return framesAdded_; }
  int FramesStored() const { return static_cast<int>(frames_.size()); }

 private:
  struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;  // palette indices, kTransparent for "unchanged"
    int durationFrames = 1;        // frames of the screen this picture stays
  };

  uint8_t IndexOf(uint32_t rgb);

  int width_;
  int height_;
  int framesAdded_ = 0;
  std::vector<uint32_t> previous_;
  std::vector<Frame> frames_;
  std::vector<uint32_t> palette_;
  std::unordered_map<uint32_t, uint8_t> paletteIndex_;
};

// The GIF delay, in hundredths of a second, of a picture that stays for
// `frames` frames of 1/60 s: never below 2 (see above).
int GifDelayHundredths(int frames);

}  // namespace qor::tools
