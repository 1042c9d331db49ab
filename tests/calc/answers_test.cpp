// turnwise-calc's JSON and CSV answers, byte for byte, for the calls of calls.txt: what answers.txt
// holds. After an intended change of an answer (a new field, a changed figure) re-record it with
//   TURNWISE_RECORD_ANSWERS=1 ctest --test-dir build/release -R CalcAnswers
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc_run.h"
#include "answer_fields.h"
#include "arguments.h"
#include "calls_file.h"

namespace {

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
  return line;
}

// One call's answers: its JSON, and the same values as one CSV row under the same options.
std::string Answers(const std::vector<std::string>& args) {
  std::vector<std::string> json = args;
  json.insert(json.begin(), "--json");
  const CalcOutcome object = RunCalcWith(json);
  std::string out = "call: " + Joined(args) + "\n";
  out += "json " + std::to_string(object.status) + ": " + object.out + object.err;
  // The values are the arguments after the command; the options stay on the command line.
  std::vector<std::string> csv = {"--csv"};
  std::string row;
  bool values = false;
  for (const std::string& arg : args) {
    if (values) {
      row += (row.empty() ? "" : ",") + arg;
    } else {
      csv.push_back(arg);
      values = arg == "inductance" || arg == "windings";
    }
  }
  const CalcOutcome rows = RunCalcWith(csv, row + "\n");
  out += "csv " + std::to_string(rows.status) + ": " + rows.out + rows.err;
  return out;
}

TEST(CalcAnswers, JsonAndCsvAsRecorded) {
  std::string actual;
  for (const std::vector<std::string>& args : ReadCallsFile(CALLS_FILE)) actual += Answers(args);
  ASSERT_FALSE(actual.empty()) << CALLS_FILE;
  if (std::getenv("TURNWISE_RECORD_ANSWERS") != nullptr) {
    std::ofstream(ANSWERS_FILE, std::ios::binary) << actual;
    GTEST_SKIP() << "recorded " << ANSWERS_FILE;
  }
  std::ifstream file(ANSWERS_FILE, std::ios::binary);
  ASSERT_TRUE(file) << ANSWERS_FILE << ": record it with TURNWISE_RECORD_ANSWERS=1";
  std::stringstream recorded;
  recorded << file.rdbuf();
  std::istringstream want(recorded.str()), got(actual);
  for (int line = 1;; ++line) {
    std::string wantLine, gotLine;
    const bool wanted = static_cast<bool>(std::getline(want, wantLine));
    const bool given = static_cast<bool>(std::getline(got, gotLine));
    if (!wanted && !given) break;
    ASSERT_EQ(gotLine, wantLine) << ANSWERS_FILE << ":" << line;
  }
}

}  // namespace

namespace {

// The packages' stubs take every option's usage and text from --help.
TEST(CalcAnswers, SchemaHasEveryOptionsHelp) {
  const std::string schema = AnswerSchemaJson();
  for (const CalcOptionInfo& option : CalcOptions()) {
    SCOPED_TRACE(option.name);
    const std::size_t at = schema.find("{\"name\":\"" + option.name + "\"");
    ASSERT_NE(at, std::string::npos);
    const std::string entry = schema.substr(at, schema.find('}', at) - at);
    EXPECT_EQ(entry.find("\"usage\":\"\""), std::string::npos) << entry;
    EXPECT_EQ(entry.find("\"help\":\"\""), std::string::npos) << entry;
  }
}

}  // namespace
