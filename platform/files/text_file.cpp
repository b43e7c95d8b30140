// SPDX-License-Identifier: MIT
#include "platform/files/text_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "platform/files/fault_seam.h"

namespace lumifold {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

// The files this process holds open, by device and inode: how many readers, and whether
// a writer. flock alone does not refuse a second open of one open file description
// (standard input and output on the same file) nor, over NFS, inside one process.
struct Holders {
  int readers = 0;
  bool writer = false;
};
std::mutex heldMutex;
std::map<std::pair<std::uint64_t, std::uint64_t>, Holders> heldFiles;

std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool FolderOfExists(const std::string& name) {
  struct stat st {};
  return ::stat(FolderOf(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The hidden file that a replacement of `path` is written to. Its name is fixed, so that a
// second copy writing the same new file finds it held, and one left by a crash is reused.
std::string TemporaryBeside(const std::string& path) {
  constexpr std::string_view kSuffix = ".partial";
  const auto slash = path.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(base, NAME_MAX - 1 - kSuffix.size());
  return path.substr(0, base) + '.' + name + std::string(kSuffix);
}

// Where a new file named `name` goes: the end of its chain of symbolic links, which a link
// that dangles points to; `name` itself when it is no link.
std::string DanglingLinkEnd(std::string name) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(name, error);
    if (error) return name;
    name = target.is_absolute() ? target.string() : (std::filesystem::path(FolderOf(name)) / target).string();
  }
  return name;
}

// A folder as a message names it: absolute, so that the user knows which one.
std::string ShownFolder(const std::string& path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(FolderOf(path), error);
  return error ? FolderOf(path) : folder.lexically_normal().string();
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor at the end of a scope.
class DescriptorCloser {
 public:
  explicit DescriptorCloser(int fd) : fd_(fd) {}
  ~DescriptorCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int fd_;
};

std::string FollowLinks(const std::string& name) {
  char* real = ::realpath(name.c_str(), nullptr);
  if (!real) return name;
  std::string path(real);
  std::free(real);
  return path;
}

// The permission bits that a new file gets: 0666 less the process's umask, which Linux
// shows in /proc without changing it.
unsigned NewFileMode() {
  unsigned mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// Makes a rename in the folder of `path` durable; a folder that refuses changes nothing.
void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps files off descriptors 0, 1 and 2, which a closed standard stream leaves free.
int AboveStandardStreams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int err = errno;
  ::close(fd);
  errno = err;
  return moved;
}

// Waits until the descriptor is ready, for a standard stream left in non-blocking mode.
void WaitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

// The name that messages give a standard stream, made so because g++ 12 at -O3 warns
// falsely (-Wrestrict) on one assigned from "-".
std::string StandardStreamName() { return std::string(1, '-'); }

}  // namespace

TextFile::~TextFile() { Release(); }

void TextFile::Release() {
  if (held_) {
    const std::lock_guard lock(heldMutex);
    const auto entry = heldFiles.find({device_, inode_});
    if (entry != heldFiles.end()) {
      if (writing_)
        entry->second.writer = false;
      else
        --entry->second.readers;
      if (!entry->second.writer && entry->second.readers == 0) heldFiles.erase(entry);
    }
    held_ = false;
  }
  // A replacement that was not completed goes, while its lock still keeps others off it.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  temporaryRecord_ = {};
  if (heldFd_ >= 0) ::close(heldFd_);
  heldFd_ = -1;
  // A standard stream stays open, but the lock taken on it goes.
  if (fd_ >= 0 && flocked_ && !ownsFd_) ::flock(fd_, LOCK_UN);
  flocked_ = false;
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
  rpos_ = rend_ = wpos_ = 0;
  takenBefore_ = 0;
  ended_ = false;
  finished_ = false;
  keptLinks_ = 0;
}

void TextFile::Refuse(int code) {
  Release();
  Fail(code);
}

// Checks an opened descriptor and takes it over: the non-blocking rule, sharing (the
// table, then flock for regular files), then blocking reads and writes again. On
// failure the descriptor is closed if owned.
void TextFile::Adopt(int fd, bool writing, bool owned, OpenMode mode) {
  fd_ = fd;
  ownsFd_ = owned;
  writing_ = writing;
  struct stat st {};
  if (::fstat(fd, &st) != 0) Refuse(ErrnoToIoCode(errno, writing));
  const bool refusedKind = mode == OpenMode::NonBlocking &&
                           (writing ? S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) : !S_ISREG(st.st_mode));
  if (S_ISDIR(st.st_mode) || refusedKind) Refuse(kAccessDenied);
  if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
    std::unique_lock lock(heldMutex);
    Holders& holders = heldFiles[{device_, inode_}];
    if (holders.writer || (writing && holders.readers > 0)) {
      lock.unlock();
      Refuse(kSharingViolation);
    }
    if (writing)
      holders.writer = true;
    else
      ++holders.readers;
    held_ = true;
  }
  // Sharing between running copies is a property of files on disk.
  if (S_ISREG(st.st_mode)) {
    while (::flock(fd, (writing ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      if (errno != EINTR) Refuse(kSharingViolation);
    }
    flocked_ = true;
  }
  if (owned) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  if (writing)
    wbuf_.resize(kWritePiece);
  else
    rbuf_.resize(kReadBlock);
}

void TextFile::AdoptStandard(int fd, bool writing, OpenMode mode, std::string name) {
  Release();
  name_ = std::move(name);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) Fail(kInvalidHandle);
  if ((flags & O_ACCMODE) == (writing ? O_RDONLY : O_WRONLY)) Fail(kAccessDenied);
  Adopt(fd, writing, false, mode);
}

void TextFile::OpenStandardInput(OpenMode mode) {
  AdoptStandard(STDIN_FILENO, false, mode, StandardStreamName());
}

void TextFile::OpenStandardOutput(OpenMode mode) {
  AdoptStandard(STDOUT_FILENO, true, mode, StandardStreamName());
}

void TextFile::OpenRead(const std::string& name, OpenMode mode) {
  Release();
  name_ = name;
  if (name.empty()) Fail(kInvalidName);
  const int nonblock = mode == OpenMode::NonBlocking ? O_NONBLOCK : 0;
  const int fd = AboveStandardStreams(::open(name.c_str(), O_RDONLY | O_CLOEXEC | nonblock));
  if (fd < 0) {
    const int err = errno;
    Fail(err == ENOENT && !FolderOfExists(name) ? kPathNotFound : ErrnoToIoCode(err, false));
  }
  Adopt(fd, false, true, mode);
}

void TextFile::OpenWrite(const std::string& name, OpenMode mode) {
  Release();
  name_ = name;
  if (name.empty()) Fail(kInvalidName);
  // Opened for writing, though nothing is written through it, so that a file the user may
  // not write is refused as before.
  const int nonblock = mode == OpenMode::NonBlocking ? O_NONBLOCK : 0;
  const int fd = AboveStandardStreams(::open(name.c_str(), O_WRONLY | O_CLOEXEC | nonblock));
  if (fd < 0) {
    const int err = errno;
    if (err != ENOENT) Fail(ErrnoToIoCode(err, true));
    const std::string created = DanglingLinkEnd(name);
    if (!FolderOfExists(created)) Fail(kPathNotFound);
    OpenReplacement(created, -1);
    return;
  }
  // A name for a standard stream's own file (/dev/stdout, /proc/self/fd/2) writes that
  // stream where it stands: replacing it would destroy what it already holds.
  struct stat named {};
  ::fstat(fd, &named);
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st {};
    if (::fstat(stream, &st) != 0 || st.st_dev != named.st_dev || st.st_ino != named.st_ino) continue;
    ::close(fd);
    AdoptStandard(stream, true, mode, name);
    return;
  }
  Adopt(fd, true, true, mode);
  if (!S_ISREG(named.st_mode)) return;  // a device or a FIFO takes the bytes as they come
  OpenReplacement(name, std::exchange(fd_, -1));
}

