// The command line: what starts the program, what answers and ends it, what is refused.
#include "command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

struct Row {
  const char* name;
  std::vector<std::string> args;
  bool run;
  int exitCode;
  std::string out;
  std::string err;
};

constexpr int HighDescriptor = 200;

const std::string Usage = "usage: turnwise [--help | --version]\n";

TEST(CommandLine, DecidesBeforeGraphics) {
  const Row rows[] = {
      {"no argument starts the program", {}, true, 0, "", ""},
      {"--version", {"--version"}, false, 0, "Turnwise 1.0\n", ""},
      {"--help", {"--help"}, false, 0, HelpText(), ""},
      {"unknown option", {"--frobnicate"}, false, 2, "", "turnwise: unknown argument '--frobnicate'\n" + Usage},
      {"short form is not taken", {"-h"}, false, 2, "", "turnwise: unknown argument '-h'\n" + Usage},
      {"option in another case", {"--VERSION"}, false, 2, "", "turnwise: unknown argument '--VERSION'\n" + Usage},
      {"empty argument", {""}, false, 2, "", "turnwise: unknown argument ''\n" + Usage},
      {"a file name", {"coil.txt"}, false, 2, "", "turnwise: unknown argument 'coil.txt'\n" + Usage},
      {"second argument after --version", {"--version", "--help"}, false, 2, "",
       "turnwise: --version takes no other argument: '--help'\n" + Usage},
      {"second argument after --help", {"--help", "x"}, false, 2, "",
       "turnwise: --help takes no other argument: 'x'\n" + Usage},
      {"--help and --version", {"--help", "--version"}, false, 2, "",
       "turnwise: --help takes no other argument: '--version'\n" + Usage},
      {"--version and an extra word", {"--version", "extra"}, false, 2, "",
       "turnwise: --version takes no other argument: 'extra'\n" + Usage},
      {"unknown argument before --version", {"x", "--version"}, false, 2, "",
       "turnwise: unknown argument 'x'\n" + Usage},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandOutcome outcome = ReadCommandLine(row.args);
    EXPECT_EQ(row.run, outcome.run);
    EXPECT_EQ(row.exitCode, outcome.exitCode);
    EXPECT_EQ(row.out, outcome.out);
    EXPECT_EQ(row.err, outcome.err);
  }
}

// --help must carry what a user needs without the manual: usage first, the keys, every exit code.
TEST(CommandLine, HelpNamesUsageKeysAndExitCodes) {
  const std::string help = HelpText();
  EXPECT_EQ(0u, help.find(Usage));
  for (const char* part : {"A, B, C", "Backspace", "Esc", "Enter", "F11", "red", "  0  ", "  1  ", "  2  ", "  130, 143  "}) {
    SCOPED_TRACE(part);
    EXPECT_NE(std::string::npos, help.find(part));
  }
  for (const char c : help) EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 127)) << "not plain ASCII: " << int(c);
}

// What WriteOutcome returns and writes to standard error when out is the given file.
struct Written {
  int exitCode;
  std::string err;
};

Written WriteTo(const CommandOutcome& outcome, std::FILE* out) {
  std::FILE* err = std::tmpfile();
  if (err == nullptr) return {-1, "no temporary file"};
  const int exitCode = WriteOutcome(outcome, out, err);
  std::rewind(err);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), err));
  std::fclose(err);
  return {exitCode, text};
}

// The answer reaches its reader or the exit code says it did not: a full disk, a closed descriptor.
TEST(CommandLine, AnswerNotWrittenEndsWithOne) {
  const CommandOutcome help = ReadCommandLine({"--help"});
  const std::string failed = "turnwise: could not write the answer\n";

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const Written answered = WriteTo(help, file);
  EXPECT_EQ(answered.exitCode, ExitAnswered);
  EXPECT_EQ(answered.err, "");
  EXPECT_EQ(std::ftell(file), static_cast<long>(help.out.size()));
  const CommandOutcome refused = ReadCommandLine({"--bogus"});
  const Written refusal = WriteTo(refused, file);
  EXPECT_EQ(refusal.exitCode, ExitBadArgument);
  EXPECT_EQ(refusal.err, refused.err);
  std::fclose(file);

  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  const Written onFull = WriteTo(help, full);
  std::fclose(full);
  EXPECT_EQ(onFull.exitCode, ExitWriteFailed);
  EXPECT_EQ(onFull.err, failed);

  std::FILE* other = std::tmpfile();
  ASSERT_NE(other, nullptr);
  // A high number, which no file opened meanwhile takes once it is closed.
  const int descriptor = fcntl(fileno(other), F_DUPFD, HighDescriptor);
  ASSERT_GE(descriptor, HighDescriptor);
  std::FILE* closed = fdopen(descriptor, "w");
  ASSERT_NE(closed, nullptr);
  close(descriptor);
  const Written onClosed = WriteTo(ReadCommandLine({"--version"}), closed);
  std::fclose(closed);
  std::fclose(other);
  EXPECT_EQ(onClosed.exitCode, ExitWriteFailed);
  EXPECT_EQ(onClosed.err, failed);
}

}  // namespace
