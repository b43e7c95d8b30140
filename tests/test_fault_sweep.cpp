// SPDX-License-Identifier: MIT
// Every command that touches a file, against every way that the file can fail: what
// the user is shown, and that nothing is lost: a file is written whole or stays as it
// was. Failures that only bite an ordinary user (permissions) run again as user nobody
// when the tests run as root; a full disk is a small file system of its own when the
// tests may mount one.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/editor_fixture.h"
#include "tests/injected_faults.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

namespace fs = std::filesystem;

using test::kBuilder;

enum class Command {
  BuildFromText,
  BuildInput,
  BuildOutput,
  PreviewInput,
  Save,
  Load,
  NewYes,
  LoadYes,
  ExitYes
};

const char* NameOf(Command c) {
  switch (c) {
    case Command::BuildFromText: return "Build from the text, output";
    case Command::BuildInput: return "Build from a file, input";
    case Command::BuildOutput: return "Build from a file, output";
    case Command::PreviewInput: return "Preview of a file, input";
    case Command::Save: return "Save...";
    case Command::Load: return "Load...";
    case Command::NewYes: return "New, Yes";
    case Command::LoadYes: return "Load..., Yes";
    case Command::ExitYes: return "Exit, Yes";
  }
  return "?";
}

bool Reads(Command c) { return c == Command::BuildInput || c == Command::PreviewInput || c == Command::Load; }
// The target is where a build writes its program.
bool BuildsInto(Command c) { return c == Command::BuildFromText || c == Command::BuildOutput; }
bool Builds(Command c) { return BuildsInto(c) || c == Command::BuildInput || c == Command::PreviewInput; }

enum class Failure {
  MissingFile,
  MissingFolder,
  FolderAsFile,
  NoPermission,
  ClosedFolder,
  FolderClosedToWriting,
  ReadOnly,
  LeftoverInTheWay,
  HeldByCopy,
  Fifo,
  Socket,
  Device,
  SameFile,
  TheDocument,
  DiskFull,
  FailsAtPiece,
  FailsAtClose,
};

// The text of the error box, {file} standing for the file's name; nothing where the
// failure does not apply.
struct FailureRow {
  Failure failure;
  const char* name;
  bool permission;  // bites an ordinary user only
  std::optional<const char*> writing;
  std::optional<const char*> reading;  // a build's or a preview's input, and Load
};

// Every failing open, write or close ends the command with the error box, the file's
// name under the message; a load that cannot open its file changes nothing. The window
// program opens nothing that could block: inputs must be regular files, and outputs may
// not be FIFOs or sockets. The injected failures are EIO.
const FailureRow kFailures[] = {
    {Failure::MissingFile, "missing file", false, {}, "File not found.\n{file}"},
    {Failure::MissingFolder, "missing folder", false, "The folder does not exist.\n{file}",
     "The folder does not exist.\n{file}"},
    {Failure::FolderAsFile, "a folder named as the file", false, "File access denied.\n{file}",
     "File access denied.\n{file}"},
    {Failure::NoPermission, "no permission on the file", true, "File access denied.\n{file}",
     "File access denied.\n{file}"},
    {Failure::ClosedFolder, "no permission on its folder", true, "File access denied.\n{file}",
     "File access denied.\n{file}"},
    {Failure::FolderClosedToWriting,
     "a writable file in a folder closed to writing",
     true,
     "The folder {folder} cannot be written to; a file there is replaced by writing a new one beside "
     "it.\n{file}",
     {}},
    {Failure::ReadOnly, "read-only file", true, "File access denied.\n{file}", {}},
    {Failure::LeftoverInTheWay,
     "a folder where the temporary goes",
     false,
     "A leftover .target.txt.partial is in the way in {folder}; remove it.\n{file}",
     {}},
    {Failure::HeldByCopy, "held by a second copy", false, "The file is in use.\n{file}",
     "The file is in use.\n{file}"},
    {Failure::Fifo, "a FIFO with nothing at its other end", false, "File access denied.\n{file}",
     "File access denied.\n{file}"},
    {Failure::Socket, "a socket", false, "File access denied.\n{file}", "File access denied.\n{file}"},
    {Failure::Device, "an endless device as input", false, {}, "File access denied.\n{file}"},
    {Failure::SameFile,
     "the input as output",
     false,
     "{file} is the text's own file. Choose another output name.",
     {}},
    {Failure::TheDocument,
     "the document's file as output",
     false,
     "{file} is the text's own file. Choose another output name.",
     {}},
    {Failure::DiskFull, "full disk", false, "Disk full.\n{file}", {}},
    {Failure::FailsAtPiece,
     "fails at the 2nd write piece",
     false,
     "The disk could not be written.\n{file}",
     {}},
    {Failure::FailsAtClose, "fails at the close", false, "The disk could not be written.\n{file}",
     "The disk could not be read.\n{file}"},
};

