// SPDX-License-Identifier: MIT
// The input a host has taken from its window system and the layer has not
// polled yet, in the order it came; and the program's end, asked for once.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/host/host.h"

namespace qor::host {

class InputQueue {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  // Queues a kTerminate with `exitCode`, asked for at `timeMicros`, behind
  // what is waiting. Only the first counts: once the program is to end,
  // later reasons (the display going away while it ends, a second signal)
  // change nothing.
  void Terminate(int exitCode, uint64_t timeMicros) {
    if (terminateQueued_) return;
    terminateQueued_ = true;
    InputEvent event;
    event.kind = EventKind::kTerminate;
    event.exitCode = exitCode;
    event.timeMicros = timeMicros;
    events_.push_back(event);
  }
  bool Empty() const { return events_.empty(); }
  // The oldest event, taken out of the queue; false when there is none.
  bool Pop(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }

 private:
  std::deque<InputEvent> events_;
  bool terminateQueued_ = false;
};

}  // namespace qor::host
