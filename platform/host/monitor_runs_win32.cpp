// SPDX-License-Identifier: MIT
// The Windows form of monitor_runs.cpp is none: the Win32 host starts the other monitors' runs in its own way.