// Opens the temporary that will replace `name`; `targetFd` holds the file when it exists.
void TextFile::OpenReplacement(const std::string& name, int targetFd) {
  heldFd_ = targetFd;
  struct stat target {};
  const bool exists = targetFd >= 0 && ::fstat(targetFd, &target) == 0;
  replaced_ = exists ? FollowLinks(name) : name;
  replacedMode_ = exists ? target.st_mode & 07777 : NewFileMode();
  const std::string temporary = TemporaryBeside(replaced_);
  {
    // An ending signal between making the temporary and recording it would leave it behind.
    const EndingSignalsHeld held;
    const int fd =
        AboveStandardStreams(::open(temporary.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd < 0) RefuseTemporary(errno, temporary, exists);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      RefuseTemporary(EEXIST, temporary, exists);
    }
    if (targetFd < 0) {
      // A new file: the temporary is what a second writer of the same name meets.
      Adopt(fd, true, true, OpenMode::Blocking);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      Refuse(kSharingViolation);
    } else {
      fd_ = fd;
    }
    temporary_ = temporary;
    temporaryRecord_ = TemporaryOnRecord(temporary);
  }
  if (::ftruncate(fd_, 0) != 0) Refuse(ErrnoToIoCode(errno, true));
  if (exists && (target.st_uid != ::geteuid() || target.st_gid != ::getegid()) &&
      ::fchown(fd_, target.st_uid, target.st_gid) != 0) {
    // Only root may give a file away: for anyone else the new file is theirs, as a copy is.
  }
}

