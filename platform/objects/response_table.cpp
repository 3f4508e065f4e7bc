// SPDX-License-Identifier: MIT
#include "platform/objects/response_table.h"

namespace qor::objects {
namespace {

// Looks up the handler for a message number or command identifier, scanning one table's entries in
// order and then those of its bases. A derived entry therefore hides a base entry with the same
// key, and null makes WindowObject::Dispatch try its next step.
ResponseHandler Find(const ResponseEntry* entries, size_t count, uint16_t key) {
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].key == key) return entries[i].handler;
  }
  return nullptr;
}

}  // namespace

ResponseHandler FindMessageResponse(const ResponseTable& table, uint16_t message) {
  for (const ResponseTable* t = &table; t; t = t->base) {
    if (ResponseHandler h = Find(t->messages, t->messageCount, message)) return h;
  }
  return nullptr;
}

ResponseHandler FindCommandResponse(const ResponseTable& table, uint16_t command) {
  for (const ResponseTable* t = &table; t; t = t->base) {
    if (ResponseHandler h = Find(t->commands, t->commandCount, command)) return h;
  }
  return nullptr;
}

}  // namespace qor::objects
