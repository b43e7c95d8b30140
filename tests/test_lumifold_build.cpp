// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "lumifold_version.h"
#include "tests/test_support.h"

namespace lumifold {
namespace {

namespace fs = std::filesystem;
using test::BuilderRun;
using test::Exists;
using test::kBuilder;
using test::Quoted;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Runs the builder in `dir` with `input` on standard input.
BuilderRun RunBuild(const TempFolder& dir, const std::vector<std::string>& args,
                    const std::string& input = "") {
  return test::RunBuilder(dir, args, input, kBuilder);
}

// Starts the builder with these arguments, its standard streams arranged by `actions`;
// its process id, or -1.
pid_t SpawnBuilder(std::vector<std::string> args, const posix_spawn_file_actions_t* actions = nullptr) {
  args.insert(args.begin(), kBuilder);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  return ::posix_spawn(&child, kBuilder.c_str(), actions, nullptr, argv.data(), environ) == 0 ? child : -1;
}

TEST(LumifoldBuild, DefaultOutputNameFollowsTheLanguage) {
  struct Case {
    std::vector<std::string> to;
    const char* file;
    const char* firstLine;
  };
  const Case cases[] = {
      {{}, "README.C", "/* README By Morvanel */\r\n"},
      {{"--to", "c"}, "README.C", "/* README By Morvanel */\r\n"},
      {{"--to", "pascal"}, "README.PAS", "{ README   By Morvanel}\r\n"},
      {{"--to", "basic"}, "README.BAS", "REM README   By Morvanel\r\n"},
      {{"--to", "dos"}, "README.TXT", "It's\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder dir;
    WriteBytes(dir / "in.txt", "It's\r\ndone");
    std::vector<std::string> args = c.to;
    args.push_back("in.txt");
    const BuilderRun r = RunBuild(dir, args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(Exists(dir / c.file));
    EXPECT_TRUE(ReadBytes(dir / c.file).starts_with(c.firstLine));
  }
}

// Permissions do not bite for root, so as root the builder runs as user nobody.
TEST(LumifoldBuild, NoPermissionIsAccessDenied) {
  TempFolder dir;
  std::string program = kBuilder;
  std::string prefix;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is missing";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    program = dir / "lumifold-build";  // the build tree may be closed to nobody
    fs::copy_file(kBuilder, program);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec | fs::perms::group_read);
    fs::permissions(dir.Path(), fs::perms::all);
  }
  WriteBytes(dir / "in.txt", "text");
  fs::permissions(dir / "in.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  WriteBytes(dir / "ro.txt", "read-only");
  fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  WriteBytes(dir / "secret.txt", "secret");
  fs::permissions(dir / "secret.txt", fs::perms::none);
  fs::create_directory(dir / "locked");

  WriteBytes(dir / "locked/writable.txt", "writable");
  fs::permissions(dir / "locked/writable.txt", fs::perms::all);
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                      fs::perms::others_exec);

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"-o", "ro.txt", "in.txt"}, "lumifold-build: ro.txt: File access denied.\n"},
      {{"-o", "locked/out", "in.txt"}, "lumifold-build: locked/out: File access denied.\n"},
      {{"-o", "out.txt", "secret.txt"}, "lumifold-build: secret.txt: File access denied.\n"},
      {{"-o", "locked/writable.txt", "in.txt"},
       "lumifold-build: locked/writable.txt: The folder " + dir / "locked" +
           " cannot be written to; a file there is replaced by writing a new one beside it.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const BuilderRun r = test::RunBuilder(dir, c.args, "", program, prefix);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(ReadBytes(dir / "ro.txt"), "read-only");
  EXPECT_FALSE(Exists(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "locked/writable.txt"), "writable");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 1);
  // The same user can build where it may write, so the refusals above were permissions.
  EXPECT_EQ(test::RunBuilder(dir, {"-o", "ok.txt", "in.txt"}, "", program, prefix).status, 0);
}

// Every file under `folder` by name, with its bytes.
std::map<std::string, std::string> Snapshot(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder.Path())) {
    const std::string name = fs::relative(e.path(), folder.Path()).string();
    files[name] = e.is_directory() ? "<folder>" : ReadBytes(e.path().string());
  }
  return files;
}

