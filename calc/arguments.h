// The command line of turnwise-calc: options, the command and its values, read into a request, and
// the values of one calculation (from the command line or a CSV row) converted to mm and µH.
#pragma once
#include <string>
#include <vector>

#include "calculation.h"
#include "values.h"

enum OutputFormat : std::uint8_t { OutputText = 0, OutputJson = 1, OutputCsv = 2, OutputSpice = 3, OutputLink = 4 };
enum CalcAction : std::uint8_t { ActionCalculate = 0, ActionHelp = 1, ActionVersion = 2 };

struct CalcRequest {
  CalcAction action = ActionCalculate;
  CalcCommand command = CommandInductance;
  OutputFormat format = OutputText;
  bool inch = false;            // L, D, d in inches
  bool awg = false;             // d from a wire gauge, left out of the values
  double awgMm = 0;             // the gauge's diameter, worked out once
  CoilValues coil;              // the values after the command, read once; none for --csv
  RfOptions rf;                 // --former, --freq, --tune and --resonate
  std::string frequencyText;    // --freq as given, for --link
  std::string base = "index.html";  // --base: where --link's fragment goes (the page, relative)
  bool baseGiven = false;
};

// Reads the arguments (without the program name), the values of the command line among them; false
// with one line of error on a refused one.
// --help before "--" wins over everything else; --version stands alone; "--" ends the options; an
// option given twice, or beside one it excludes, is refused. Options are rows of a table in
// arguments.cpp: a new one is a row and the function that stores its value.
bool ParseArguments(const std::vector<std::string>& args, CalcRequest& request, std::string& error);
// Values a calculation takes: L D d and W or µH, without d under --awg.
std::size_t ValueCount(const CalcRequest& request);
// The values of one calculation from their texts, each read once; false with one line of error on a
// refused one, also for a value outside the model's range (CheckFieldRange) or a count the calculation
// would need beyond 2147483647 windings.
bool ReadCoilValues(const CalcRequest& request, const std::vector<std::string>& texts, DecimalSign sign,
                    CoilValues& values, std::string& error);
// The same from the values as numbers: L D d and W or µH (without d under --awg), a count a whole
// number from 0 to 2147483647; the range and the counts checked as ReadCoilValues checks them, in the
// same order, an error line quoting the number's shortest text. ReadCoilValues reads a value's text
// as its number, and takes the shortest text of a number that is finite and not negative (nor -0):
// on such numbers the two agree.
bool CoilValuesFromNumbers(const CalcRequest& request, const double* numbers, CoilValues& values, std::string& error);

// The options as the table in arguments.cpp has them: the name, what its value is (as in "--awg needs
// a gauge"; empty for an option without one) and the group of options that exclude each other.
struct CalcOptionInfo {
  std::string name;
  std::string value;
  std::string group;
};
std::vector<CalcOptionInfo> CalcOptions();
