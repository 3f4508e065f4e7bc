// SPDX-License-Identifier: MIT
// The Windows form of bounded_file.cpp is none: its readers (the headless script, the POSIX profile reader) are not in
// the Windows build.
