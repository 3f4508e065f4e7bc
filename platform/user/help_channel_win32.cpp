// SPDX-License-Identifier: MIT
// The Windows form of help_channel.cpp is none: without the help engine (WinHelp's Windows form takes no request),
// the channel to it has no use there.
