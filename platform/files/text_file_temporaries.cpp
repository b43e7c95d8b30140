// SPDX-License-Identifier: MIT
#include "platform/files/text_file_temporaries.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

namespace lumifold {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A fixed table, as a signal handler may neither allocate nor lock. A slot is free (0),
// being filled (1) or names a temporary (2).
struct Slot {
  std::atomic<int> state{0};
  char path[PATH_MAX];
};
constexpr int kSlots = 64;
Slot slots[kSlots];

std::atomic<int> holders{0};         // EndingSignalsHeld objects alive
std::atomic<int> heldBackSignal{0};  // a signal that came while they lived
static_assert(std::atomic<int>::is_always_lock_free);

void RemoveTemporaries() {
  for (Slot& slot : slots) {
    if (slot.state.load() == 2) ::unlink(slot.path);
  }
}

void EndAsAsked(int signal) {
  RemoveTemporaries();
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(signal, &defaultAction, nullptr);
  // Blocked while its handler runs: it ends the process as the handler returns.
  ::raise(signal);
}

void OnEndingSignal(int signal) {
  const int savedErrno = errno;
  if (holders.load() > 0) {
    heldBackSignal.store(signal);
  } else {
    EndAsAsked(signal);
  }
  errno = savedErrno;
}

void InstallHandlers() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = OnEndingSignal;
    sigemptyset(&ours.sa_mask);
    for (const int other : kEndingSignals) sigaddset(&ours.sa_mask, other);
    ours.sa_flags = SA_RESTART;
    ::sigaction(signal, &ours, nullptr);
  }
}

void EnsureHandlers() {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
}

}  // namespace

TemporaryOnRecord::TemporaryOnRecord(const std::string& path) {
  EnsureHandlers();
  // Kept absolute, as the current folder may change before a signal comes.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  if (error || absolute.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].path, absolute.c_str(), absolute.size() + 1);
    slots[i].state.store(2);
    slot_ = i;
    return;
  }
}

TemporaryOnRecord::~TemporaryOnRecord() {
  if (slot_ >= 0) slots[slot_].state.store(0);
}

TemporaryOnRecord::TemporaryOnRecord(TemporaryOnRecord&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)) {}

TemporaryOnRecord& TemporaryOnRecord::operator=(TemporaryOnRecord&& other) noexcept {
  if (this != &other) {
    if (slot_ >= 0) slots[slot_].state.store(0);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

EndingSignalsHeld::EndingSignalsHeld() {
  EnsureHandlers();
  ++holders;
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--holders == 0) {
    if (const int signal = heldBackSignal.exchange(0)) ::raise(signal);
  }
}

}  // namespace lumifold