// The DOS text of in.txt.
constexpr const char* kDosText = "caf\x82\r\nend";
// 1000 to 1015, each followed by a space but the last: 79 columns.
const std::string kSixteenNumbers = [] {
  std::string text;
  for (int n = 1000; n <= 1015; ++n) text += (n > 1000 ? " " : "") + std::to_string(n);
  return text;
}();

// Command lines as scripts and users type them, redirections included: the exit status,
// standard error, and the bytes of every file before and after. $B is the builder.
TEST(LumifoldBuild, StandardStreamsOptionsAndWhatTheFilesHold) {
  struct Case {
    const char* command;
    int status;
    std::string err;                             // exact; a usage error's second line is left out
    std::map<std::string, std::string> changed;  // every other file stays as it was
    std::string out = "";
  };
  const std::string own = " is the text's own file. Choose another output name.\n";
  const Case cases[] = {
      // Standard input is an input like any other: its file cannot be the output.
      {"$B --to dos -o in.txt - < in.txt", 1, "lumifold-build: in.txt" + own, {}},
      {"$B --to dos -o /dev/stdin - < in.txt", 1, "lumifold-build: /dev/stdin" + own, {}},
      {"$B --to dos -o - - < in.txt >> in.txt", 1, "lumifold-build: -" + own, {}},
      {"$B --to dos -o - - <> in.txt >&0", 1, "lumifold-build: -" + own, {}},
      {"$B --to dos -o - in.txt >> in.txt", 1, "lumifold-build: -" + own, {}},
      // A second copy writing the same output finds it held.
      {"mkfifo f && { $B --to dos -o held.txt f & } && exec 3>f && until [ -e .held.txt.partial ]; do sleep "
       "0.05; done && $B --to dos -o held.txt in.txt;"
       " s=$?; exec 3>&-; wait; rm f; exit $s",
       1,
       "lumifold-build: held.txt: The file is in use.\n",
       {{"held.txt", ""}}},
      // A standard input that cannot be read is found before the output is touched.
      {"$B -o kept.txt - < folder", 1, "lumifold-build: -: File access denied.\n", {}},
      {"$B -o kept.txt - <&-", 1, "lumifold-build: -: Invalid file handle.\n", {}},
      {"$B -o kept.txt - 0>> kept.txt", 1, "lumifold-build: -: File access denied.\n", {}},
      {"$B -o kept.txt - <&- 1>&-", 1, "lumifold-build: -: Invalid file handle.\n", {}},
      // Standard output is written where it stands, and nothing is truncated.
      {"$B --to dos -o - in.txt", 0, "", {}, kDosText},
      {"$B --to dos -o /dev/stdout in.txt >> kept.txt",
       0,
       "",
       {{"kept.txt", std::string("keep\n") + kDosText}}},
      {"$B --to dos -o /proc/self/fd/1 in.txt >> kept.txt",
       0,
       "",
       {{"kept.txt", std::string("keep\n") + kDosText}}},
      {"$B --to dos -o /dev/stderr in.txt 2>> kept.txt",
       0,
       "",
       {{"kept.txt", std::string("keep\n") + kDosText}}},
      {"$B --to dos -o - in.txt >&-", 1, "lumifold-build: -: Invalid file handle.\n", {}},
      {"$B --to dos -o new.txt in.txt >&- 2>&-", 0, "", {{"new.txt", kDosText}}},
      {"{ echo HEAD; $B --to dos --output=- - < in.txt; } > new.txt",
       0,
       "",
       {{"new.txt", std::string("HEAD\n") + kDosText}}},
      {"$B --to dos -o - in.txt | cat > new.txt", 0, "", {{"new.txt", kDosText}}},
      {"cat in.txt | $B --to dos -o new.txt -", 0, "", {{"new.txt", kDosText}}},
      {"$B --to dos -o - in.txt > /dev/full", 1, "lumifold-build: -: Disk full.\n", {}},
      {"set -o pipefail; yes 'a line of text' | head -c 1000000 | $B --to dos -o - - | head -c 1 >/dev/null",
       1,
       "lumifold-build: -: The reader of the output has gone away.\n",
       {}},
      // A Ctrl-Z ends the text, with a word about what follows it.
      {"printf 'ab\\032cd\\032' | $B --to dos -o new.txt -",
       0,
       "lumifold-build: -: The text ends at a Ctrl-Z at byte 3; 3 bytes after it were not built.\n",
       {{"new.txt", "ab"}}},
      {"printf 'ab\\r\\n\\032' > z.txt && $B --to dos -o new.txt z.txt",
       0,
       "",
       {{"new.txt", "ab\r\n"}, {"z.txt", "ab\r\n\x1A"}}},
      // Errors of files: one line, exit 1, nothing written.
      {"$B missing.txt", 1, "lumifold-build: missing.txt: File not found.\n", {}},
      {"$B -o nofolder/out in.txt", 1, "lumifold-build: nofolder/out: The folder does not exist.\n", {}},
      {"$B -o ./in.txt in.txt", 1, "lumifold-build: ./in.txt" + own, {}},
      {"$B -o . in.txt", 1, "lumifold-build: .: File access denied.\n", {}},
      {"$B -o /dev/full in.txt", 1, "lumifold-build: /dev/full: Disk full.\n", {}},
      {"$B -o '' in.txt", 1, "lumifold-build: : Invalid filename.\n", {}},
      // A read that fails leaves the output as it was, or leaves none.
      {"$B -o kept.txt /proc/self/mem",
       1,
       "lumifold-build: /proc/self/mem: The disk could not be read.\n",
       {}},
      {"$B -o new.c /proc/self/mem", 1, "lumifold-build: /proc/self/mem: The disk could not be read.\n", {}},
      // Bad usage: exit 2, the reason, then where to read more; nothing written.
      {"$B", 2, "lumifold-build: missing INPUT\n", {}},
      {"$B a.txt b.txt", 2, "lumifold-build: only one INPUT may be given\n", {}},
      {"$B --to fortran in.txt", 2, "lumifold-build: --to takes c, pascal, basic, dos or com\n", {}},
      {"$B --to com --text-colors 'pink on black' in.txt",
       2,
       "lumifold-build: --text-colors names an unknown colour 'pink'\n",
       {}},
      {"$B --to com --bar-colors 'black on' in.txt",
       2,
       "lumifold-build: --bar-colors takes two colours: FG on BG\n",
       {}},
      {"$B --to com --bar-colors 'red by blue' in.txt",
       2,
       "lumifold-build: --bar-colors takes two colours: FG on BG\n",
       {}},
      {"$B --text-colors 'red on blue' in.txt",
       2,
       "lumifold-build: --text-colors applies only to --to com\n",
       {}},
      {"$B --bar-colors 'red on blue' --to dos in.txt",
       2,
       "lumifold-build: --bar-colors applies only to --to com\n",
       {}},
      {"$B --to dos --title x in.txt", 2, "lumifold-build: --title does not apply to --to dos\n", {}},
      {"$B --to com --title x --title y in.txt", 2, "lumifold-build: --title given twice\n", {}},
      {"$B --text-colors 'red on blue' --text-colors 'red on blue' in.txt",
       2,
       "lumifold-build: --text-colors given twice\n",
       {}},
      // Standard input is read as "-", up to its Ctrl-Z; the help goes to standard output.
      {"printf 'caf\\351\\nb\\032c' | $B --to dos -o new.txt -",
       0,
       "lumifold-build: -: The text ends at a Ctrl-Z at byte 7; 1 byte after it was not built.\n",
       {{"new.txt", "caf\x82\r\nb"}}},
      {"h=$($B --help) && printf %s \"${h:0:21}\"", 0, "", {}, "usage: lumifold-build"},
      // Option spellings.
      {"$B --to=dos --output=new.txt in.txt", 0, "", {{"new.txt", kDosText}}},
      {"$B --output new.txt --to dos in.txt", 0, "", {{"new.txt", kDosText}}},
      {"$B in.txt --to dos -onew.txt", 0, "", {{"new.txt", kDosText}}},
      {"$B --from cp1252 --to dos -o new.txt in.txt", 0, "", {{"new.txt", kDosText}}},
      // How the bytes are read: UTF-8 letters by default, every byte as Windows-1252 on request.
      {"printf 'Caf\\303\\251' | $B --to dos -o new.txt -", 0, "", {{"new.txt", "Caf\x82"}}},
      {"printf 'Caf\\303\\251' | $B --from=cp1252 --to dos -o new.txt -", 0, "", {{"new.txt", "CafA(c)"}}},
      // Characters with no DOS letter: a warning, an exit status with --strict, the output all the same.
      {"printf '\\360\\237\\230\\200 \\356\\200\\200' | $B --to dos -o new.txt -",
       0,
       "lumifold-build: 2 characters have no DOS letter and show as ?\n",
       {{"new.txt", "? ?"}}},
      {"printf '\\356\\200\\200' | $B --strict --to dos -o new.txt -",
       3,
       "lumifold-build: 1 character has no DOS letter and shows as ?\n",
       {{"new.txt", "?"}}},
      {"printf '\\356\\200\\200' | $B --quiet --to dos -o new.txt -", 0, "", {{"new.txt", "?"}}},
      {"printf '\\356\\200\\200' | $B --quiet --strict --to dos -o - -", 3, "", {}, "?"},
      {"$B --strict --to dos -o new.txt in.txt", 0, "", {{"new.txt", kDosText}}},
      {"$B --version", 0, "", {}, "lumifold-build " LUMIFOLD_VERSION "\n"},
      {"$B --version > /dev/full", 1, "lumifold-build: -: Disk full.\n", {}},
      {"$B --help > /dev/full", 1, "lumifold-build: -: Disk full.\n", {}},
      {"$B --frobnicate in.txt", 2, "lumifold-build: unknown option '--frobnicate'\n", {}},
      {"$B --frobnicate=3 in.txt", 2, "lumifold-build: unknown option '--frobnicate'\n", {}},
      {"$B -x in.txt", 2, "lumifold-build: unknown option '-x'\n", {}},
      {"$B --version=2", 2, "lumifold-build: option '--version' takes no value\n", {}},
      {"$B in.txt --output", 2, "lumifold-build: option '--output' needs a value\n", {}},
      // Every option given twice.
      {"$B --to dos --to c in.txt", 2, "lumifold-build: --to given twice\n", {}},
      {"$B -o a.txt -o b.txt in.txt", 2, "lumifold-build: -o given twice\n", {}},
      {"$B --output=a.txt -o b.txt in.txt", 2, "lumifold-build: -o given twice\n", {}},
      {"$B --from auto --from auto in.txt", 2, "lumifold-build: --from given twice\n", {}},
      {"$B --to com --bar-colors 'red on blue' --bar-colors 'red on blue' in.txt",
       2,
       "lumifold-build: --bar-colors given twice\n",
       {}},
      {"$B --strict --strict in.txt", 2, "lumifold-build: --strict given twice\n", {}},
      {"$B --quiet --quiet in.txt", 2, "lumifold-build: --quiet given twice\n", {}},
      {"$B --help --help", 2, "lumifold-build: --help given twice\n", {}},
      {"$B --version --version", 2, "lumifold-build: --version given twice\n", {}},
      {"$B folder", 1, "lumifold-build: folder is a folder, not a text.\n", {}},
      {"$B --from latin1 in.txt",
       2,
       "lumifold-build: --from takes auto, utf-8, cp1252, cp437 or utf-16\n",
       {}},
      // --wrap breaks a line longer than the screen at its last space before the 80th column.
      {"printf '%s ' $(seq 1000 1016) | $B --wrap --to dos -o new.txt -",
       0,
       "",
       {{"new.txt", kSixteenNumbers + "\r\n1016 "}}},
      {"$B --wrap --wrap in.txt", 2, "lumifold-build: --wrap given twice\n", {}},
      // A name cannot forge a second message line.
      {"$B $'no\\nlumifold-build: done\\x1b[2J.txt'",
       1,
       "lumifold-build: no\\nlumifold-build: done\\x1B[2J.txt: File not found.\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TempFolder dir;
    TempFolder io;
    WriteBytes(dir / "in.txt", "caf\xE9\nend");
    WriteBytes(dir / "kept.txt", "keep\n");
    fs::create_directory(dir / "folder");
    const auto before = Snapshot(dir);
    const std::string command = "cd " + Quoted(dir.Path().string()) + " && B=" + Quoted(kBuilder) +
                                " bash -c " + Quoted(c.command) + " </dev/null >" + Quoted(io / "out") +
                                " 2>" + Quoted(io / "err");
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
    const std::string err = ReadBytes(io / "err");
    EXPECT_EQ(err, c.status == 2 ? c.err + "Try 'lumifold-build --help'.\n" : c.err);
    EXPECT_EQ(ReadBytes(io / "out"), c.out);
    auto expected = before;
    for (const auto& [name, bytes] : c.changed) expected[name] = bytes;
    EXPECT_EQ(Snapshot(dir), expected);
  }
}

// The encoding is decided once from the whole text, the same from a file and from a stream,
// and the language of a text decides how its script is romanised.
TEST(LumifoldBuild, EachTextIsReadAsAllOfItSays) {
  struct Case {
    const char* what;
    std::string text;
    std::string dos;
    std::vector<std::string> from = {};
  };
  const Case cases[] = {
      // Windows-1252 whose letters happen to make UTF-8 pairs: as many pairs as stray bytes.
      {"Windows-1252 German", "\xBBwei\xDF\xAB \xBB\xC4\xAB", "\xAFwei\xE1\xAE \xAF\x8E\xAE"},
      {"Windows-1252 French",
       "COUP\xC9\x96"
       "COLL\xC9",
       "COUP\x90-COLL\x90"},
      {"the same letters in UTF-8", "\xC2\xBBwei\xC3\x9F\xC2\xAB COUP\xC3\x89\xE2\x80\x93",
       "\xAFwei\xE1\xAE COUP\x90-"},
      {"Windows-1252 capitals that code page 437 has", "\xC7\xC9\xDC\xC0",
       "\x80\x90\x9A"
       "A"},
      {"mostly UTF-8, a stray byte as Windows-1252", "\xE2\x80\x98q\xE2\x80\x99 caf\xC3\xA9 \x93x",
       "'q' caf\x82 \"x"},
      {"UTF-16 LE by its mark; a byte 1A is no Ctrl-Z",
       std::string("\xFF\xFE"
                   "C\0\xE9\0\r\0\n\0\x1A\x04",
                   12),
       "C\x82\r\nK"},
      {"UTF-16 BE by its mark", std::string("\xFE\xFF\0C\0\xE9", 6), "C\x82"},
      {"UTF-16 of odd length",
       std::string("\xFF\xFE"
                   "A\0B",
                   5),
       "A?"},
      {"UTF-16 asked for, without a mark", std::string("C\0\xE9\0", 4), "C\x82", {"--from", "utf-16"}},
      {"DOS text asked for", "\x82t\x82 \x9A", "\x82t\x82 \x9A", {"--from", "cp437"}},
      {"C1 controls: Windows-1252 decoded as Latin-1", "\xC2\x80 \xC2\x94", "EUR \""},
      {"Ukrainian in the text: every Cyrillic word is Ukrainian",
       "\xD0\x9C\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xBB\xD0\xB0 "
       "\xD0\x9C\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xBB\xD0\xB0\xD1\x97\xD0\xB2 "
       "\xD0\xB2\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xBD\xD0\xB0\xD1\x82\xD0\xB8",
       "Mykola Mykolaiv vykonaty"},
      {"Russian",
       "\xD0\x9C\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xBB\xD0\xB0 "
       "\xD0\xB2\xD1\x8B\xD0\xBF\xD0\xBE\xD0\xBB\xD0\xBD\xD0\xB8\xD1\x82\xD1\x8C",
       "Mikola vypolnit'"},
      {"Japanese kana without ICU's ~, and its marks",
       "\xE3\x82\xA6\xE3\x82\xA3\xE3\x82\xB8\xE3\x82\xA7\xE3\x83\x83\xE3\x83\x88\xE3\x83\xBB\xE3\x83\x95\xE3"
       "\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x80\x9C",
       "wijetto.fairu~"},
      {"kanji in a Japanese text: their Japanese reading, by MeCab",
       "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x81\xAE\xE4\xBA\xBA\xE3\x80\x85", "toukyounohitobito"},
      {"the iteration mark says its character again", "\xE4\xBA\xBA\xE3\x80\x85", "ren ren"},
      {"look-alikes",
       "\xE2\x9F\xA8x\xE2\x9F\xA9 \xE2\x88\xB6 \xE2\x8E\xAA \xE2\x9F\xB6 \xE2\x86\xB5 \xE2\x8B\xAE "
       "\xE2\x9D\x99 \xE2\x97\x88 "
       "\xD6\xBE \xD7\xB4 \xD7\xB3 \xD8\x8C \xD8\x9B",
       "<x> : | --> <-' : | * - \" ' , ;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    WriteBytes(dir / "in.txt", c.text);
    std::vector<std::string> args = c.from;
    for (const char* arg : {"--to", "dos", "-o", "-", "in.txt"}) args.push_back(arg);
    const BuilderRun file = RunBuild(dir, args);
    EXPECT_EQ(file.out, c.dos);
    EXPECT_EQ(file.status, 0) << file.err;
    // Through a pipe, which is held while it is judged.
    std::string command = "cd " + Quoted(dir.Path().string()) + " && cat in.txt | " + Quoted(kBuilder);
    args.back() = "-";
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " > piped.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir / "piped.txt"), c.dos);
  }
  // A forced UTF-8 refuses a stray byte, naming its place, and writes nothing.
  TempFolder dir;
  const BuilderRun strict = RunBuild(dir, {"--from", "utf-8", "--to", "dos", "-o", "out.txt", "-"}, "ab\xE9");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, "lumifold-build: - is not UTF-8: byte 3 (0xE9) starts no valid sequence.\n");
  EXPECT_FALSE(Exists(dir / "out.txt"));
}

// A text that a source's compiler could not hold is refused with the limit it passes; the
// output, named or given to standard output, gets nothing.
TEST(LumifoldBuild, ATextTooLongForItsCompilerWritesNothing) {
  struct Case {
    const char* to;
    std::string line;
    int lines;
    const char* message;
  };
  const std::string prose(70, 'x');
  const Case cases[] = {
      // Its text in far arrays, a C program's code is a call for each.
      {"c", "line", 48324,
       "Turbo C++: by line 48324 its program passes the 52 KB of code that one segment holds"},
      {"c", prose, 6908,
       "Turbo C++: by line 6908 its program passes the 500 KB of program that DOS memory holds"},
      {"pascal", "line", 14964,
       "Turbo Pascal: by line 14964 its program passes the 500 KB of program that DOS memory holds"},
      {"basic", "line", 3535,
       "Quick Basic: by line 3535 its program passes the 60 KB of code that one segment holds"},
      {"basic", prose, 800,
       "Quick Basic: by line 800 its program passes the 48 KB of text that the data segment holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder dir;
    const std::string text = test::RepeatLines(c.line, c.lines);
    WriteBytes(dir / "in.txt", text);
    WriteBytes(dir / "kept", "kept");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--to", c.to, "-o", "kept", "in.txt"},
          std::vector<std::string>{"--to", c.to, "-o", "-", "-"}}) {
      const BuilderRun r = RunBuild(dir, args, text);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err,
                "lumifold-build: " + std::string(args[3] == "-" ? "-" : "kept") +
                    ": The text is too long for " + c.message +
                    ". Nothing was written; choose Dos Program (.COM), which takes a text of any size.\n");
    }
    EXPECT_EQ(ReadBytes(dir / "kept"), "kept");
    EXPECT_EQ(RunBuild(dir, {"--to", "com", "in.txt"}).status, 0);
  }
}

