// SPDX-License-Identifier: MIT
#pragma once

// What several tests share: files and folders, texts of many lines, a build request,
// running the command-line builder and shell commands, and a source cut into blocks.

#ifdef LUMIFOLD_TEST_SOURCE_DIR
#include <gtest/gtest.h>
#endif
#include <iconv.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generate/build_program.h"
#include "generate/readme_writer.h"
#include "generate/source_reader.h"

namespace lumifold::test {

// The code of the EInOutError that `action` raises; 0 when it raises none.
template <class Action>
int IoCodeOf(Action&& action) {
  try {
    action();
  } catch (const EInOutError& e) {
    return e.Code();
  }
  return 0;
}

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumifold-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A small file system of its own at `folder` while it lives: a tmpfs of `bytes`, which
// only root may mount. Mounted() tells whether it is there.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // Takes every byte still free with a file of that name.
  void Fill(const std::string& name) const {
    std::FILE* filler = std::fopen((folder_ / name).c_str(), "wb");
    if (!filler) throw std::runtime_error("cannot fill " + folder_.string());
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Lines of a file whose every line ends with CR LF; a last piece without one is kept.
inline std::vector<std::string> CrLfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
  }
  return lines;
}

// Joins lines, each followed by CR LF.
inline std::string CrLfJoin(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A source that hands out its text in blocks of the given sizes (the last size repeats).
class ChoppedSource final : public ByteSource {
 public:
  ChoppedSource(std::string text, std::vector<std::size_t> sizes)
      : text_(std::move(text)), sizes_(std::move(sizes)) {}
  std::string_view ReadBlock() override {
    const std::size_t size = sizes_[std::min(next_, sizes_.size() - 1)];
    ++next_;
    const std::string_view block = std::string_view(text_).substr(pos_, size);
    pos_ += block.size();
    return block;
  }
  void Rewind() override { pos_ = next_ = 0; }
  void TakeEveryByte() override {}

 private:
  std::string text_;
  std::vector<std::size_t> sizes_;
  std::size_t next_ = 0;
  std::size_t pos_ = 0;
};

// What the C library's `charset` (iconv's name) has at `byte`: a second source for the
// character tables; 0 where it has no character.
inline char32_t LibcCharacter(const char* charset, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inP = in;
  char* outP = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = 4;
  const std::size_t done = iconv(cd, &inP, &inLeft, &outP, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// `piece`, `count` times over.
inline std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// `count` lines of `line`, each but the last followed by `end`.
inline std::string RepeatLines(std::string_view line, int count, std::string_view end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) (text += i ? end : "") += line;
  return text;
}

// Lines `prefix` 1 to `prefix` `count`, the numbers `digits` wide with leading zeros,
// joined by CR LF (none after the last).
inline std::string NumberedLines(int count, std::string_view prefix = "line ", int digits = 1) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
    text += (i > 1 ? "\r\n" : "") + std::string(prefix) + number;
  }
  return text;
}

inline void Replace(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// A build of `text` as the editor holds it into the file `outputName`.
inline BuildRequest TextRequest(std::string text, OutputChoice output, std::string outputName) {
  BuildRequest request;
  request.editorText = std::move(text);
  request.outputName = std::move(outputName);
  request.output = output;
  return request;
}

// What `output`'s writer makes of `text` (read from a file, or from memory), with no regard
// for what one program of its compiler holds: a program of any size, for the tests that
// need one to compare against.
inline std::string WriteWithoutLimits(LanguageTemplate t, std::string_view text, bool fromFile = false) {
  t.room = {};
  struct Gathered {
    std::string text;
    void Write(std::string_view more) { text += more; }
  } out;
  TempFolder dir;
  WriteBytes(dir / "in", text);
  FileSource file;
  TextSource memory(text);
  if (fromFile) file.File().OpenRead(dir / "in");
  DosTextReader reader(fromFile ? static_cast<ByteSource&>(file) : memory, Encoding::Utf8);
  WriteReadme(reader, out, t);
  return out.text;
}
inline std::string WriteWithoutLimits(OutputChoice output, std::string_view text, bool fromFile = false) {
  return WriteWithoutLimits(*InfoFor(output).languageTemplate, text, fromFile);
}

// A build of the file `inputName` into the file `outputName`.
inline BuildRequest FileRequest(std::string inputName, std::string outputName,
                                OutputChoice output = OutputChoice::TurboPascal) {
  BuildRequest request;
  request.source = SourceKind::InputFile;
  request.inputName = std::move(inputName);
  request.outputName = std::move(outputName);
  request.output = output;
  return request;
}

// `s` quoted for the shell.
inline std::string Quoted(std::string_view s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Whether the shell finds `tool`.
inline bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0;
}

// The rest needs GoogleTest and the test folders, which the fuzz targets do without.
#ifdef LUMIFOLD_TEST_SOURCE_DIR

// Runs a shell command in `dir`, its output going to the file `log` there; on failure that
// output becomes part of the test's.
inline bool Shell(const TempFolder& dir, const std::string& command) {
  const std::string full = "cd " + Quoted(dir.Path().string()) + " && { " + command + "; } >log 2>&1";
  if (std::system(full.c_str()) == 0) return true;
  ADD_FAILURE() << command << "\n" << ReadBytes(dir / "log");
  return false;
}

// The stand-ins for the DOS compilers' screen libraries (tests/compilers), which mark a
// cleared screen and a key read on standard output, and the commands that compile a
// generated source against them into ./readme.
inline const std::string kStandIns = LUMIFOLD_TEST_SOURCE_DIR "/compilers";
inline const std::string kCompilePascal = "fpc -Mtp -FE. -FU. " + Quoted("-Fu" + kStandIns) + " readme.pas";
// -w quiets the old-style main() of the generated program.
inline const std::string kCompileC = "gcc -std=c89 -w " + Quoted("-I" + kStandIns) + " -o readme readme.c";

inline const std::string kBuilder = LUMIFOLD_BUILD_DIR "/cli/lumifold-build";

// What a run of the command-line builder gave.
struct BuilderRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the builder `program` in `dir` with these arguments and `input` on standard input.
// `prefix` goes before the program, to run it as another user.
inline BuilderRun RunBuilder(const TempFolder& dir, const std::vector<std::string>& args,
                             const std::string& input, const std::string& program,
                             const std::string& prefix = "") {
  TempFolder io;
  WriteBytes(io / "stdin", input);
  std::string command = "cd " + Quoted(dir.Path().string()) + " && " + prefix + Quoted(program);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " <" + Quoted(io / "stdin") + " >" + Quoted(io / "stdout") + " 2>" + Quoted(io / "stderr");
  const int raw = std::system(command.c_str());
  BuilderRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadBytes(io / "stdout");
  run.err = ReadBytes(io / "stderr");
  return run;
}
#endif  // LUMIFOLD_TEST_SOURCE_DIR

}  // namespace lumifold::test
