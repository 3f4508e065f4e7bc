// USER's drawing through GDI's device contexts: rectangles filled, framed
// and inverted with a brush, and the focus rectangle.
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
