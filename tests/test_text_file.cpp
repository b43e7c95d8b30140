// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/held_text.h"
#include "platform/files/io_error.h"
#include "platform/files/text_file.h"
#include "tests/injected_faults.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

using test::IoCodeOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr std::size_t kBlock = 64 * 1024;  // the reader's block

// The bytes that ReadBlock gives, block after block, up to the end.
std::string ReadBlocks(const std::string& path) {
  TextFile f;
  f.OpenRead(path);
  std::string bytes;
  for (std::string_view block; !(block = f.ReadBlock()).empty();) bytes += block;
  f.Close();
  return bytes;
}

long SizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

TEST(TextFile, ReadBlockStopsAtCtrlZAcrossBlocks) {
  TempFolder dir;
  std::string bytes;
  // Two whole blocks, so the Ctrl-Z is the first byte of the third.
  for (std::size_t i = 0; i < 2 * kBlock; ++i) bytes += static_cast<char>(i % 26 == 0 ? '\r' : 'a' + i % 26);
  WriteBytes(dir / "f", bytes +
                            "\x1A"
                            "tail");
  EXPECT_EQ(ReadBlocks(dir / "f"), bytes);
  WriteBytes(dir / "g", bytes);
  EXPECT_EQ(ReadBlocks(dir / "g"), bytes);
}

// A reader that keeps the whole file takes the Ctrl-Z and what follows it too.
TEST(TextFile, ReadAllBytesKeepsCtrlZAndCountsTheOffset) {
  TempFolder dir;
  const std::string bytes = std::string(kBlock + 3, 'a') +
                            "\x1A"
                            "tail\x1A";
  WriteBytes(dir / "f", bytes);
  TextFile f;
  f.OpenRead(dir / "f");
  EXPECT_EQ(f.ReadBlock().size(), kBlock);
  EXPECT_EQ(f.Offset(), kBlock);
  EXPECT_EQ(f.ReadBlock(), "aaa");
  EXPECT_TRUE(f.ReadBlock().empty()) << "at the Ctrl-Z";
  EXPECT_EQ(f.Offset(), kBlock + 3);
  EXPECT_EQ(f.ReadAllBytes(),
            "\x1A"
            "tail\x1A");
  EXPECT_EQ(f.Offset(), bytes.size());
  EXPECT_TRUE(f.ReadAllBytes().empty());
}

