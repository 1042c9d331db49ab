// The field editor: filters, editing keys, the ways out, Alt, type-ahead; and what the row shows.
#include <gtest/gtest.h>

#include "field_editor.h"
#include "frame.h"
#include "graph.h"
#include "graph_state.h"
#include "keyboard.h"
#include "session.h"

namespace {

constexpr int FieldY = 300;
constexpr int Waiting = -1;  // nav value for a session that ran out of keys inside the field

struct Edit {
  SessionResult result;
  std::string text;
  int nav = Waiting;
};

// Opens the screen, clears the work area and edits text in a field like a form row.
Edit RunEdit(FieldKind kind, const std::string& start, const std::string& script, std::uint8_t maxLength = 10,
             const std::string& typeAhead = "") {
  Edit edit;
  edit.text = start;
  edit.result = RunSession(script, [&] {
    OpenScreen();
    ClearWorkArea();
    edit.nav = EditField(std::int16_t(CenterX + 35), FieldY, Yellow, Blue, maxLength, kind, edit.text);
    return 0;
  }, {}, typeAhead);
  return edit;
}

TEST(EditField, KeyRules) {
  struct Row { const char* name; FieldKind kind; const char* start; const char* script; const char* text; int nav; };
  const Row rows[] = {
      {"ten characters fit, the 11th is ignored", FieldDecimal, "", "12345678901{Enter}", "1234567890", NavEnter},
      {"kind 4 takes one point", FieldDecimal, "", "1.2.3{Enter}", "1.23", NavEnter},
      {"kind 4 takes a point again after Backspace", FieldDecimal, "", "1.{Backspace}.5{Enter}", "1.5", NavEnter},
      {"kind 4 takes a comma as the point", FieldDecimal, "", "4,5{Enter}", "4.5", NavEnter},
      {"kind 4 takes one point, comma or not", FieldDecimal, "", "1,2.3,4{Enter}", "1.234", NavEnter},
      {"a comma after a stored point is refused", FieldDecimal, "0.5", ",7{Enter}", "0.57", NavEnter},
      {"kind 1 refuses the comma", FieldDigits, "", "4,5{Enter}", "45", NavEnter},
      {"kind 4 refuses signs and exponents", FieldDecimal, "", "-1e5+{Enter}", "15", NavEnter},
      {"kind 1 digits only", FieldDigits, "", "a1.2 {Enter}", "12", NavEnter},
      {"kind 6 digits only", FieldCount, "", "a1.2 {Enter}", "12", NavEnter},
      {"kind 2 letters as typed", FieldLetters, "", "a1b{Enter}", "ab", NavEnter},
      {"kind 3 folds to upper case", FieldUpperAlnum, "", "a1b{Enter}", "A1B", NavEnter},
      {"kind 5 folds and refuses digits", FieldUpperLetters, "", "a1b{Enter}", "AB", NavEnter},
      {"kind 0 takes everything", FieldAnyChar, "", "a1. %{Enter}", "a1. %", NavEnter},
      {"kind 7 takes nothing", FieldKind(7), "12", "ab3.{Enter}", "12", NavEnter},
      {"kind 7 still edits and leaves", FieldKind(7), "12", "{Backspace}x{Up}", "1", NavUp},
      {"kind 255 Esc clears", FieldKind(255), "12", "{Esc}{Down}", "", NavDown},
      {"Esc clears and editing goes on", FieldDecimal, "12.5", "{Esc}7{Enter}", "7", NavEnter},
      {"Esc does not leave the field", FieldDecimal, "12.5", "{Esc}", "", Waiting},
      {"Backspace on an empty field", FieldDecimal, "", "{Backspace}{Backspace}5{Enter}", "5", NavEnter},
      {"cursor-up accepts", FieldDecimal, "3", "4{Up}", "34", NavUp},
      {"cursor-down accepts", FieldDecimal, "3", "4{Down}", "34", NavDown},
      {"other extended keys are ignored", FieldDecimal, "12",
       "{Left}{Right}{Home}{End}{Del}{Ins}{PgUp}{PgDn}{F1}{F10}3{Enter}", "123", NavEnter},
      {"a lone Alt returns the text as edited", FieldDecimal, "12", "3{Alt}", "123", NavRestore},
      // Alt goes down before the letter arrives, so Alt+x leaves the field like a lone Alt.
      {"Alt with a letter restores as well", FieldDecimal, "12", "3{Alt+x}", "123", NavRestore},
      // 7 is waiting in the buffer when Alt goes down: it is taken first, then the release counts.
      {"a pending key goes before Alt", FieldDecimal, "12", "7{&AltDown}{AltUp}", "127", NavRestore},
      {"an overlong text takes nothing until below the length", FieldDecimal, "123456789012",
       "3{Backspace}4{Backspace}{Backspace}5{Enter}", "1234567895", NavEnter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Edit edit = RunEdit(row.kind, row.start, row.script);
    EXPECT_EQ(edit.text, row.text);
    EXPECT_EQ(edit.nav, row.nav);
    EXPECT_EQ(edit.result.end.exited, row.nav != Waiting);
  }
}

// Keys typed while Alt is held are not the field's: they wait in the buffer for the next reader.
TEST(EditField, KeysStruckWhileAltIsHeldStayBuffered) {
  std::string text = "12", left;
  NavCode nav = NavPending;
  RunSession("{AltDown}45{AltUp}", [&] {
    OpenScreen();
    nav = EditField(std::int16_t(CenterX + 35), FieldY, Yellow, Blue, 10, FieldDecimal, text);
    while (KeyPressed()) left += char(ReadKey());
    return 0;
  });
  EXPECT_EQ(text, "12");
  EXPECT_EQ(nav, NavRestore);
  EXPECT_EQ(left, "45");
}

TEST(EditField, TypeAheadIsDiscarded) {
  const Edit edit = RunEdit(FieldDecimal, "", "1{Enter}", 10, "99");
  EXPECT_EQ(edit.text, "1");
}

// What the row shows: text, then the cursor while editing; only the text once left.
TEST(EditField, Row) {
  struct Row { const char* name; const char* start; const char* script; const char* shows; };
  const Row rows[] = {
      {"cursor after the text", "12.5", "", "12.5_"},
      {"Backspace erases the last character", "12.5", "{Backspace}", "12._"},
      {"Esc erases the row", "12.5", "{Esc}", "_"},
      {"cursor after a full text", "", "1234567890", "1234567890_"},
      {"the 11th key changes nothing", "", "12345678901", "1234567890_"},
      // The cursor after ten characters stands in the 11th block, so the final row erases it.
      {"leaving a full field removes the cursor", "", "1234567890{Enter}", "1234567890"},
      {"leaving removes the cursor", "12.5", "{Up}", "12.5"},
      {"an overlong text is shown in full", "123456789012", "", "123456789012_"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Edit edit = RunEdit(FieldDecimal, row.start, row.script);
    EXPECT_EQ(RowText(edit.result, FieldY), row.shows);
    EXPECT_TRUE(ShowsAt(edit.result, FieldY, row.shows, Yellow));
    for (const TextRun& run : edit.result.text) EXPECT_TRUE(run.y != FieldY || run.x == CenterX + 35);
  }
}

TEST(EditField, LeavesTextSettingsForTheCaller) {
  RunEdit(FieldDecimal, "", "{Enter}");
  EXPECT_EQ(Graph().colour, Yellow);
  EXPECT_EQ(Graph().textSize, 1);
  EXPECT_EQ(Graph().justifyH, LeftText);
  EXPECT_EQ(Graph().justifyV, CenterText);
}

TEST(ShiftStateTest, AltBitFollowsTheKey) {
  std::vector<int> seen;
  RunSession("{AltDown}{AltUp}", [&] {
    seen.push_back(ShiftState() & 0x08);
    WaitForInput();
    seen.push_back(ShiftState() & 0x08);
    WaitForInput();
    seen.push_back(ShiftState() & 0x08);
    return 0;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 8, 0}));
}

}  // namespace
