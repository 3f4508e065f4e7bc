// SPDX-License-Identifier: MIT
// The Windows form of profile_replace.cpp is none: the POSIX profile writer's replacement; the Windows form of the
// profile file (profile_file_win32.cpp) replaces with MoveFileEx.
