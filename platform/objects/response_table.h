// SPDX-License-Identifier: MIT
// Response tables: which member function answers which message.
//
// A table is plain data: pairs of a message number (or, for WM_COMMAND, a
// command identifier) and a member function, plus the table of the base
// class. Lookup walks from the object's own class to its bases; the first
// entry found answers. A message that no table names goes to the object's
// HandleDefault.
//
// A class adds its own table like this:
//
//   const ResponseEntry kSaverMessages[] = {
//       {WM_SYSCOMMAND, Respond(&ScreenSaverWindow::OnSysCommand)}};
//   const ResponseTable ScreenSaverWindow::responses = {
//       &Window::responses, kSaverMessages, std::size(kSaverMessages), nullptr, 0};
//   const ResponseTable& ScreenSaverWindow::Responses() const { return responses; }
//
// Entries formed outside the class name public members only. Responses
// meant for derived classes are protected; the class library keeps its
// entries as private static members of their class, where they may name
// them, and a derived class may do the same.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/objects/message.h"

namespace qor::objects {

class WindowObject;

using ResponseHandler = void (WindowObject::*)(Message&);

struct ResponseEntry {
  uint16_t key;  // message number, or command identifier
  ResponseHandler handler;
};

struct ResponseTable {
  const ResponseTable* base;  // the base class's table; null at the root
  const ResponseEntry* messages;
  size_t messageCount;
  const ResponseEntry* commands;  // WM_COMMAND by its identifier (wParam)
  size_t commandCount;
};

// Turns a member function of a derived class into a table entry's handler.
// The table of class T is only ever used on objects of class T or below it,
// so the call through the base's member pointer reaches the right function.
template <class T>
constexpr ResponseHandler Respond(void (T::*handler)(Message&)) {
  return static_cast<ResponseHandler>(handler);
}

// The handler for `key` in `table` or its bases, or null.
ResponseHandler FindMessageResponse(const ResponseTable& table, uint16_t message);
ResponseHandler FindCommandResponse(const ResponseTable& table, uint16_t command);

}  // namespace qor::objects
