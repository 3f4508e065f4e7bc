// SPDX-License-Identifier: MIT
// The Windows form of local_time.cpp is none: the Win32 host reads its own
// clock.
