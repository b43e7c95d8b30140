#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/generate_test_support.h"

namespace lumifold {
namespace {

namespace fs = std::filesystem;
using test::Exists;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string kBuilder = LUMIFOLD_BUILD_DIR "/cli/lumifold-build";

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the builder in `dir` with `input` on standard input. `prefix` goes before the
// program, to run it as another user.
Result RunBuilder(const TempFolder& dir, const std::vector<std::string>& args, const std::string& input = "",
           const std::string& program = kBuilder, const std::string& prefix = "") {
  TempFolder io;
  WriteBytes(io / "stdin", input);
  std::string command = "cd " + Quoted(dir.Path()) + " && " + prefix + Quoted(program);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " <" + Quoted(io / "stdin") + " >" + Quoted(io / "stdout") + " 2>" + Quoted(io / "stderr");
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadBytes(io / "stdout");
  r.err = ReadBytes(io / "stderr");
  return r;
}

TEST(LumifoldBuild, DefaultOutputNameFollowsTheLanguage) {
  struct Case {
    std::vector<std::string> to;
    const char* file;
    const char* first_line;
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
    const Result r = RunBuilder(dir, args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(Exists(dir / c.file));
    EXPECT_TRUE(ReadBytes(dir / c.file).starts_with(c.first_line));
  }
}

TEST(LumifoldBuild, DashReadsStandardInput) {
  TempFolder dir;
  const Result r = RunBuilder(dir, {"--to", "dos", "-o", "out.txt", "-"}, "caf\xE9\nb\x1A" "c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "caf\x82\r\nb");
}

TEST(LumifoldBuild, HelpGoesToStandardOutput) {
  TempFolder dir;
  const Result r = RunBuilder(dir, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("usage: lumifold-build")) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(LumifoldBuild, BadUsageExits2) {
  const std::vector<std::string> cases[] = {
      {}, {"--bogus", "in.txt"}, {"--to", "fortran", "in.txt"}, {"in.txt", "-o"}, {"a.txt", "b.txt"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::Message() << args.size() << " arguments");
    TempFolder dir;
    WriteBytes(dir / "in.txt", "x");
    const Result r = RunBuilder(dir, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("lumifold-build: ")) << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "nothing but in.txt";
  }
}

TEST(LumifoldBuild, FileErrorsExit1WithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"missing.txt"}, "lumifold-build: missing.txt: File not found.\n"},
      {{"-o", "nofolder/out", "in.txt"}, "lumifold-build: nofolder/out: Invalid filename.\n"},
      {{"-o", "./in.txt", "in.txt"}, "lumifold-build: ./in.txt: I/O error 32.\n"},
      {{"-o", ".", "in.txt"}, "lumifold-build: .: File access denied.\n"},
      {{"-o", "/dev/full", "in.txt"}, "lumifold-build: /dev/full: I/O error 112.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TempFolder dir;
    WriteBytes(dir / "in.txt", "text");
    const Result r = RunBuilder(dir, c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(ReadBytes(dir / "in.txt"), "text");
    EXPECT_FALSE(Exists(dir / "README.C"));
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
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                      fs::perms::others_exec);

  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"-o", "ro.txt", "in.txt"}, "lumifold-build: ro.txt: File access denied.\n"},
      {{"-o", "locked/out", "in.txt"}, "lumifold-build: locked/out: File access denied.\n"},
      {{"-o", "out.txt", "secret.txt"}, "lumifold-build: secret.txt: File access denied.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Result r = RunBuilder(dir, c.args, "", program, prefix);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(ReadBytes(dir / "ro.txt"), "read-only");
  EXPECT_FALSE(Exists(dir / "out.txt"));
  EXPECT_TRUE(fs::is_empty(dir / "locked"));
  // The same user can build where it may write, so the refusals above were permissions.
  EXPECT_EQ(RunBuilder(dir, {"-o", "ok.txt", "in.txt"}, "", program, prefix).status, 0);
}

}  // namespace
}  // namespace lumifold
