// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/io_error.h"
#include "platform/files/text_file_temporaries.h"

namespace lumifold {

// How an open treats a file that could block. The window program opens nothing that could
// freeze it: with NonBlocking an input must be a regular file (after links) and an output
// may not be a FIFO or a socket; others are refused with code 5. Devices such as /dev/null
// still take output.
enum class OpenMode { Blocking, NonBlocking };

// A run-time text file in the DOS manner, over POSIX descriptors.
//
// Every failure, opening included, throws EInOutError with the code and the file's name.
// The object closes itself quietly on destruction, so a throw never leaks a descriptor.
//
// Sharing: a regular file open for reading may be opened again for reading but not for
// writing, and a file open for writing may not be opened for writing again. This is
// held with flock, so it holds between two running copies, and by a table of the files
// this process holds, so it holds inside one process whatever the file system makes of
// flock (the table also covers FIFOs and pipes). Standard input and output are files like
// any other here.
//
// No file is ever opened as descriptor 0, 1 or 2, so that with a standard stream closed
// a file cannot pass for it.
//
// Input ends at the physical end or at the first Ctrl-Z, which is never consumed.
// Output is buffered in 64 KiB pieces. A regular file is replaced whole or not at all:
// the pieces go to a temporary file beside it, which Close flushes to the disk and renames
// over the file, with the file's permission bits; a failure, a file dropped without Close
// or an ending signal (see TemporaryOnRecord) removes the temporary and leaves the file as
// it was. A name that is a symbolic link replaces the file it points to (creating it when
// the link dangles, as the shell's > does) and the link stays. A file with more than one
// hard link keeps them: the whole new content is copied over it in place, its old content
// put back should the copy fail. Devices, FIFOs and standard output are written directly.
// Line ends written are always CR LF.
class TextFile {
 public:
  static constexpr std::size_t kWritePiece = 64 * 1024;
  static constexpr char kCtrlZ = 0x1A;

  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens an existing file for reading.
  void OpenRead(const std::string& name, OpenMode mode = OpenMode::Blocking);
  // Creates or replaces a file for writing. The file is held from here to the close, but
  // nothing reaches it before Close: a refused open, a failed write and a file dropped
  // without Close leave it as it was. A name for the very file that standard output or
  // standard error is (/dev/stdout, /proc/self/fd/2) opens that stream as
  // OpenStandardOutput does.
  void OpenWrite(const std::string& name, OpenMode mode = OpenMode::Blocking);
  // Reads the process's standard input, named "-" in messages: checked as it is opened
  // (closed 6; a folder or a stream open only for writing 5) and shared like a named
  // input when it is a regular file.
  void OpenStandardInput(OpenMode mode = OpenMode::Blocking);
  // Writes to the process's standard output, named "-" in messages: at its current
  // position, truncating nothing, held for writing when it is a regular file.
  void OpenStandardOutput(OpenMode mode = OpenMode::Blocking);

  // The size of the open file as the system gives it for the descriptor; 0 when it is
  // not a regular file.
  std::uint64_t Size() const;

  // Takes every buffered byte before the first Ctrl-Z, reading the next block when none
  // is buffered. Empty at the end of the input; valid until the next read.
  std::string_view ReadBlock();
  // Takes every buffered byte, Ctrl-Z included, reading the next block when none is
  // buffered: for a reader that keeps the whole file. Empty at the physical end.
  std::string_view ReadAllBytes();
  // How many bytes of the input were taken so far.
  std::uint64_t Offset() const { return takenBefore_ + rpos_; }
  // Goes back to where reading began, for a second reading of a regular file; false, with
  // nothing changed, for a stream, which cannot go back.
  bool Rewind();

  void Write(std::string_view text);

  // Writes out what is buffered and, for a regular file, puts the whole new file in the
  // old one's place. The file is released even when this throws. Destruction releases
  // quietly: an output dropped without Close is not written.
  void Close();

  // Writes out what is buffered and, for a regular file, makes its temporary whole on the
  // disk, without putting it in the file's place: Close then does only that. A failure
  // releases the file as one in Close does, leaving it as it was.
  void Finish();

 private:
  friend void CloseTogether(std::span<TextFile* const> files);
  int MakeTemporaryWhole();
  int PutInPlace();
  void Adopt(int fd, bool writing, bool owned, OpenMode mode);
  void AdoptStandard(int fd, bool writing, OpenMode mode, std::string name);
  void OpenReplacement(const std::string& target, int targetFd);
  [[noreturn]] void RefuseTemporary(int err, const std::string& temporary, bool replacing);
  int CopyIntoPlace(std::uint64_t oldSize);
  int CopyAll(int from, int to, bool intoPlace);
  bool Fill();
  void FlushPiece();
  void PutPiece(const char* piece, std::size_t size);
  [[noreturn]] void Fail(int code);
  // Releases the file, then fails with the code.
  [[noreturn]] void Refuse(int code);
  void Release();

  int fd_ = -1;
  bool ownsFd_ = true;
  bool flocked_ = false;  // a lock this object took, released with the file
  bool held_ = false;     // in the table of files this process holds, as below
  bool writing_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::string name_;
  // A regular file being replaced: fd_ writes the temporary beside it, heldFd_ holds the
  // file itself (when it exists) with its lock, and the close renames one over the other.
  std::string temporary_;
  TemporaryOnRecord temporaryRecord_;  // what an ending signal removes
  std::string replaced_;               // the file's path, links followed
  int heldFd_ = -1;
  unsigned replacedMode_ = 0;
  std::vector<char> rbuf_;
  std::size_t rpos_ = 0;
  std::size_t rend_ = 0;
  std::uint64_t takenBefore_ = 0;  // the bytes of the input before rbuf_
  bool ended_ = false;             // a read met the physical end
  std::vector<char> wbuf_;
  std::size_t wpos_ = 0;
  bool finished_ = false;  // Finish made the temporary whole
  std::uint64_t keptLinks_ = 0;  // names of the file that CloseTogether keeps for a while
};

// Closes files written together (a program and its units) so that all of them take their
// places or none does: each is made whole first (Finish), and only then is each put in its
// place. A failure leaves every file as it was: the temporaries go; a file already put in
// its place is removed again when it is new, and gets its old content back, kept meanwhile
// under a second name, when it replaced one. (A file with several hard links, whose new
// content is copied over it in place, keeps that new content.)
void CloseTogether(std::span<TextFile* const> files);

// Whether two names are one regular file: the same device and inode when both exist,
// otherwise the same path once links and "." and ".." are resolved. Devices and FIFOs,
// which many may share, are never the same file here.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace lumifold