// The temporary beside the file could not be opened: the message names what stands in
// the way, the folder or a leftover of that name, rather than the file.
void TextFile::RefuseTemporary(int err, const std::string& temporary, bool replacing) {
  Release();
  struct stat leftover {};
  const bool present = ::lstat(temporary.c_str(), &leftover) == 0;
  if (present && (err == EEXIST || err == ELOOP || err == EISDIR || err == EACCES || err == EPERM)) {
    throw EInOutError(
        kFileExists, name_,
        "A leftover " + BaseName(temporary) + " is in the way in " + ShownFolder(temporary) + "; remove it.");
  }
  if (replacing && !present && (err == EACCES || err == EPERM || err == EROFS)) {
    throw EInOutError(kAccessDenied, name_,
                      "The folder " + ShownFolder(temporary) +
                          " cannot be written to; a file there is replaced by writing a new one beside it.");
  }
  Fail(ErrnoToIoCode(err, true));
}

std::uint64_t TextFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void TextFile::Fail(int code) { throw EInOutError(code, name_); }

bool TextFile::Fill() {
  if (fd_ < 0) Fail(kGeneralFailure);
  // The end met once stays the end: a terminal would wait for a second end of input.
  if (ended_) return false;
  ssize_t got;
  for (;;) {
    got = ::read(fd_, rbuf_.data(), rbuf_.size());
    if (got >= 0) break;
    if (errno == EINTR) continue;
    // A standard input left in non-blocking mode: wait for the data, as a blocking read would.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitFor(fd_, POLLIN);
      continue;
    }
    Fail(ErrnoToIoCode(errno, false));
  }
  takenBefore_ += rend_;
  rpos_ = 0;
  rend_ = static_cast<std::size_t>(got);
  ended_ = got == 0;
  return got > 0;
}

std::string_view TextFile::ReadBlock() {
  if (rpos_ == rend_ && !Fill()) return {};
  const char* begin = rbuf_.data() + rpos_;
  const std::size_t buffered = rend_ - rpos_;
  const void* ctrlZ = std::memchr(begin, kCtrlZ, buffered);
  const std::size_t n = ctrlZ ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - begin) : buffered;
  rpos_ += n;
  return {begin, n};
}

