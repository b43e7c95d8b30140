// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace lumifold {

// The temporaries that replacements are being written to, kept where a signal handler can
// reach them: a process ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT removes each one, then
// ends as the signal asks (the default action, so a shell sees 128+N). The handlers are
// installed with the first temporary or the first hold below, for each of those signals
// that still has its default action; a signal the process ignores stays ignored.
//
// A temporary known here: removed by an ending signal while this object lives.
class TemporaryOnRecord {
 public:
  TemporaryOnRecord() = default;
  explicit TemporaryOnRecord(const std::string& path);
  ~TemporaryOnRecord();
  TemporaryOnRecord(TemporaryOnRecord&& other) noexcept;
  TemporaryOnRecord& operator=(TemporaryOnRecord&& other) noexcept;

 private:
  int slot_ = -1;
};

// While this object lives, an ending signal waits: it takes effect, temporaries removed,
// when the last such object ends. For a file that is being rewritten in place, which a
// signal must not leave half old, half new.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

}  // namespace lumifold