TEST(TextFile, SameFile) {
  TempFolder dir;
  WriteBytes(dir / "f", "x");
  WriteBytes(dir / "g", "x");
  ASSERT_EQ(::link((dir / "f").c_str(), (dir / "hard").c_str()), 0);
  std::filesystem::create_symlink("f", dir / "soft");
  std::filesystem::create_directory(dir / "sub");
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {dir / "f", dir / "f", true},
      {dir / "f", dir / "sub/../f", true},
      {dir / "f", dir / "hard", true},
      {dir / "f", dir / "soft", true},
      {dir / "f", dir / "g", false},
      {dir / "new", dir / "sub/../new", true},
      {dir / "new", dir / "other", false},
      {dir / "f", dir / "new", false},
      {"", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// The pieces go to a temporary beside the file; the file itself changes only at the close.
TEST(TextFile, WritesReachATemporaryIn64KiBPiecesAndTheFileAtTheClose) {
  constexpr std::size_t kPiece = TextFile::kWritePiece;
  struct Case {
    std::size_t written;
    long inTemporary;
  };
  const Case cases[] = {
      {0, 0}, {kPiece - 1, 0}, {kPiece, kPiece}, {kPiece + 1, kPiece}, {3 * kPiece + 7, 3 * kPiece}};
  TempFolder dir;
  for (const Case& c : cases) {
    for (const bool byChar : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.written << (byChar ? " by char" : " as one text"));
      WriteBytes(dir / "f", "old");
      std::string bytes;
      for (std::size_t i = 0; i < c.written; ++i) bytes += static_cast<char>('0' + i % 10);
      TextFile f;
      f.OpenWrite(dir / "f");
      if (byChar) {
        for (const char& ch : bytes) f.Write(std::string_view(&ch, 1));
      } else {
        f.Write(bytes);
      }
      EXPECT_EQ(SizeOf(dir / ".f.partial"), c.inTemporary);
      EXPECT_EQ(ReadBytes(dir / "f"), "old");
      f.Close();
      EXPECT_EQ(ReadBytes(dir / "f"), bytes);
      EXPECT_FALSE(test::Exists(dir / ".f.partial"));
    }
  }
}

// Every way a write can end short leaves the file as it was, or no file where there was
// none, and no temporary.
TEST(TextFile, AFileIsReplacedWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int piecesBeforeFault;  // -1: none
    bool faultAtClose;
    bool closed;
  };
  const Case cases[] = {
      {"a failing first piece", 0, false, true},
      {"a piece failing after two went out", 2, false, true},
      {"a failing close", -1, true, true},
      {"dropped without Close", -1, false, false},
  };
  int piecesLeft = 0;
  bool failClose = false;
  const test::ScopedFaults faults([&](FaultPoint point, const std::string&) {
    if (point == FaultPoint::Piece) return piecesLeft-- == 0 ? EIO : 0;
    return failClose ? EIO : 0;
  });
  TempFolder dir;
  const std::string text(3 * TextFile::kWritePiece + 5, 'n');
  for (const Case& c : cases) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (existed ? ", over a file" : ", a new file"));
      std::filesystem::remove(dir / "f");
      if (existed) WriteBytes(dir / "f", "old content");
      piecesLeft = c.piecesBeforeFault;
      failClose = c.faultAtClose;
      try {
        TextFile f;
        f.OpenWrite(dir / "f");
        f.Write(text);
        if (c.closed) f.Close();
        if (c.closed) ADD_FAILURE() << "no error";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), kWriteFault);
        EXPECT_EQ(e.FileName(), dir / "f");
      }
      EXPECT_EQ(test::Exists(dir / "f"), existed);
      if (existed) {
        EXPECT_EQ(ReadBytes(dir / "f"), "old content");
      }
      EXPECT_FALSE(test::Exists(dir / ".f.partial"));
    }
  }
}

// Files closed together take their places all or none: a failure to make any one of them
// whole (a piece or the close of the last), or to put the last in its place (a folder came
// in its way), leaves every file as it was, new ones absent and no temporary or kept old
// content behind; without a failure all of them are written.
TEST(TextFile, FilesClosedTogetherAreWrittenAllOrNone) {
  const std::string names[] = {"unit01", "unit02", "program"};
  std::string failing;
  FaultPoint failingAt = FaultPoint::Close;
  const test::ScopedFaults faults([&](FaultPoint point, const std::string& name) {
    return point == failingAt && name.ends_with(failing) && !failing.empty() ? EIO : 0;
  });
  struct Case {
    const char* file;  // the one that fails; empty: none
    FaultPoint at;
    bool folderInTheWay;  // of the program's rename, rather than an injected fault
  };
  for (const Case c : {Case{"program", FaultPoint::Close, false}, Case{"unit01", FaultPoint::Close, false},
                       Case{"unit02", FaultPoint::Piece, false}, Case{"program", FaultPoint::Close, true},
                       Case{"", FaultPoint::Close, false}}) {
    SCOPED_TRACE(testing::Message() << c.file << (c.folderInTheWay ? ", a folder in the way" : ""));
    TempFolder dir;
    WriteBytes(dir / "unit02", "old unit");
    failing = c.folderInTheWay ? "" : c.file;
    failingAt = c.at;
    try {
      TextFile files[3];
      TextFile* order[3];
      for (int f = 0; f < 3; ++f) {
        files[f].OpenWrite(dir / names[f]);
        files[f].Write("new " + names[f]);
        order[f] = &files[f];
      }
      if (c.folderInTheWay) std::filesystem::create_directories(dir / "program/in");
      CloseTogether(order);
      EXPECT_EQ(*c.file, '\0') << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.FileName(), dir / c.file);
    }
    EXPECT_FALSE(test::Exists(dir / ".unit02.old.partial"));
    if (c.folderInTheWay) std::filesystem::remove_all(dir / "program");
    for (const std::string& name : names) {
      const bool written = *c.file == '\0';
      EXPECT_EQ(test::Exists(dir / name), written || name == "unit02") << name;
      if (test::Exists(dir / name)) {
        EXPECT_EQ(ReadBytes(dir / name), written ? "new " + name : "old unit");
      }
      EXPECT_FALSE(test::Exists(dir / ("." + name + ".partial")));
    }
  }
}