bool TextFile::Rewind() {
  struct stat st {};
  if (fd_ < 0 || writing_ || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const off_t now = ::lseek(fd_, 0, SEEK_CUR);
  // Standard input may have been read from the middle of its file on.
  const off_t start = now - static_cast<off_t>(takenBefore_ + rend_);
  if (now < 0 || start < 0 || ::lseek(fd_, start, SEEK_SET) < 0) return false;
  takenBefore_ = 0;
  rpos_ = rend_ = 0;
  ended_ = false;
  return true;
}

std::string_view TextFile::ReadAllBytes() {
  if (rpos_ == rend_ && !Fill()) return {};
  const std::string_view block(rbuf_.data() + rpos_, rend_ - rpos_);
  rpos_ = rend_;
  return block;
}

void TextFile::Write(std::string_view text) {
  if (wbuf_.empty()) wbuf_.resize(kWritePiece);
  while (!text.empty()) {
    if (wpos_ == 0 && text.size() >= kWritePiece) {
      // A whole piece goes to the disk from where it stands.
      PutPiece(text.data(), kWritePiece);
      text.remove_prefix(kWritePiece);
      continue;
    }
    const std::size_t n = std::min(text.size(), kWritePiece - wpos_);
    std::memcpy(wbuf_.data() + wpos_, text.data(), n);
    wpos_ += n;
    text.remove_prefix(n);
    if (wpos_ == kWritePiece) FlushPiece();
  }
}

void TextFile::FlushPiece() {
  // What could not be written is dropped, not retried at the close.
  PutPiece(wbuf_.data(), std::exchange(wpos_, 0));
}

void TextFile::PutPiece(const char* piece, std::size_t size) {
  if (fd_ < 0) Fail(kGeneralFailure);
  std::size_t done = 0;
  while (done < size) {
    const int injected = InjectedFault(FaultPoint::Piece, name_);
    const ssize_t put = injected ? (errno = injected, -1) : ::write(fd_, piece + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitFor(fd_, POLLOUT);
      continue;
    }
    if (put <= 0) Fail(put < 0 ? ErrnoToIoCode(errno, true) : kDiskFull);
    done += static_cast<std::size_t>(put);
  }
}

void TextFile::Finish() {
  if (fd_ < 0 || finished_) return;
  int code = 0;
  try {
    if (wpos_ > 0) FlushPiece();
  } catch (const EInOutError& e) {
    code = e.Code();
  }
  if (code == 0 && !temporary_.empty()) code = MakeTemporaryWhole();
  if (code != 0) Refuse(code);
  finished_ = true;
}

void TextFile::Close() {
  if (fd_ < 0) return;
  int code = 0;
  try {
    if (wpos_ > 0) FlushPiece();
  } catch (const EInOutError& e) {
    code = e.Code();
  }
  if (!temporary_.empty()) {
    if (code == 0 && !finished_) code = MakeTemporaryWhole();
    if (code == 0) code = PutInPlace();
  } else {
    if (ownsFd_ && ::close(std::exchange(fd_, -1)) != 0 && code == 0 && errno != EINTR) {
      code = ErrnoToIoCode(errno, writing_);
    }
    if (const int injected = code == 0 ? InjectedFault(FaultPoint::Close, name_) : 0)
      code = ErrnoToIoCode(injected, writing_);
  }
  Release();
  if (code != 0) Fail(code);
}

// The written temporary on the disk; 0 or the error code. On failure the temporary stays
// for Release to remove.
int TextFile::MakeTemporaryWhole() {
  if (::fsync(fd_) != 0) return ErrnoToIoCode(errno, true);
  if (const int injected = InjectedFault(FaultPoint::Close, name_)) return ErrnoToIoCode(injected, true);
  return 0;
}

// The whole temporary in the file's place; 0 or the error code. On failure the temporary
// stays for Release to remove.
int TextFile::PutInPlace() {
  struct stat target {};
  if (heldFd_ >= 0 && ::fstat(heldFd_, &target) == 0 && target.st_nlink > 1 + keptLinks_) {
    return CopyIntoPlace(static_cast<std::uint64_t>(target.st_size));
  }
  if (::fchmod(fd_, replacedMode_) != 0) return ErrnoToIoCode(errno, true);
  if (::rename(temporary_.c_str(), replaced_.c_str()) != 0) return ErrnoToIoCode(errno, true);
  temporary_.clear();
  temporaryRecord_ = {};
  SyncFolderOf(replaced_);
  return 0;
}

// A file with more than one name keeps them all: its new content, whole in the
// temporary, is copied over it where it stands. The old content is kept aside first, in
// a file without a name, and copied back when the copy fails; an ending
// signal waits until the file is whole again, old or new. Release removes the temporary.
int TextFile::CopyIntoPlace(std::uint64_t oldSize) {
  const EndingSignalsHeld held;
  const int old = AboveStandardStreams(::open(replaced_.c_str(), O_RDONLY | O_CLOEXEC));
  if (old < 0) return ErrnoToIoCode(errno, true);
  const DescriptorCloser closeOld(old);
  // Where the file system has them, a file that never has a name; else a name dropped
  // at once.
  int kept = AboveStandardStreams(::open(FolderOf(replaced_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (kept < 0) {
    const std::string keptName = TemporaryBeside(replaced_ + ".old");
    kept = AboveStandardStreams(::open(keptName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (kept < 0) return ErrnoToIoCode(errno, true);
    ::unlink(keptName.c_str());
  }
  const DescriptorCloser closeKept(kept);
  if (::ftruncate(kept, 0) != 0) return ErrnoToIoCode(errno, true);
  if (const int code = CopyAll(old, kept, false)) return code;
  struct stat written {};
  if (::fstat(fd_, &written) != 0) return ErrnoToIoCode(errno, true);
  int code = CopyAll(fd_, heldFd_, true);
  if (code == 0 && ::ftruncate(heldFd_, written.st_size) != 0) code = ErrnoToIoCode(errno, true);
  if (code == 0 && ::fsync(heldFd_) != 0) code = ErrnoToIoCode(errno, true);
  if (code != 0) {
    CopyAll(kept, heldFd_, false);
    ::ftruncate(heldFd_, static_cast<off_t>(oldSize));
    ::fsync(heldFd_);
  }
  return code;
}

// Copies every byte of `from` over `to`, both from their start, through the write buffer;
// 0 or the error code.
int TextFile::CopyAll(int from, int to, bool intoPlace) {
  if (wbuf_.size() < kWritePiece) wbuf_.resize(kWritePiece);
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(from, wbuf_.data(), wbuf_.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrnoToIoCode(errno, false);
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const int injected = intoPlace ? InjectedFault(FaultPoint::InPlace, name_) : 0;
      const ssize_t put =
          injected ? (errno = injected, -1)
                   : ::pwrite(to, wbuf_.data() + done, static_cast<std::size_t>(got - done), at + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return put < 0 ? ErrnoToIoCode(errno, true) : kDiskFull;
      done += put;
    }
    at += got;
  }
}

namespace {

// A file of a group put in its place, and how to undo that: remove it (it is new) or put the
// old content back from a second name kept for it.
struct PutInGroup {
  std::string path;
  std::string kept;  // empty: the file is new
  TemporaryOnRecord record;
};

// A second name for the content that `path` holds now, or empty when none could be made (a
// file whose content is copied over in place keeps its name anyway).
std::string KeepUnderSecondName(const std::string& path) {
  const std::string kept = TemporaryBeside(path + ".old");
  ::unlink(kept.c_str());
  return ::link(path.c_str(), kept.c_str()) == 0 ? kept : std::string();
}

}  // namespace

void CloseTogether(std::span<TextFile* const> files) {
  for (TextFile* file : files) file->Finish();
  std::vector<PutInGroup> done;
  try {
    for (TextFile* file : files) {
      PutInGroup put;
      put.path = file->replaced_;
      struct stat target {};
      const bool replaces = file->heldFd_ >= 0;
      // A file with several names is copied over in place, and keeps no second name here.
      if (replaces && ::fstat(file->heldFd_, &target) == 0 && target.st_nlink == 1) {
        const EndingSignalsHeld held;  // the second name is recorded as soon as it is made
        put.kept = KeepUnderSecondName(put.path);
        if (!put.kept.empty()) put.record = TemporaryOnRecord(put.kept);
        file->keptLinks_ = put.kept.empty() ? 0 : 1;
      }
      const bool undoable = !file->temporary_.empty() && (!replaces || !put.kept.empty());
      try {
        file->Close();
      } catch (...) {
        if (!put.kept.empty()) ::unlink(put.kept.c_str());
        throw;
      }
      if (undoable) done.push_back(std::move(put));
    }
  } catch (...) {
    for (const PutInGroup& put : done) {
      if (put.kept.empty())
        ::unlink(put.path.c_str());
      else
        ::rename(put.kept.c_str(), put.path.c_str());
    }
    for (TextFile* file : files) file->Release();
    for (const PutInGroup& put : done) {
      if (!put.kept.empty()) ::unlink(put.kept.c_str());
    }
    throw;
  }
  for (const PutInGroup& put : done) {
    if (!put.kept.empty()) ::unlink(put.kept.c_str());
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa {
  }, sb{};
  const bool aExists = ::stat(a.c_str(), &sa) == 0, bExists = ::stat(b.c_str(), &sb) == 0;
  if (aExists || bExists) {
    return aExists && bExists && S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  const auto resolved = [](const std::string& name, std::error_code& error) {
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? path : std::filesystem::weakly_canonical(path, error);
  };
  std::error_code errorA, errorB;
  const auto pathA = resolved(a, errorA);
  const auto pathB = resolved(b, errorB);
  return !errorA && !errorB && pathA == pathB;
}

}  // namespace lumifold
