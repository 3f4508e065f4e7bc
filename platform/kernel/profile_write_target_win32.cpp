// SPDX-License-Identifier: MIT
// The Windows form of profile_write_target.cpp is none: the POSIX profile writer's walk along links; the Windows form of the
// profile file (profile_file_win32.cpp) writes where the path names.
