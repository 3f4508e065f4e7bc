// SPDX-License-Identifier: MIT
// The Windows form of child_spawn.cpp is none: its callers (the monitor runs,
// WinHelp) have Windows forms of their own that start processes with
// CreateProcess.
