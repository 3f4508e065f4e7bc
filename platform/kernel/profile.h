// SPDX-License-Identifier: MIT
// Profile files (.INI): the settings files of Windows, with its documented
// semantics.
//
// A file name without a leading "/" names a file in the Windows directory
// (GetWindowsDirectory: $QORSCR_WINDIR, else $XDG_CONFIG_HOME/qorscr, else
// $HOME/.config/qorscr). Section and key names match without regard to case,
// blanks around names and values do not count, and the first entry of a key
// counts. Reading never creates anything; the first write creates the
// directory (0700) and the file (0600).
//
// A write never loses the file: the new text goes to a temporary file beside
// it, which replaces the old file only when complete, and writers of the same
// file take turns under a lock, so no process's keys vanish. A write that
// fails leaves the old file as it was and returns FALSE.
#pragma once

#include "platform/wintypes.h"

// The number that the value of `key` starts with (leading decimal digits,
// optional sign; "55zz" gives 55), as 16 bits: "-5" gives 0xFFFB. A value
// that is not a number, or lies outside -32768..65535, gives 0. A missing
// key or section gives `defaultValue` (its low 16 bits).
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);

// Copies the value of `key` (or `defaultValue`, or "" for a null default)
// into `buffer`: at most size - 1 characters and a terminating zero. Returns
// the number of characters copied, without the terminator.
// With a null `key`, copies the section's key names instead, each with its
// own terminator and one more at the end; with a null `section`, the section
// names. A list that does not fit is cut, and the result is then size - 2.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName);

// Sets `key` of `section` to `value`: an existing key keeps its line, a new
// key goes at the end of its section, a missing section at the end of the
// file; every other line stays byte for byte. A null `value` removes the
// key, a null `key` the whole section. Returns FALSE (and writes nothing)
// for a null section, for names or values that would break the line
// structure (line breaks, a key with "=", a section name with "]"), and when
// the file cannot be written; errno then says why (EINVAL for the refused
// names and values).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// The Windows directory, without a trailing slash. Returns its length; when
// `size` is too small, copies nothing and returns the size needed including
// the terminator.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
