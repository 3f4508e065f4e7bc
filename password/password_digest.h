// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qor::password {

// Turns a password as typed into its stored form, the text that CONTROL.INI
// keeps under "Password" and that every password check compares byte for
// byte. The stored form has as many characters as the input, each from 0x21
// to 0x7E; the empty text stays empty.
//
// input: a zero-terminated text of at most 63 characters. Only the
// characters up to the terminator are read, and at most 63 of them.
// output: room for the input's length plus the terminator (at most 64
// bytes); it may be the input buffer itself.
//
// The scramble draws from the process-wide random source (engine) with a
// seed of its own and gives the source back exactly as it found it, so it
// never changes what the saver draws. It is a scramble, not a cryptographic
// hash: many texts share one stored form.
void ScramblePassword(const char* input, char* output);

// The same scramble with another seed key in place of the program's; used
// by `qorfract digest --key`.
void ScramblePasswordWithKey(const char* input, char* output, uint32_t key);

// The program's seed key: the build setting QOR_PASSWORD_KEY. Every build
// that must read the same stored passwords has the same one.
uint32_t ProgramPasswordKey();

}  // namespace qor::password