TEST(TextFile, AFullDiskLeavesTheFileAsItWas) {
  TempFolder dir;
  const test::SmallDisk disk(dir.Path() / "disk", 256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "only root may mount the small disk";
  const std::string name = dir / "disk/f";
  WriteBytes(name, std::string(30000, 'o'));
  disk.Fill("filler");
  TextFile f;
  f.OpenWrite(name);
  try {
    f.Write(std::string(40960, 'n'));
    f.Close();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), kDiskFull);
    EXPECT_EQ(e.FileName(), name);
  }
  EXPECT_EQ(ReadBytes(name), std::string(30000, 'o'));
  EXPECT_FALSE(test::Exists(dir / "disk/.f.partial"));
}

// The new file keeps what the old one was: its permission bits, and the place a link
// points to; a new file gets the umask's bits. A temporary left by a crash is reused.
TEST(TextFile, AReplacementKeepsTheFilesPlace) {
  TempFolder dir;
  const auto mode = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  const auto write = [](const std::string& path, std::string_view text) {
    TextFile f;
    f.OpenWrite(path);
    f.Write(text);
    f.Close();
  };
  for (const unsigned bits : {0600u, 0640u, 0755u}) {
    WriteBytes(dir / "f", "old");
    ::chmod((dir / "f").c_str(), bits);
    write(dir / "f", "new");
    EXPECT_EQ(mode(dir / "f"), bits);
  }
  const mode_t mask = ::umask(027);
  write(dir / "new", "new");
  EXPECT_EQ(mode(dir / "new"), 0640u);
  ::umask(mask);

  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real/g", "old");
  std::filesystem::create_symlink("real/g", dir / "link");
  write(dir / "link", "through the link");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_EQ(ReadBytes(dir / "real/g"), "through the link");
  // A dangling link, through a second one: the file it points to is made, as > makes it.
  std::filesystem::create_symlink("real/made", dir / "dangling");
  std::filesystem::create_symlink("dangling", dir / "to-dangling");
  write(dir / "to-dangling", "made through the links");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-dangling"));
  EXPECT_EQ(ReadBytes(dir / "real/made"), "made through the links");
  EXPECT_FALSE(test::Exists(dir / ".to-dangling.partial"));
  EXPECT_FALSE(test::Exists(dir / "real/.made.partial"));

  // A file with a second name: both names see the new content, still one file.
  WriteBytes(dir / "real/h", "old, linked");
  std::filesystem::create_hard_link(dir / "real/h", dir / "second-name");
  ::chmod((dir / "real/h").c_str(), 0640);
  write(dir / "real/h", "new for both names");
  EXPECT_EQ(ReadBytes(dir / "second-name"), "new for both names");
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "real/h"), 2u);
  EXPECT_EQ(mode(dir / "second-name"), 0640u);
  for (const auto& entry : std::filesystem::directory_iterator(dir / "real")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }

  WriteBytes(dir / ".f.partial", "left by a crash");
  write(dir / "f", "after the crash");
  EXPECT_EQ(ReadBytes(dir / "f"), "after the crash");
  EXPECT_FALSE(test::Exists(dir / ".f.partial"));
}

