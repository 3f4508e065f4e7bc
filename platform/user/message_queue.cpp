// SPDX-License-Identifier: MIT
// The message queue: posted messages, then the quit message, then input
// from the host, then WM_PAINT, then WM_TIMER; and when nothing at all is
// pending, a frame: what changed is presented and the host yields until
// the next frame or timer.
#include <algorithm>
#include <cstring>

#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

bool Matches(const MSG& m, HWND hwnd, UINT low, UINT high) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (low == 0 && high == 0) return true;
  return m.message >= low && m.message <= high;
}

bool TakeFrom(std::vector<MSG>& queue, HWND hwnd, UINT low, UINT high, bool remove, MSG* out) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (Matches(*it, hwnd, low, high)) {
      *out = *it;
      if (remove) queue.erase(it);
      return true;
    }
  }
  return false;
}

bool InRange(UINT message, UINT low, UINT high) {
  return (low == 0 && high == 0) || (message >= low && message <= high);
}

// The run's queue: posted messages, converted input waiting behind a
// filter, a WM_QUIT to come, the last message taken.
struct MessageQueue {
  std::vector<MSG> posted;
  std::vector<MSG> input;
  bool quitPosted = false;
  int quitCode = 0;
  MSG lastMessage{};
  // PeekMessage found nothing last time, and no message came since: what
  // ran in between was the program's idle step.
  bool idleSinceMessage = false;
};

MessageQueue& TheQueue() { return qor::kernel::RunPart<MessageQueue>(); }

// Pointer tokens for sent messages: a stack, since sends nest.
struct PointerTokens {
  std::vector<const void*> slots;
};

std::vector<const void*>& PointerSlots() { return qor::kernel::RunPart<PointerTokens>().slots; }
constexpr LPARAM kPointerTokenBase = 0x60000000;

}  // namespace

namespace qor::user::internal {

bool PresentAll() {
  auto& host = qor::host::CurrentHost();
  bool presented = false;
  for (HWND h : TopLevels()) {
    Window* w = Find(h);
    if (w && w->surface && w->surface->HasChanges()) {
      host.Present(w->surface);
      presented = true;
    }
  }
  return presented;
}

}  // namespace qor::user::internal

namespace qor::user {

PointerParam::PointerParam(const void* pointer) {
  auto& slots = PointerSlots();
  slots.push_back(pointer);
  token_ = kPointerTokenBase + static_cast<LPARAM>(slots.size() - 1);
}

PointerParam::~PointerParam() {
  auto& slots = PointerSlots();
  const size_t i = static_cast<size_t>(token_ - kPointerTokenBase);
  if (i < slots.size()) slots[i] = nullptr;
  while (!slots.empty() && slots.back() == nullptr) slots.pop_back();
}

void* PointerFromLParam(LPARAM lParam) {
  if (lParam < kPointerTokenBase) return nullptr;
  auto& slots = PointerSlots();
  const size_t i = static_cast<size_t>(lParam - kPointerTokenBase);
  return i < slots.size() ? const_cast<void*>(slots[i]) : nullptr;
}

}  // namespace qor::user

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !Find(hwnd)) return FALSE;
  TheQueue().posted.push_back(MakeMessage(hwnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  MessageQueue& s = TheQueue();
  s.quitPosted = true;
  s.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT low, UINT high, UINT flags) {
  MessageQueue& s = TheQueue();
  const bool remove = (flags & PM_REMOVE) != 0;
  MSG m{};
  auto deliver = [&](const MSG& found) {
    if (msg) *msg = found;
    s.lastMessage = found;
    s.idleSinceMessage = false;
    return TRUE;
  };

  if (TakeFrom(s.posted, hwnd, low, high, remove, &m)) return deliver(m);
  if (s.quitPosted && InRange(WM_QUIT, low, high)) {
    m = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
    if (remove) s.quitPosted = false;
    return deliver(m);
  }
  // Input: what was converted but held back by a filter, then the host's.
  if (TakeFrom(s.input, hwnd, low, high, remove, &m)) return deliver(m);
  auto& host = qor::host::CurrentHost();
  qor::host::InputEvent event;
  while (host.PollEvent(event)) {
    if (event.kind == qor::host::EventKind::kTerminate) qor::kernel::ExitProgram(event.exitCode);
    ConvertInput(event, s.input);
    // Converting can send messages that post others.
    if (TakeFrom(s.posted, hwnd, low, high, remove, &m)) return deliver(m);
    if (TakeFrom(s.input, hwnd, low, high, remove, &m)) return deliver(m);
  }
  if (InRange(WM_PAINT, low, high) && NextPaint(hwnd, &m)) return deliver(m);
  if (InRange(WM_TIMER, low, high) && TakeDueTimer(hwnd, remove, &m)) return deliver(m);

  // Nothing: show the frame and yield until the next one. The host keeps
  // the display's frames (QORSCR_FPS on X11); the wait only needs to end
  // early for a timer that comes due before the next frame.
  const bool drew = PresentAll();
  if (!(flags & PM_NOYIELD)) {
    uint64_t due = NextTimerDueMicros();
    const bool timerDue = due <= host.NowMicros();
    // A timer already due was held back by the filter: it must not turn
    // the wait into a spin.
    if (timerDue) due = UINT64_MAX;
    // At rest: the idle step since the last empty turn drew nothing, and
    // nothing waits, behind a filter or not. Another idle step would find
    // the same, so the wait lasts until a timer or input instead of a frame;
    // the idle step runs again when it ends.
    MSG paint;
    const bool atRest = s.idleSinceMessage && !drew && s.posted.empty() && s.input.empty() &&
                        !s.quitPosted && !timerDue && !NextPaint(0, &paint);
    if (atRest) {
      host.WaitAtRest(due);
    } else {
      host.WaitUntil(due);
    }
  }
  s.idleSinceMessage = true;
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT low, UINT high) {
  MSG m{};
  while (!PeekMessage(&m, hwnd, low, high, PM_REMOVE)) {
  }
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const uint8_t ch = KeyMessageChar(*msg);
  if (ch == 0) return FALSE;
  const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MessageQueue& s = TheQueue();
  // The character comes next, ahead of everything posted later.
  MSG c = *msg;
  c.message = charMessage;
  c.wParam = ch;
  s.posted.insert(s.posted.begin(), c);
  return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    if (const Timer* t = FindTimer(msg->hwnd, msg->wParam); t && t->proc) {
      t->proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
      return 0;
    }
  }
  if (!Find(msg->hwnd)) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
  const MSG& m = TheQueue().lastMessage;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(TheQueue().lastMessage.time); }
