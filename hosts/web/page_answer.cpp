#include "page_answer.h"

#include "arguments.h"
#include "double_text.h"
#include "link.h"
#include "output.h"
#include "run.h"

namespace {

// The menu keys of the two forms.
constexpr char InductanceKey = 'A';
constexpr char WindingsKey = 'B';
constexpr char Enter = '\r';

bool Shown(const ShownCalculation& shown) {
  return shown.form == ShownCalculation::FormInductance || shown.form == ShownCalculation::FormWindings;
}

std::string Command(const ShownCalculation& shown) {
  return shown.form == ShownCalculation::FormInductance ? "inductance" : "windings";
}

std::vector<std::string> Values(const ShownCalculation& shown) {
  return {ShortestText(shown.L), ShortestText(shown.D), ShortestText(shown.d),
          shown.form == ShownCalculation::FormInductance ? std::to_string(shown.W) : ShortestText(shown.microhenry)};
}

}  // namespace

std::vector<std::string> AnswerArguments(const ShownCalculation& shown, AnswerFormat format, const std::string& frequency) {
  std::vector<std::string> args;
  if (!frequency.empty()) args = {"--freq", frequency};
  if (format == AnswerJson) args.push_back("--json");
  if (format == AnswerCsv) args.push_back("--csv");
  args.push_back(Command(shown));
  if (format == AnswerCsv) return args;
  for (const std::string& value : Values(shown)) args.push_back(value);
  return args;
}

PageAnswer AnswerOf(const ShownCalculation& shown, AnswerFormat format, const std::string& frequency) {
  if (!Shown(shown)) return {1, ""};
  const std::vector<std::string> args = AnswerArguments(shown, format, frequency);
  if (format != AnswerCsv) {
    std::string out, err;
    const int status = CalcAnswer(args, out, err);
    return {status, status == ExitUsage ? err : out};
  }
  // What --csv writes for the one row: the header and the row, a refused row with its reason in a cell.
  CalcRequest request;
  std::string error;
  if (!ParseArguments(args, request, error)) return {ExitUsage, "turnwise-calc: " + error + "\n"};
  CoilValues values;
  std::vector<CalcLine> lines;
  const bool good = ReadCoilValues(request, Values(shown), DecimalPointOnly, values, error);  // a row of commas
  if (good) lines = Calculate(request.command, values, request.rf);
  return {good ? ExitOk : ExitBadRows,
          CsvHeader(request.command) + CsvRow(request.command, 1, values, lines, good ? "" : error)};
}

PageAnswer LinkOf(const ShownCalculation& shown, const std::string& frequency) {
  if (!Shown(shown)) return {1, ""};
  CoilValues values{shown.L, shown.D, shown.d, shown.W, shown.microhenry};
  std::string fragment, error;
  const CalcCommand command = shown.form == ShownCalculation::FormInductance ? CommandInductance : CommandWindings;
  if (!LinkFragment(command, values, frequency, fragment, error)) return {ExitUsage, error};
  return {ExitOk, fragment};
}

LinkRun LinkKeys(const std::string& fragment) {
  LinkRun run;
  LinkCalculation link;
  if (!ReadLinkFragment(fragment, link, run.error)) return run;
  run.keys = link.command == CommandInductance ? InductanceKey : WindingsKey;
  for (const std::string* text : {&link.L, &link.D, &link.d, &link.fourth}) run.keys += *text + Enter;
  run.keys += Enter;
  run.frequency = link.frequency;
  run.ok = true;
  return run;
}