// The folder must take the temporary: a file in a folder closed to writing is refused.
TEST(TextFile, AFolderClosedToWritingRefusesTheReplacement) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  TempFolder dir;
  std::filesystem::create_directory(dir / "closed");
  WriteBytes(dir / "closed/f", "old");
  std::filesystem::permissions(dir / "closed",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  try {
    TextFile().OpenWrite(dir / "closed/f");
    ADD_FAILURE() << "opened";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), kAccessDenied);
    EXPECT_EQ(e.what(),
              "The folder " + dir / "closed" +
                  " cannot be written to; a file there is replaced by writing a new one beside it.");
  }
  std::filesystem::permissions(dir / "closed", std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir / "closed/f"), "old");
}

// What a killed run left beside the file is reused when it is a plain file; anything else
// of that name is named as what stands in the way, the file left as it was.
TEST(TextFile, ALeftoverThatIsNoPlainFileIsNamed) {
  TempFolder dir;
  const struct {
    const char* name;
    void (*make)(const std::string& path);
  } leftovers[] = {
      {"a link", [](const std::string& path) { std::filesystem::create_symlink("elsewhere", path); }},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
  };
  for (const bool exists : {true, false}) {
    for (const auto& leftover : leftovers) {
      SCOPED_TRACE(std::string(leftover.name) + (exists ? ", the file exists" : ", a new file"));
      if (exists) WriteBytes(dir / "f", "old");
      leftover.make(dir / ".f.partial");
      try {
        TextFile().OpenWrite(dir / "f");
        ADD_FAILURE() << "opened";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), kFileExists);
        EXPECT_EQ(e.FileName(), dir / "f");
        EXPECT_EQ(e.what(), "A leftover .f.partial is in the way in " + dir.Path().string() + "; remove it.");
      }
      EXPECT_EQ(test::Exists(dir / "f"), exists);
      if (exists) {
        EXPECT_EQ(ReadBytes(dir / "f"), "old");
      }
      std::filesystem::remove(dir / ".f.partial");
      std::filesystem::remove(dir / "f");
    }
  }
}

// A copy over a file with several names that fails halfway puts the old content back.
TEST(TextFile, AFailedCopyInPlacePutsTheOldContentBack) {
  TempFolder dir;
  const std::string old(3 * kBlock + 10, 'o');
  WriteBytes(dir / "f", old);
  std::filesystem::create_hard_link(dir / "f", dir / "g");
  {
    const test::ScopedFaults faults([pieces = 0](FaultPoint point, const std::string&) mutable {
      return point == FaultPoint::InPlace && ++pieces == 2 ? EIO : 0;
    });
    TextFile f;
    f.OpenWrite(dir / "f");
    f.Write(std::string(5 * kBlock, 'n'));
    EXPECT_EQ(IoCodeOf([&] { f.Close(); }), kWriteFault);
  }
  EXPECT_EQ(ReadBytes(dir / "f"), old);
  EXPECT_EQ(ReadBytes(dir / "g"), old);
  EXPECT_FALSE(test::Exists(dir / ".f.partial"));
  EXPECT_FALSE(test::Exists(dir / ".f.old.partial"));
}

