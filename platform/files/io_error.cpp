// SPDX-License-Identifier: MIT
#include "platform/files/io_error.h"

#include <cerrno>

namespace lumifold {

std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kPathNotFound: return "The folder does not exist";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    case kInvalidHandle: return "Invalid file handle";
    case kWriteFault: return "The disk could not be written";
    case kReadFault: return "The disk could not be read";
    case kGeneralFailure: return "The system could not complete the operation";
    case kSharingViolation: return "The file is in use";
    case kFileExists: return "A file of that name is in the way";
    case kBrokenPipe: return "The reader of the output has gone away";
    case kDiskFull: return "Disk full";
    case kInvalidName: return "Invalid filename";
    default: return "I/O error " + std::to_string(code);
  }
}

std::string IoErrorText(int code) {
  std::string text = IoErrorMessage(code);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

int ErrnoToIoCode(int err, bool writing) {
  switch (err) {
    case ENOENT: return kFileNotFound;  // the opener tells a missing folder apart
    case ENOTDIR: return kPathNotFound;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return kInvalidName;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENXIO: return kAccessDenied;  // a FIFO without a reader, a socket
    case EBADF: return kInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EPIPE:
    case ECONNRESET: return kBrokenPipe;
    case EIO: return writing ? kWriteFault : kReadFault;
    default: return kGeneralFailure;
  }
}

EInOutError::EInOutError(int code, std::string fileName)
    : std::runtime_error(IoErrorText(code)), code_(code), fileName_(std::move(fileName)) {}

EInOutError::EInOutError(int code, std::string fileName, const std::string& text)
    : std::runtime_error(text), code_(code), fileName_(std::move(fileName)) {}

}  // namespace lumifold