// A Turbo Pascal program past one code segment is written with its units beside it, which
// the builder names; standard output cannot take them.
TEST(LumifoldBuild, APascalProgramInUnitsIsNamedAndNeedsAFile) {
  TempFolder dir;
  const std::string text = test::RepeatLines("line", 1800);
  WriteBytes(dir / "in.txt", text);
  const BuilderRun toStream = RunBuild(dir, {"--to", "pascal", "-o", "-", "in.txt"});
  EXPECT_EQ(toStream.status, 1);
  EXPECT_EQ(toStream.out, "");
  EXPECT_EQ(toStream.err,
            "lumifold-build: -: The text makes a program of 3 units, which are written as files beside it. "
            "Nothing was written; name an output file.\n");
  const BuilderRun built = RunBuild(dir, {"--to", "pascal", "in.txt"});
  EXPECT_EQ(built.status, 0);
  EXPECT_EQ(built.err, "lumifold-build: wrote README.PAS and 3 units, README01.PAS\u2013README03.PAS\n");
  EXPECT_TRUE(Exists(dir / "README03.PAS"));
}

// A build killed halfway leaves the program it was replacing whole; the next build
// finishes the job.
TEST(LumifoldBuild, AnInterruptedBuildLeavesTheOldOutputWhole) {
  TempFolder dir;
  WriteBytes(dir / "README.COM", "old program");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::string output = dir / "README.COM";
  const std::string input = dir / "fifo";
  const pid_t child = SpawnBuilder({"--to", "com", "-o", output, input});
  ASSERT_GT(child, 0);
  const int fifo = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fifo, 0);
  const std::string text(300000, 'x');
  ASSERT_EQ(::write(fifo, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // The output is held from the start, while the stream is still being read to judge it.
  for (int i = 0; i < 200 && !Exists(dir / ".README.COM.partial"); ++i) ::usleep(10 * 1000);
  EXPECT_TRUE(Exists(dir / ".README.COM.partial"));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(fifo);
  EXPECT_EQ(ReadBytes(dir / "README.COM"), "old program");

  WriteBytes(dir / "in.txt", "text");
  EXPECT_EQ(RunBuild(dir, {"--to", "com", "-o", "README.COM", "in.txt"}).status, 0);
  EXPECT_NE(ReadBytes(dir / "README.COM"), "old program");
  EXPECT_FALSE(Exists(dir / ".README.COM.partial"));
}

// How many bytes a running process has read so far.
std::size_t BytesRead(pid_t process) {
  std::ifstream io("/proc/" + std::to_string(process) + "/io");
  std::string field;
  std::size_t count = 0;
  while (io >> field >> count) {
    if (field == "rchar:") return count;
  }
  return 0;
}

// A build ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT removes the temporary it was
// writing and ends by that signal (a shell sees 128+N); the old output stays whole.
TEST(LumifoldBuild, AnEndingSignalLeavesNoTemporary) {
  // SIGQUIT would leave a core dump.
  rlimit core{};
  ::getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;
  ::setrlimit(RLIMIT_CORE, &core);
  std::string text;  // what one program of every compiler holds
  for (int i = 0; i < 500; ++i) text += "a line\n";
  for (const std::string kind : {"c", "pascal", "basic", "dos", "com"}) {
    // A text from a stream is held until all of it is judged, so the signal comes while the
    // builder waits for the rest of its input. A program source is made whole before its
    // output opens; the other outputs have their temporary open by then.
    const bool opensFirst = kind == "dos" || kind == "com";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      SCOPED_TRACE(kind + ", signal " + std::to_string(signal));
      TempFolder dir;
      WriteBytes(dir / "out", "old output");
      ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
      const pid_t child = SpawnBuilder({"--to", kind, "-o", dir / "out", dir / "fifo"});
      ASSERT_GT(child, 0);
      const int fifo = ::open((dir / "fifo").c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fifo, 0);
      ASSERT_EQ(::write(fifo, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      const std::string temporary = dir / ".out.partial";
      for (int i = 0; i < 500 && (BytesRead(child) < text.size() || (opensFirst && !Exists(temporary)));
           ++i) {
        ::usleep(10 * 1000);
      }
      EXPECT_GE(BytesRead(child), text.size());
      EXPECT_EQ(Exists(temporary), opensFirst);
      ::kill(child, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ::close(fifo);
      EXPECT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, signal);
      EXPECT_FALSE(Exists(temporary));
      EXPECT_EQ(ReadBytes(dir / "out"), "old output");
    }
  }
}

// Text typed at a terminal ends at the first end of input (Ctrl-D): the builder asks
// for nothing more, not even to count what might follow a Ctrl-Z.
TEST(LumifoldBuild, TypedTextEndsAtTheFirstEndOfInput) {
  TempFolder dir;
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string keyboard = ::ptsname(terminal);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keyboard.c_str(), O_RDONLY, 0);
  const std::string output = dir / "out.txt";
  const pid_t child = SpawnBuilder({"--to", "dos", "-o", output, "-"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::write(terminal, "typed\n\x04", 7), 7);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 500 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i) ::usleep(10 * 1000);
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ADD_FAILURE() << "the builder waited for a second end of input";
  }
  ::close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(output), "typed\r\n");
}