constexpr int kFailingPiece = 2;

std::optional<const char*> MessageFor(const FailureRow& f, Command c) {
  if (f.failure == Failure::SameFile && c != Command::BuildOutput) return {};
  if (f.failure == Failure::TheDocument && !BuildsInto(c)) return {};
  if (Reads(c)) return f.reading;
  return f.writing;
}

// A failure met once the output is open and being written, the same for every kind of
// output: those rows run for each kind.
bool WhileWriting(Failure f) {
  return f == Failure::DiskFull || f == Failure::FailsAtPiece || f == Failure::FailsAtClose ||
         f == Failure::SameFile || f == Failure::TheDocument;
}

std::string WithFile(std::string text, const std::string& file) {
  const std::size_t folderAt = text.find("{folder}");
  if (folderAt != std::string::npos) text.replace(folderAt, 8, fs::path(file).parent_path().string());
  const std::size_t at = text.find("{file}");
  if (at != std::string::npos) text.replace(at, 6, file);
  return text;
}

// Document and input text: accented letters, quotes and CR LF lines whose output of `kind`
// (the document's own for a save) passes a 64 KiB piece. A program source takes only what one program of its
// compiler holds, so its text is shorter, with control bytes that each program writes by their codes.
std::string Text(OutputChoice kind) {
  const bool program = kind != OutputChoice::DosText && kind != OutputChoice::DosProgram;
  std::string text;
  for (int i = 0; i < (program ? 800 : 4000); ++i) {
    text += program ? "Caf\xE9 \"au\", it's " + std::to_string(i) +
                          ".\x01\x02\x03\x04\x01\x02\x03\x04\x01\x02\x03\x04\r\n"
                    : "Caf\xE9 \"au lait\", it's line " + std::to_string(i) + ".\r\n";
  }
  return text;
}

// The fault injected on `name` while this object lives: `error` at its n-th write piece,
// or at its close.
class ScopedInjection {
 public:
  ScopedInjection(std::string name, FaultPoint point, int error = EIO, int failingPiece = kFailingPiece)
      : faults_([=, pieces = 0](FaultPoint at, const std::string& file) mutable {
          if (file != name || at != point) return 0;
          if (at == FaultPoint::Piece && ++pieces != failingPiece) return 0;
          return error;
        }) {}

 private:
  test::ScopedFaults faults_;
};

// Whether /proc/locks shows a flock of this kind ("READ" or "WRITE") on the file.
bool Flocked(const std::string& file, const std::string& kind) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  const std::string inode = ":" + std::to_string(st.st_ino);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string id, type, advisory, mode, pid, where;
    fields >> id >> type >> advisory >> mode >> pid >> where;
    if (type == "FLOCK" && mode == kind && where.ends_with(inode)) return true;
  }
  return false;
}

