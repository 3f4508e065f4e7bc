// SPDX-License-Identifier: MIT
// qorscr on a screen of 192 dots an inch, as a dense laptop screen has:
// its dialogs at twice their size, answering at the doubled places, and
// the saver's picture as it is, one screen pixel a point.
#include <string>
#include <vector>

#include "tests/display/qorscr_fixture.h"

namespace qor::testing {
namespace {

class QorscrHiDpiTest : public QorscrDisplayTest {
 protected:
  int Dpi() const override { return 192; }
};

TEST_F(QorscrHiDpiTest, SetupDialogIsTwiceItsSizeAndAnswersAtTheDoubledPlaces) {
  StartSaver({"/c"});
  XWindowAttributes setup{};
  ASSERT_TRUE(WaitFor([&] { return TopLevelShown(viewer_, "Qor Setup", setup); },
                      kPatience))
      << saver_.Errors();
  ASSERT_EQ(setup.width, 832);
  ASSERT_EQ(setup.height, 574);
  // The template in dialog units, from the dialog's own size: 204 x 160
  // units inside a frame of 4 and a caption of 19 of its pixels.
  const double unitX = (setup.width / 2 - 8) / 204.0, unitY = (setup.height / 2 - 27) / 160.0;
  auto screenX = [&](double du) { return setup.x + 2 * static_cast<int>(4 + du * unitX); };
  auto screenY = [&](double du) { return setup.y + 2 * static_cast<int>(23 + du * unitY); };
  auto at = [&](double dux, double duy) {
    return std::to_string(screenX(dux)) + " " + std::to_string(screenY(duy));
  };
  // The Random Mutations box (at 8, 50 in units) takes its check from a
  // click at twice its place in the dialog: its square changes.
  auto box = [&](const Screenshot& shot) {
    std::vector<uint32_t> pixels;
    for (int y = screenY(50); y < screenY(50) + 28; ++y) {
      for (int x = screenX(8); x < screenX(8) + 28; ++x) pixels.push_back(shot.At(x, y));
    }
    return pixels;
  };
  const std::vector<uint32_t> unchecked = box(Shot());
  ASSERT_EQ(Xdotool("mousemove " + at(14, 57) + " click 1"), 0);
  EXPECT_TRUE(WaitFor([&] { return box(Shot()) != unchecked; }, kPatience));
  // Cancel (at 159, 26, 40 x 14 units) ends the dialog.
  ASSERT_EQ(Xdotool("mousemove " + at(179, 33) + " click 1"), 0);
  ExpectExitCode(0);
}

TEST_F(QorscrHiDpiTest, TheSaversPictureStaysOnePixelAPoint) {
  StartSaver();
  WaitForSaverWindow();  // exactly the screen, 1024 x 768
  // Doubled, a picture of 1000 points would light up to 4000 pixels.
  ExpectFirstPictureLit();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
}

}  // namespace
}  // namespace qor::testing
