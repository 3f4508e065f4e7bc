// SPDX-License-Identifier: MIT
// USER's drawing through GDI's device contexts: rectangles filled, framed
// and inverted with a brush, the focus rectangle, and formatted text.
//
// A brush may be COLOR_* + 1 for a system colour, as class backgrounds
// name one.
#pragma once

#include "platform/wintypes.h"

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
// A dotted frame that a second call takes away again.
void DrawFocusRect(HDC dc, const RECT* rect);

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_TABSTOP = 0x0080;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// Draws (or with DT_CALCRECT only measures) formatted text in `rect` in
// the DC's font and colours; returns the height of the text. `count` -1
// means up to the terminator.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