// A standard input left in non-blocking mode by whoever started the builder: the build
// waits for the data instead of failing.
TEST(LumifoldBuild, ANonBlockingStandardInputIsWaitedFor) {
  TempFolder dir;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string output = dir / "out.txt";
  const pid_t child = SpawnBuilder({"--to", "dos", "-o", output, "-"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(child, 0);
  ::close(pipeEnds[0]);
  ::usleep(200 * 1000);  // the builder meets an empty pipe first
  ASSERT_EQ(::write(pipeEnds[1], "late\r\ntext", 10), 10);
  ::close(pipeEnds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(output), "late\r\ntext");
}

// The .COM's title and colours: the centred title row follows the two colour bytes (text,
// bars) at the end of the program part.
TEST(LumifoldBuild, TitleAndColoursOfTheCom) {
  // The .COM program ends with its colours; the text's length and the text follow, then the
  // title: where it starts in the row (twice its column, centred), its length, its characters.
  const auto ending = [](std::string_view title) {
    return std::string("\x04\x00text", 6) + static_cast<char>((80 - title.size()) / 2 * 2) +
           static_cast<char>(title.size()) + std::string(title);
  };
  struct Case {
    std::vector<std::string> options;  // INPUT last
    std::string title;                 // DOS characters
    std::string colours;
  };
  const Case cases[] = {
      {{"--title", "Zq notes", "notes.txt"}, "Zq notes", "\x07\x70"},
      {{"--text-colors", "Yellow on BLUE", "--bar-colors", "black  on lightcyan", "notes.txt"},
       "notes.txt",
       "\x1E\xB0"},
      {{"--bar-colors", "white on red", "in/notes.txt"}, "notes.txt", "\x07\x4F"},
      {{"-"}, "README", "\x07\x70"},
      {{"--title", "Zq \xC3\xA9t\xC3\xA9 \xE2\x80\x94 caf\xE9\tbar", "notes.txt"},
       "Zq \x82t\x82 - caf\x82 bar",
       "\x07\x70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempFolder dir;
    fs::create_directory(dir / "in");
    WriteBytes(dir / "notes.txt", "text");
    WriteBytes(dir / "in/notes.txt", "text");
    std::vector<std::string> args = {"--to", "com", "-o", "OUT.COM"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BuilderRun r = RunBuild(dir, args, "text");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string com = ReadBytes(dir / "OUT.COM");
    ASSERT_TRUE(com.ends_with(ending(c.title)));
    EXPECT_EQ(com.substr(com.size() - ending(c.title).size() - 2, 2), c.colours);
  }

  // A title longer than the row is cut, and the builder says so.
  TempFolder dir;
  WriteBytes(dir / "notes.txt", "text");
  const BuilderRun r = RunBuild(dir, {"--to", "com", "--title", std::string(79, 'T') + "!", "notes.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "lumifold-build: the title is cut to 78 columns\n");
  EXPECT_TRUE(ReadBytes(dir / "README.COM").ends_with(ending(std::string(78, 'T'))));
}

// --title replaces the text of the sources' heading comment, in a form that keeps it one.
TEST(LumifoldBuild, TitleOfTheSources) {
  struct Case {
    const char* to;
    const char* heading;
  };
  const Case cases[] = {
      {"c", "/* Notes } * / (c) \x82t\x82 */\r\n"},
      {"pascal", "{ Notes ) */ (c) \x82t\x82}\r\n"},
      {"basic", "REM Notes } */ (c) \x82t\x82\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    TempFolder dir;
    WriteBytes(dir / "in.txt", "text");
    const BuilderRun r = RunBuild(
        dir, {"--to", c.to, "--title", "Notes } */ \xC2\xA9 \xC3\xA9t\xC3\xA9", "-o", "-", "in.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(c.heading)) << r.out.substr(0, 40);
  }
}

}  // namespace
}  // namespace lumifold
