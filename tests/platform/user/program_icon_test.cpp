// SPDX-License-Identifier: MIT
// The program's icon, as the host shows it for the program's windows.
#include <gtest/gtest.h>

#include "platform/user/host_images.h"
#include "platform/windows.h"

namespace qor::testing {
namespace {

TEST(ProgramIcon, IsTheModulesOpaqueBlackAndWhiteFern) {
  const qor::host::IconImage* icon = qor::user::ProgramIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  int black = 0;
  for (uint32_t pixel : icon->pixels) {
    ASSERT_TRUE(pixel == 0xFF000000u || pixel == 0xFFFFFFFFu) << std::hex << pixel;
    black += pixel == 0xFF000000u;
  }
  EXPECT_GT(black, 0);
  EXPECT_LT(black, 32 * 32 / 2);
}

}  // namespace
}  // namespace qor::testing