// A second running copy of the program holding `file` open: the command-line builder,
// stopped at a FIFO, with `file` as its input (held for reading) or its output (held
// for writing, which empties it), until this object ends.
class SecondCopy {
 public:
  SecondCopy(const std::string& file, bool writing, const std::string& fifo)
      : fifo_(fifo), writing_(writing) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    if (writing) {
      fd_ = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // a writer, so the builder's input opens and waits
      builder_.start(QString::fromStdString(kBuilder),
                     {"--to", "dos", "-o", QString::fromStdString(file), QString::fromStdString(fifo)});
    } else {
      builder_.start(QString::fromStdString(kBuilder),
                     {"--to", "dos", "-o", QString::fromStdString(fifo), QString::fromStdString(file)});
    }
    EXPECT_TRUE(builder_.waitForStarted(10000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Flocked(file, writing ? "WRITE" : "READ")) {
      if (builder_.state() != QProcess::Running || std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the second copy does not hold " << file;
        return;
      }
      QThread::msleep(5);
    }
  }
  // Lets the builder finish: the end of its input, or a reader for its output.
  ~SecondCopy() {
    if (writing_) {
      ::close(fd_);
      fd_ = -1;
    } else {
      fd_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    EXPECT_TRUE(builder_.waitForFinished(10000));
    EXPECT_EQ(builder_.exitCode(), 0) << builder_.readAllStandardError().toStdString();
    if (fd_ >= 0) ::close(fd_);
  }
  SecondCopy(const SecondCopy&) = delete;
  SecondCopy& operator=(const SecondCopy&) = delete;

 private:
  std::string fifo_;
  bool writing_;
  int fd_ = -1;
  QProcess builder_;
};

// A Unix socket bound at a path while it lives.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~BoundSocket() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  std::string path_;
  int fd_ = -1;
};

// Every file and folder under `folder`, by relative name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    entries[name] = e.is_directory() ? "<folder>" : test::ReadBytes(e.path().string());
  }
  return entries;
}

const OutputChoice kEveryKind[] = {OutputChoice::TurboC, OutputChoice::TurboPascal, OutputChoice::QuickBasic,
                                   OutputChoice::DosText, OutputChoice::DosProgram};

