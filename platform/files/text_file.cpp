#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace lumifold {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

bool FolderOfExists(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return true;
  const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Sharing is a property of files on disk; devices such as /dev/full are not locked.
bool Lock(int fd, int how) {
  if (!IsRegular(fd)) return true;
  while (::flock(fd, how | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

TextFile::~TextFile() { Release(); }

void TextFile::Release() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
  fd_ = -1;
  rpos_ = rend_ = wpos_ = 0;
}

int TextFile::OpenRead(const std::string& name) {
  Release();
  name_ = name;
  if (name.empty()) return kPathNotFound;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT && !FolderOfExists(name)) return kPathNotFound;
    return ErrnoToIoCode(err, false);
  }
  if (IsFolder(fd)) {
    ::close(fd);
    return kAccessDenied;
  }
  if (!Lock(fd, LOCK_SH)) {
    ::close(fd);
    return kSharingViolation;
  }
  fd_ = fd;
  owns_fd_ = true;
  rbuf_.resize(kReadBlock);
  return 0;
}

int TextFile::OpenStandardInput() {
  Release();
  name_.assign(1, '-');  // g++ 12 at -O3 warns falsely (-Wrestrict) on = "-"
  fd_ = STDIN_FILENO;
  owns_fd_ = false;
  rbuf_.resize(kReadBlock);
  return 0;
}

int TextFile::OpenWrite(const std::string& name) {
  Release();
  name_ = name;
  if (name.empty()) return kPathNotFound;
  // No O_TRUNC: the file is emptied only once the lock is held, so a refused open
  // never loses what the file held.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    return err == ENOENT ? kPathNotFound : ErrnoToIoCode(err, true);
  }
  if (!Lock(fd, LOCK_EX)) {
    ::close(fd);
    return kSharingViolation;
  }
  if (IsRegular(fd) && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return ErrnoToIoCode(err, true);
  }
  fd_ = fd;
  owns_fd_ = true;
  return 0;
}

void TextFile::Fail(int code) { throw EInOutError(code, name_); }

bool TextFile::Fill() {
  if (fd_ < 0) Fail(kGeneralFailure);
  ssize_t got;
  do {
    got = ::read(fd_, rbuf_.data(), rbuf_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) Fail(ErrnoToIoCode(errno, false));
  rpos_ = 0;
  rend_ = static_cast<std::size_t>(got);
  return got > 0;
}

std::string_view TextFile::ReadBlock() {
  if (rpos_ == rend_ && !Fill()) return {};
  const char* begin = rbuf_.data() + rpos_;
  const std::size_t buffered = rend_ - rpos_;
  const void* ctrl_z = std::memchr(begin, kCtrlZ, buffered);
  const std::size_t n = ctrl_z ? static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - begin) : buffered;
  rpos_ += n;
  return {begin, n};
}

void TextFile::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    if (rpos_ == rend_ && !Fill()) return;
    const char* begin = rbuf_.data() + rpos_;
    const char* end = rbuf_.data() + rend_;
    const char* stop = begin;
    while (stop != end && *stop != '\r' && *stop != kCtrlZ) ++stop;
    line.append(begin, stop);
    rpos_ += static_cast<std::size_t>(stop - begin);
    if (stop == end) continue;
    if (*stop == kCtrlZ) return;
    ++rpos_;  // the CR
    if (rpos_ == rend_ && !Fill()) return;
    if (rbuf_[rpos_] == '\n') ++rpos_;
    return;
  }
}

void TextFile::Write(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kWritePiece - wpos_);
    std::memcpy(wbuf_.data() + wpos_, text.data(), n);
    wpos_ += n;
    text.remove_prefix(n);
    if (wpos_ == kWritePiece) FlushPiece();
  }
}

void TextFile::WriteInt(long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void TextFile::FlushPiece() {
  if (fd_ < 0) Fail(kGeneralFailure);
  std::size_t done = 0;
  while (done < wpos_) {
    const int injected = InjectedFault(FaultPoint::Piece);
    const ssize_t put = injected ? (errno = injected, -1) : ::write(fd_, wbuf_.data() + done, wpos_ - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      wpos_ = 0;  // what could not be written is dropped, not retried at the close
      Fail(put < 0 ? ErrnoToIoCode(errno, true) : kDiskFull);
    }
    done += static_cast<std::size_t>(put);
  }
  wpos_ = 0;
}

void TextFile::Close() {
  if (fd_ < 0) return;
  int code = 0;
  try {
    if (wpos_ > 0) FlushPiece();
  } catch (const EInOutError& e) {
    code = e.Code();
  }
  if (owns_fd_ && ::close(fd_) != 0 && code == 0 && errno != EINTR) code = ErrnoToIoCode(errno, true);
  if (const int injected = code == 0 ? InjectedFault(FaultPoint::Close) : 0) code = ErrnoToIoCode(injected, true);
  fd_ = -1;
  Release();
  if (code != 0) Fail(code);
}

}  // namespace lumifold