// How a child process that ran `work` ended: the signal that ended it, or -1.
template <class Work>
int EndingSignalOf(Work&& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// An ending signal removes the temporary being written, then ends the process as the
// signal asks. One that comes while a file with several names is copied over waits
// until the copy is whole.
TEST(TextFile, AnEndingSignalRemovesTheTemporary) {
  // SIGQUIT would leave a core dump.
  rlimit core{};
  ::getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;
  ::setrlimit(RLIMIT_CORE, &core);
  TempFolder dir;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    WriteBytes(dir / "f", "old");
    EXPECT_EQ(EndingSignalOf([&] {
                TextFile f;
                f.OpenWrite(dir / "f");
                f.Write(std::string(2 * kBlock, 'n'));
                ::raise(signal);
              }),
              signal);
    EXPECT_EQ(ReadBytes(dir / "f"), "old");
    EXPECT_FALSE(test::Exists(dir / ".f.partial"));
  }

  std::filesystem::create_hard_link(dir / "f", dir / "g");
  const std::string text(3 * kBlock, 'n');
  EXPECT_EQ(EndingSignalOf([&] {
              const test::ScopedFaults faults([](FaultPoint point, const std::string&) {
                if (point == FaultPoint::InPlace) ::raise(SIGTERM);
                return 0;
              });
              TextFile f;
              f.OpenWrite(dir / "f");
              f.Write(text);
              f.Close();
            }),
            SIGTERM);
  EXPECT_EQ(ReadBytes(dir / "g"), text);
  EXPECT_FALSE(test::Exists(dir / ".f.partial"));
}

TEST(TextFile, OpenWriteReplacesAnExistingFile) {
  TempFolder dir;
  WriteBytes(dir / "f", "a longer old content");
  TextFile f;
  f.OpenWrite(dir / "f");
  f.Write("new");
  f.Close();
  EXPECT_EQ(ReadBytes(dir / "f"), "new");
}

TEST(TextFile, Sharing) {
  TempFolder dir;
  const std::string name = dir / "f";
  WriteBytes(name, "keep me");
  {
    TextFile a, b, w;
    a.OpenRead(name);
    EXPECT_EQ(IoCodeOf([&] { b.OpenRead(name); }), 0) << "two readers";
    EXPECT_EQ(IoCodeOf([&] { w.OpenWrite(name); }), kSharingViolation) << "a writer while read";
    EXPECT_EQ(ReadBytes(name), "keep me") << "a refused open truncates nothing";
    EXPECT_EQ(a.ReadBlock(), "keep me");
  }
  {
    TextFile w1, w2;
    w1.OpenWrite(name);
    w1.Write("first");
    EXPECT_EQ(IoCodeOf([&] { w2.OpenWrite(name); }), kSharingViolation) << "two writers";
    w1.Close();
    EXPECT_EQ(ReadBytes(name), "first");
  }
  {
    TextFile w1, w2;
    w1.OpenWrite(dir / "new");
    EXPECT_EQ(IoCodeOf([&] { w2.OpenWrite(dir / "new"); }), kSharingViolation) << "two writers of a new file";
    w1.Close();
  }
  TextFile again;
  EXPECT_EQ(IoCodeOf([&] { again.OpenWrite(name); }), 0) << "closed files are free again";
}

struct OpenCase {
  const char* name;
  std::string path;
  int readCode;
  int writeCode;
};

TEST(TextFile, OpenFailuresGiveTheirCodes) {
  TempFolder dir;
  WriteBytes(dir / "file", "x");
  std::filesystem::create_directory(dir / "folder");
  const OpenCase cases[] = {
      {"missing file", dir / "missing", kFileNotFound, 0},
      {"missing folder", dir / "nofolder/f", kPathNotFound, kPathNotFound},
      {"a file used as a folder", dir / "file/f", kPathNotFound, kPathNotFound},
      {"empty name", "", kInvalidName, kInvalidName},
      {"a folder", dir / "folder", kAccessDenied, kAccessDenied},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IoCodeOf([&] { TextFile().OpenRead(c.path); }), c.readCode);
    EXPECT_EQ(IoCodeOf([&] { TextFile().OpenWrite(c.path); }), c.writeCode);
  }
  try {
    TextFile().OpenRead(dir / "missing");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.FileName(), dir / "missing") << "the error names the file";
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