class FaultSweep : public EditorTest {
 protected:
  // Runs the command against the failure and checks what the user saw and the files.
  void Sweep(Command command, const FailureRow& f, const char* message, OutputChoice kind) {
    SCOPED_TRACE(std::string(NameOf(command)) + " / " + f.name + " / " +
                 std::string(InfoFor(kind).defaultName));
    QTemporaryDir work;
    const fs::path folder = work.path().toStdString();
    const auto in = [&](const char* name) { return (folder / name).string(); };
    // A command that only saves the document writes the long text.
    const std::string text = Text(Builds(command) ? kind : OutputChoice::DosText);
    test::WriteBytes(in("in.txt"), text);
    test::WriteBytes(in("out.txt"), "old output");
    test::WriteBytes(in("next.txt"), "next document");

    // The file that fails, and how.
    std::string target = in("target.txt");
    std::unique_ptr<BoundSocket> socket;
    std::unique_ptr<test::SmallDisk> disk;
    std::optional<ScopedInjection> inject;
    test::WriteBytes(target, Reads(command) ? text : "old target");
    switch (f.failure) {
      case Failure::MissingFile: target = in("absent.txt"); break;
      case Failure::MissingFolder: target = in("no-folder/target.txt"); break;
      case Failure::FolderAsFile: fs::create_directory(target = in("folder")); break;
      case Failure::ClosedFolder:
      case Failure::FolderClosedToWriting:
        fs::create_directory(in("closed"));
        test::WriteBytes(target = in("closed/target.txt"), "closed in");
        fs::permissions(target, fs::perms::all);
        break;
      case Failure::LeftoverInTheWay: fs::create_directory(in(".target.txt.partial")); break;
      case Failure::HeldByCopy:
        if (Reads(command)) test::WriteBytes(target, "");  // the copy empties what it writes
        break;
      case Failure::SameFile: target = in("in.txt"); break;
      case Failure::Fifo:
        target = dir.filePath("peerless-fifo").toStdString();  // outside the folder compared
        EXPECT_EQ(::mkfifo(target.c_str(), 0600), 0);
        break;
      case Failure::Socket:
        target = dir.filePath("socket").toStdString();
        socket = std::make_unique<BoundSocket>(target);
        break;
      case Failure::Device: target = "/dev/zero"; break;
      case Failure::DiskFull:
        // A file system of its own, full but for the old file; or, where the tests may not
        // mount one, the failure a full disk gives.
        disk = std::make_unique<test::SmallDisk>(folder / "disk", 256 * 1024);
        target = in("disk/target.txt");
        test::WriteBytes(target, "old target");
        if (disk->Mounted()) {
          disk->Fill("filler");
        } else {
          inject.emplace(target, FaultPoint::Piece, ENOSPC, 1);
        }
        break;
      default: break;
    }
    const std::string fifo = dir.filePath("fifo").toStdString();  // outside the folder compared
    const std::string reference = Builds(command) ? ReferenceOutput(text, kind) : std::string();
    const std::map<std::string, std::string> before = Snapshot(folder);

    // The editor as the user left it: typed text for a save to ask about, the names.
    form.Reset();
    if (f.failure == Failure::TheDocument) {
      dialogs.fileAnswers = {target};
      Click(form.loadButton);
    }
    if (command != Command::Load) Type("x");
    form.textArea.SetText(text);
    const std::string documentName = DocumentName(form);
    if (command == Command::BuildInput || command == Command::BuildOutput ||
        command == Command::PreviewInput) {
      Click(form.inputFileBox);
    }
    ClickKind(kind);
    form.inputName.SetText(Reads(command) && command != Command::Load ? target : in("in.txt"));
    form.outputName.SetText(BuildsInto(command) ? target : in("out.txt"));
    const std::string edit1 = form.inputName.Text(), edit2 = form.outputName.Text();
    form.statusLine.SetText("What the last command did.");
    form.Preview().Show();  // left open by an earlier preview
    exited = false;
    form.SetExitHook([this] { exited = true; });

    ScriptedDialogs shown;
    if (command == Command::NewYes || command == Command::LoadYes || command == Command::ExitYes) {
      shown.confirmAnswers = {ConfirmAnswer::Yes};
    }
    if (command == Command::LoadYes) shown.fileAnswers.push_back(in("next.txt"));
    shown.fileAnswers.push_back(target);

    {
      std::vector<fs::path> closed;  // what a permission row closes, opened again afterwards
      const auto close = [&](const std::string& path, fs::perms perms) {
        fs::permissions(path, perms);
        closed.push_back(path);
      };
      if (f.failure == Failure::NoPermission) close(target, fs::perms::none);
      if (f.failure == Failure::ReadOnly) close(target, fs::perms::owner_read | fs::perms::group_read);
      if (f.failure == Failure::ClosedFolder) close(in("closed"), fs::perms::none);
      if (f.failure == Failure::FolderClosedToWriting)
        close(in("closed"), fs::perms::owner_read | fs::perms::owner_exec);
      std::unique_ptr<SecondCopy> copy;
      if (f.failure == Failure::HeldByCopy) {
        copy = std::make_unique<SecondCopy>(target, Reads(command), fifo);
      }
      if (f.failure == Failure::FailsAtPiece) inject.emplace(target, FaultPoint::Piece);
      if (f.failure == Failure::FailsAtClose) inject.emplace(target, FaultPoint::Close);

      Run(command);

      for (const fs::path& path : closed) fs::permissions(path, fs::perms::owner_all);
    }
    inject.reset();
    fs::remove(fifo);
    socket.reset();
    if (f.failure == Failure::Fifo) fs::remove(target);

    // What the user saw: the error box, and no word of the last command on the status
    // line nor an earlier preview.
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_EQ(shown.errors[0].caption, Caption(form));
    EXPECT_EQ(shown.errors[0].text, WithFile(message, target));
    EXPECT_EQ(form.NativeWidget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(exited);
    EXPECT_EQ(StatusText(form.statusLine), "");
    if (command == Command::PreviewInput) {
      EXPECT_FALSE(form.Preview().Visible());
    }
    form.Preview().Hide();

    // The editor: the document is still there and still counts as changed (a load only
    // ever replaces it with what it read); a failed save keeps the document's name.
    const bool loads = command == Command::Load;
    const bool loadedWhole = loads && f.failure == Failure::FailsAtClose;
    EXPECT_EQ(form.textArea.Text(), text);
    EXPECT_EQ(Modified(form), !loads);
    EXPECT_EQ(DocumentName(form), loadedWhole ? target : documentName);
    EXPECT_EQ(form.inputName.Text(), edit1);
    EXPECT_EQ(form.outputName.Text(), edit2);

    // The files: every one as it was, with no temporary beside it; only a build whose
    // input failed at its close wrote its whole output.
    std::map<std::string, std::string> expected = before;
    if (f.failure == Failure::FailsAtClose && command == Command::BuildInput) expected["out.txt"] = reference;
    EXPECT_EQ(Snapshot(folder), expected);
  }

  void ClickKind(OutputChoice kind) {
    switch (kind) {
      case OutputChoice::TurboC: Click(form.turboCButton); break;
      case OutputChoice::TurboPascal: Click(form.turboPascalButton); break;
      case OutputChoice::QuickBasic: Click(form.quickBasicButton); break;
      case OutputChoice::DosText: Click(form.dosTextButton); break;
      case OutputChoice::DosProgram: Click(form.dosProgramButton); break;
    }
  }

  void Run(Command command) {
    switch (command) {
      case Command::BuildFromText:
      case Command::BuildInput:
      case Command::BuildOutput: Click(form.buildButton); break;
      case Command::PreviewInput: Click(form.previewButton); break;
      case Command::Save: Click(form.saveButton); break;
      case Command::Load:
      case Command::LoadYes: Click(form.loadButton); break;
      case Command::NewYes: Click(form.newButton); break;
      case Command::ExitYes: Click(form.exitButton); break;
    }
  }

  // The program that a build of `kind` writes for `text`.
  std::string ReferenceOutput(const std::string& text, OutputChoice kind) {
    QTemporaryDir elsewhere;
    const std::string reference = elsewhere.filePath("reference").toStdString();
    BuildProgram(test::TextRequest(text, kind, reference));
    return test::ReadBytes(reference);
  }

  // Every row of the table whose failure is (or is not) a permission.
  void SweepRows(bool permissions) {
    const Command commands[] = {Command::BuildFromText, Command::BuildInput, Command::BuildOutput,
                                Command::PreviewInput,  Command::Save,       Command::Load,
                                Command::NewYes,        Command::LoadYes,    Command::ExitYes};
    for (const FailureRow& f : kFailures) {
      if (f.permission != permissions) continue;
      for (const Command c : commands) {
        const auto message = MessageFor(f, c);
        if (!message) continue;
        if (BuildsInto(c) && WhileWriting(f.failure)) {
          for (const OutputChoice kind : kEveryKind) Sweep(c, f, *message, kind);
        } else {
          Sweep(c, f, *message, OutputChoice::TurboC);
        }
      }
    }
  }

  bool exited = false;
};

TEST_F(FaultSweep, EveryCommandAgainstEveryFailure) { SweepRows(false); }

// A Ctrl-Z loads as part of the text and saves back where it was; a build and a preview
// end the text there, as DOS does, and say what they left out.
TEST_F(FaultSweep, CtrlZThroughLoadSaveBuildAndPreview) {
  const struct {
    const char* name;
    std::string file;
    std::string built;
    std::string warning;
  } cases[] = {
      {"inside",
       "first\r\n\x1A"
       "second\r\n",
       "first\r\n", " The text ends at a Ctrl-Z at byte 8; 8 bytes after it were not built."},
      {"at the end", "first\r\nsecond\r\n\x1A", "first\r\nsecond\r\n", ""},
      {"inside and at the end",
       "a\x1A"
       "b\r\n\x1A",
       "a", " The text ends at a Ctrl-Z at byte 2; 4 bytes after it were not built."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Reset();
    test::WriteBytes(Path("in.txt"), c.file);
    dialogs.fileAnswers = {Path("in.txt"), Path("saved.txt")};
    Click(form.loadButton);
    Click(form.saveButton);
    EXPECT_EQ(test::ReadBytes(Path("in.txt")), c.file);
    EXPECT_EQ(test::ReadBytes(Path("saved.txt")), c.file);

    Click(form.dosTextButton);
    const int lines = static_cast<int>(std::count(c.built.begin(), c.built.end(), '\n')) + 1;
    const std::string wrote =
        ": 1 screen, " + std::to_string(lines) + (lines == 1 ? " line." : " lines.") + c.warning;
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(fromFile ? "from the file" : "from the text");
      if (form.inputFileBox.Checked() != fromFile) Click(form.inputFileBox);
      form.inputName.SetText(Path("in.txt"));
      form.outputName.SetText(Path("out.txt"));
      Click(form.buildButton);
      EXPECT_EQ(test::ReadBytes(Path("out.txt")), c.built);
      EXPECT_EQ(StatusText(form.statusLine), "Wrote " + Path("out.txt") + wrote);
      Click(form.previewButton);
      EXPECT_EQ(StatusText(form.statusLine),
                c.warning.empty() ? "Wrote " + Path("out.txt") + wrote : c.warning.substr(1));
    }
    EXPECT_EQ(test::ReadBytes(Path("in.txt")), c.file);
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

// An output that is a link: Build and Save... replace the file it points to and the link
// stays (a dangling one gets its file, as the shell's > makes it); a file with a second
// name keeps it, both names holding the new text.
TEST_F(FaultSweep, LinkedOutputsKeepTheirLinks) {
  const std::string text = "linked\r\n";
  for (const bool save : {false, true}) {
    for (const std::string link : {"live link", "dangling link", "hard link"}) {
      SCOPED_TRACE(link + (save ? ", Save..." : ", Build"));
      QTemporaryDir work;
      const fs::path folder = work.path().toStdString();
      fs::create_directory(folder / "real");
      const std::string file = folder / "real/file.txt", name = folder / "name.txt";
      if (link != "dangling link") test::WriteBytes(file, "old");
      if (link == "hard link") {
        fs::create_hard_link(file, name);
      } else {
        fs::create_symlink(file, name);
      }
      form.Reset();
      form.textArea.SetText(text);
      dialogs.errors.clear();
      if (save) {
        dialogs.fileAnswers = {name};
        Click(form.saveButton);
      } else {
        Click(form.dosTextButton);
        form.outputName.SetText(name);
        Click(form.buildButton);
      }
      const std::string expected = save ? text : ReferenceOutput(text, OutputChoice::DosText);
      EXPECT_TRUE(dialogs.errors.empty());
      EXPECT_EQ(test::ReadBytes(file), expected);
      EXPECT_EQ(test::ReadBytes(name), expected);
      EXPECT_EQ(fs::is_symlink(name), link != "hard link");
      EXPECT_EQ(fs::hard_link_count(file), link == "hard link" ? 2u : 1u);
      // real, real/file.txt, name.txt: no temporary left.
      EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator()),
                3);
    }
  }
}

// Root ignores permissions, so as root this runs again as user nobody, from a copy of
// the test program where nobody may run it.
TEST_F(FaultSweep, PermissionFailuresAsAnOrdinaryUser) {
  if (::geteuid() != 0) return SweepRows(true);
  if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is missing";
  QTemporaryDir copyFolder;
  const QString program = copyFolder.filePath("test_fault_sweep");
  ASSERT_TRUE(QFile::copy(QFile::symLinkTarget("/proc/self/exe"), program));
  fs::permissions(copyFolder.path().toStdString(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(program.toStdString(),
                  fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setWorkingDirectory("/");
  child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program,
                          "--gtest_filter=FaultSweep.PermissionFailuresAsAnOrdinaryUser"});
  ASSERT_TRUE(child.waitForFinished(120000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
}

}  // namespace
}  // namespace lumifold
