// SPDX-License-Identifier: MIT
#pragma once

#include "platform/windows.h"

// The entry of the change-password program (the Windows build's /a), run
// by the platform's entry in place of WinMain.
int PASCAL ChangePasswordMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                              int showCommand);