// Inside one process a file read may not be written, whichever way each was opened.
TEST(TextFile, OneProcessCannotWriteWhatItReads) {
  TempFolder dir;
  WriteBytes(dir / "f", "keep me");
  TextFile in, out;
  in.OpenRead(dir / "f");
  EXPECT_EQ(IoCodeOf([&] { out.OpenWrite("/proc/self/root" + (dir / "f")); }), kSharingViolation);
  ASSERT_EQ(::link((dir / "f").c_str(), (dir / "hard-link").c_str()), 0);
  EXPECT_EQ(IoCodeOf([&] { out.OpenWrite(dir / "hard-link"); }), kSharingViolation);
  EXPECT_EQ(ReadBytes(dir / "f"), "keep me");
  in.Close();
  EXPECT_EQ(IoCodeOf([&] { out.OpenWrite(dir / "hard-link"); }), 0);
}

// What the window program may open: nothing that could block.
TEST(TextFile, NonBlockingOpensRefuseWhatCouldBlock) {
  TempFolder dir;
  WriteBytes(dir / "file", "x");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const int bound = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (dir / "socket").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string path;
    int readCode;
    int writeCode;
  };
  const Case cases[] = {
      {dir / "file", 0, 0},
      {dir / "fifo", kAccessDenied, kAccessDenied},
      {dir / "socket", kAccessDenied, kAccessDenied},
      {"/dev/zero", kAccessDenied, 0},
      {"/dev/null", kAccessDenied, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IoCodeOf([&] { TextFile().OpenRead(c.path, OpenMode::NonBlocking); }), c.readCode);
    EXPECT_EQ(IoCodeOf([&] { TextFile().OpenWrite(c.path, OpenMode::NonBlocking); }), c.writeCode);
  }
  ::close(bound);
}

TEST(TextFile, FullDiskRaises112) {
  {
    TextFile f;
    f.OpenWrite("/dev/full");
    f.Write(std::string(TextFile::kWritePiece - 1, 'x'));
    try {
      f.Write("x");
      FAIL() << "a full piece was not written out";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Code(), kDiskFull);
      EXPECT_EQ(e.FileName(), "/dev/full");
    }
  }
  TextFile f;
  f.OpenWrite("/dev/full");
  f.Write("short");
  EXPECT_THROW(f.Close(), EInOutError);
  EXPECT_NO_THROW(f.Close()) << "a closed file closes again quietly";
}

TEST(IoError, MessagesAndTheirFullStop) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {2, "File not found."},
      {3, "The folder does not exist."},
      {4, "Too many open files."},
      {5, "File access denied."},
      {29, "The disk could not be written."},
      {32, "The file is in use."},
      {80, "A file of that name is in the way."},
      {109, "The reader of the output has gone away."},
      {112, "Disk full."},
      {123, "Invalid filename."},
      {0, "I/O error 0."},
      {-1, "I/O error -1."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IoErrorText(c.code), c.text);
    EXPECT_STREQ(EInOutError(c.code).what(), c.text);
  }
  EXPECT_EQ(IoErrorText(ErrnoToIoCode(ENOSPC, true)), "Disk full.");
  EXPECT_EQ(IoErrorText(ErrnoToIoCode(EPIPE, true)), "The reader of the output has gone away.");
  // No code has an empty message, and each ends in a character that takes the stop.
  for (int code = -5; code < 300; ++code) {
    const std::string message = IoErrorMessage(code);
    ASSERT_FALSE(message.empty()) << code;
    EXPECT_EQ(IoErrorText(code), message + ".") << code;
  }
}

// A stream held while it is judged comes back whole, from memory and then from its
// temporary, and again after more of it was read.
TEST(HeldText, GivesBackWhatItHoldsFromTheStart) {
  HeldText held("-", 4);
  held.Append("abc");
  held.Append("defgh");
  const auto readAll = [&] {
    held.Replay();
    std::string all;
    for (std::string_view block; !(block = held.ReadBlock()).empty();) all += block;
    return all;
  };
  EXPECT_EQ(readAll(), "abcdefgh");
  held.Append("ij");
  EXPECT_EQ(readAll(), "abcdefghij");
}

}  // namespace
}  // namespace lumifold
