// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace lumifold {

// Error codes of the run-time text files. They follow the DOS/Windows codes because
// the messages the user sees are keyed on them; ErrnoToIoCode() holds the map.
enum IoCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,  // a missing folder, or a file named as a folder
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,   // no permission, read-only file, a folder named as a file; in the window
                       // program also an input that is not a regular file, an output FIFO or socket
  kInvalidHandle = 6,  // a standard stream that is closed
  kWriteFault = 29,
  kFileExists = 80,  // a leftover temporary that is not ours to reuse stands in the way
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kBrokenPipe = 109,  // the reading end of a pipe or socket was closed
  kDiskFull = 112,
  kInvalidName = 123,  // an empty name or one the OS refuses (too long, a loop of links)
};

// The message for an error code, as the error box and the command-line builder show it
// (without the full stop; see IoErrorText).
std::string IoErrorMessage(int code);

// The message with its full stop: one is added when the message is not empty and its
// last character sorts after '.', as every letter and digit does.
std::string IoErrorText(int code);

// Maps an errno value met while opening, reading, writing or closing to an error code.
int ErrnoToIoCode(int err, bool writing);

// The run-time input/output error. Raised by every failing open, read, write and close of
// a text file. Its what() is the message shown for it: IoErrorText(code), or a text that
// names the cause more closely (a folder that refuses a new file, a leftover in the way).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code, std::string fileName = {});
  EInOutError(int code, std::string fileName, const std::string& text);
  int Code() const { return code_; }
  // The file concerned, when known (empty otherwise).
  const std::string& FileName() const { return fileName_; }

 private:
  int code_;
  std::string fileName_;
};

// A request that cannot be met, refused before anything is written or changed: an output
// that is the text's own file, a text that its output cannot hold, a forced encoding the
// text breaks. Its what() is shown as it is; `fileName`, when given, is the output that
// the message concerns and that the command-line builder puts before it.
class ECommandRefused : public std::runtime_error {
 public:
  explicit ECommandRefused(const std::string& text, std::string fileName = {})
      : std::runtime_error(text), fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// A load that the memory cannot hold. The command that loads ends with this message and
// changes nothing.
class EOutOfMemory : public ECommandRefused {
 public:
  explicit EOutOfMemory(const std::string& fileName)
      : ECommandRefused("Not enough memory to load " + fileName + ".") {}
};

}  // namespace lumifold
