// The headless host: keys typed one event per wait, type-ahead, Alt, the end of a script, the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"
#include "headless.h"
#include "keyboard.h"

namespace {

std::vector<KeyEvent> Script(const std::string& text) {
  std::vector<KeyEvent> events;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, events, error)) << error;
  return events;
}

void Start(const std::string& script) { HeadlessStart(HeadlessSetup{}, Script(script)); }

bool AltHeld() { return (KeyboardFlags() & FlagAlt) != 0; }

// The end of a session that a test expects: true when the call threw SessionEnd as given.
template <typename Call>
bool EndsSession(Call call, bool exited, int exitCode) {
  try {
    call();
  } catch (const SessionEnd& end) {
    return end.exited == exited && end.exitCode == exitCode;
  }
  return false;
}

TEST(HeadlessTyping, KeysArriveOnePerWait) {
  Start("ab{Up}");
  EXPECT_FALSE(KeyPressed());  // nothing typed before the program waits
  WaitForInput();
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'b');  // a read on an empty buffer is a wait: types the next key
  EXPECT_EQ(ReadKey(), 0);    // an extended key comes whole in one wait
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(HeadlessWaits(), 3);
  EXPECT_EQ(HeadlessEventsLeft(), 0u);
}

TEST(HeadlessTyping, FlushDiscardsTypeAheadButNotScriptKeys) {
  Start("z");
  HeadlessTypeAhead({'x', 'y'});
  while (KeyPressed()) ReadKey();
  EXPECT_EQ(HeadlessEventsLeft(), 1u);
  EXPECT_EQ(ReadKey(), 'z');
}

TEST(HeadlessTyping, AltGoesDownAndUpAtSeparateWaits) {
  Start("{Alt}{Alt+q}");
  WaitForInput();
  EXPECT_TRUE(AltHeld());
  EXPECT_FALSE(KeyPressed());
  WaitForInput();
  EXPECT_FALSE(AltHeld());
  WaitForInput();  // Alt+q: Alt first, alone
  EXPECT_TRUE(AltHeld());
  EXPECT_FALSE(KeyPressed());
  WaitForInput();  // then the key, with Alt still held
  EXPECT_TRUE(AltHeld());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 16);
  WaitForInput();
  EXPECT_FALSE(AltHeld());
}

TEST(HeadlessTyping, KeyCanBePendingWhenAltGoesDown) {
  Start("5{&AltDown}");
  WaitForInput();
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(AltHeld());
  EXPECT_EQ(HeadlessEventsLeft(), 0u);
}

TEST(HeadlessTyping, HookSeesEachWaitBeforeItsKey) {
  Start("ab");
  std::vector<std::size_t> left;
  HeadlessOnWait([&] { left.push_back(HeadlessEventsLeft()); });
  ReadKey();
  ReadKey();
  EXPECT_TRUE(EndsSession([] { WaitForInput(); }, false, 0));
  EXPECT_EQ(left, (std::vector<std::size_t>{2, 1, 0}));
}

TEST(HeadlessTyping, ScriptRunningOutEndsTheSession) {
  Start("");
  EXPECT_TRUE(EndsSession([] { ReadKey(); }, false, 0));
  Start("");
  HeadlessTypeAhead({'k'});
  EXPECT_EQ(ReadKey(), 'k');  // a key already typed needs no wait
  EXPECT_TRUE(EndsSession([] { WaitForInput(); }, false, 0));
}

TEST(HeadlessTyping, StartForgetsTheLastSession) {
  Start("{AltDown}");
  WaitForInput();
  HeadlessTypeAhead({'q'});
  Start("");
  EXPECT_FALSE(AltHeld());
  EXPECT_FALSE(KeyPressed());
}

TEST(HeadlessConsole, KeepsLinesAndEndsWithHalt) {
  Start("");
  ConsoleWriteLine("gone");
  ClrScr();
  ConsoleWrite("Graphic error ");
  ConsoleWriteLine("detected");
  ConsoleWriteLine("");
  ConsoleWrite("open");
  EXPECT_EQ(HeadlessConsoleLines(), (std::vector<std::string>{"Graphic error detected", "", "open"}));
  EXPECT_TRUE(EndsSession([] { Halt(1); }, true, 1));
}

}  // namespace
