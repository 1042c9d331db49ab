// The page's answer beside the picture: turnwise-calc itself, run inside the program on the values
// a form calculated with (HostShowCalculation), so the page shows, copies and downloads exactly what
// turnwise-calc prints for them; the link of the calculation, and the keys that run a link's
// calculation in the screens. Pure: the browser host calls it for the page, the native tests directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host.h"

enum AnswerFormat : std::uint8_t { AnswerText = 0, AnswerJson = 1, AnswerCsv = 2 };

// What turnwise-calc gives: its exit code, and what it wrote on standard output or, when it refused
// the arguments (ExitUsage), its line on standard error.
struct PageAnswer {
  int status = 0;
  std::string text;
};

// turnwise-calc's arguments for the calculation: each value as the shortest text that reads back as
// the same double; --freq frequency unless it is empty; --json, or --csv (then without the values,
// which --csv reads as a row).
std::vector<std::string> AnswerArguments(const ShownCalculation& shown, AnswerFormat format, const std::string& frequency);
// turnwise-calc's answer (CalcAnswer); in CSV what --csv writes for the values as its one row, status
// ExitBadRows for a refused row; status 1 with no text when no calculation is shown.
PageAnswer AnswerOf(const ShownCalculation& shown, AnswerFormat format, const std::string& frequency);
// The link's fragment (link.h) of the calculation at the frequency, or the line of why not.
PageAnswer LinkOf(const ShownCalculation& shown, const std::string& frequency);

// A link's calculation as the page runs it.
struct LinkRun {
  bool ok = false;
  std::string keys;       // from the main menu: the form's letter, each value and Enter ('\r'), Enter
  std::string frequency;  // for the page's frequency field; empty when the link gives none
  std::string error;      // one line: why the fragment was refused (ok false)
};
// The keys are field texts only: nothing a field would not take, nothing but digits and the point.
LinkRun LinkKeys(const std::string& fragment);
