#include "arguments.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "coil_model.h"
#include "double_text.h"
#include "link.h"
#include "values.h"

namespace {

constexpr std::size_t CoilValueCount = 4;  // L, D, d and the fourth value
const std::string EndOfOptions = "--";
const std::string HelpOption = "--help";
const std::string VersionOption = "--version";
// The first whole number a signed 32-bit count cannot hold, and the largest count.
constexpr double CountLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1;
constexpr std::int32_t MostWindings = std::numeric_limits<std::int32_t>::max();
// Where the fewest windings start: the close-wound count on this fraction of D (the length limit).
constexpr double FewestStartRatio = 0.3;

bool SetInch(const std::string&, CalcRequest& r, std::string&) { return r.inch = true, true; }
bool SetJson(const std::string&, CalcRequest& r, std::string&) { return r.format = OutputJson, true; }
bool SetCsv(const std::string&, CalcRequest& r, std::string&) { return r.format = OutputCsv, true; }
bool SetSpice(const std::string&, CalcRequest& r, std::string&) { return r.format = OutputSpice, true; }
bool SetLink(const std::string&, CalcRequest& r, std::string&) { return r.format = OutputLink, true; }
bool SetBase(const std::string& base, CalcRequest& r, std::string& error) {
  if (!CheckLinkBase(base, error)) return error = "--base: " + error, false;
  r.base = base;
  return r.baseGiven = true, true;
}
bool SetAwg(const std::string& text, CalcRequest& r, std::string& error) {
  int gauge = 0;
  if (!ParseAwg(text, gauge, error)) return false;
  r.awgMm = AwgDiameterMm(gauge);
  return r.awg = true, true;
}

bool SetFrequency(const std::string& text, CalcRequest& r, std::string& error) {
  r.frequencyText = text;
  if (ParseFrequency(text, r.rf.frequencyHz, error)) return true;
  return error = "--freq: " + error, false;
}

bool SetTune(const std::string& text, CalcRequest& r, std::string& error) {
  if (ParseCapacitance(text, r.rf.tuneFarad, error)) return true;
  return error = "--tune: " + error, false;
}

bool SetResonate(const std::string& text, CalcRequest& r, std::string& error) {
  if (ParseFrequency(text, r.rf.resonateHz, error)) return true;
  return error = "--resonate: " + error, false;
}

bool SetFormer(const std::string& text, CalcRequest& r, std::string& error) {
  if (ParsePermittivity(text, r.rf.formerPermittivity, error)) return true;
  return error = "--former: " + error, false;
}

// One option. A valued option takes the next argument, or the text after "=" in the same argument.
// Each may be given once; options of one group exclude each other.
struct OptionRule {
  const char* name;
  const char* value;  // what the value is, as in "--awg needs a gauge"; nullptr for an option without one
  const char* group;  // nullptr for none
  bool (*apply)(const std::string& value, CalcRequest& request, std::string& error);
};

const OptionRule Options[] = {
    {"--inch", nullptr, nullptr, SetInch},
    {"--awg", "a gauge", nullptr, SetAwg},
    {"--freq", "a frequency", nullptr, SetFrequency},
    {"--former", "a permittivity", nullptr, SetFormer},
    {"--json", nullptr, "format", SetJson},
    {"--csv", nullptr, "format", SetCsv},
    {"--spice", nullptr, "format", SetSpice},
    {"--tune", "a capacitance", nullptr, SetTune},
    {"--resonate", "a frequency", nullptr, SetResonate},
    {"--link", nullptr, "format", SetLink},
    {"--base", "a URL", nullptr, SetBase},
};

const OptionRule* FindOption(const std::string& name) {
  for (const OptionRule& rule : Options)
    if (name == rule.name) return &rule;
  return nullptr;
}

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

// The lengths among the values, in their order (d left out under --awg: L and D only).
const char* const LengthNames[] = {"L", "D", "d"};

// A length read as the number x (mm, or inches under --inch); text() gives it as given, for an error line.
template <class Text>
bool LengthInMm(const char* name, const Text& text, double x, bool inch, double& mm, std::string& error) {
  mm = inch ? x * MmPerInch : x;
  if (!std::isfinite(mm)) return error = name + (": " + Quoted(text())) + " inches overflow a double in mm", false;
  if (CheckFieldRange("", "", mm, "mm", error)) return true;
  CheckFieldRange(text(), inch ? " inches" : "", mm, "mm", error);
  return error = name + (": " + error), false;
}

// The counts the calculation forms must fit into 32 bits; where one would not, the engine could only
// answer "no coil at all". Each test is the engine's own expression for that count.
bool CheckCounts(CalcCommand command, const CoilValues& v, std::string& error) {
  if (v.d == 0) return true;
  // The error lines' texts, made only for an error line.
  const auto ratio = [&] { return "L / d = " + Number(v.L / v.d); };
  const std::string most = std::to_string(MostWindings);
  if (command == CommandInductance) {
    // W of 0, or W that does not fit, takes the close-wound count of L.
    const bool closeWound = v.W == 0 || !WindingsFit(v.L, v.d, v.W);
    if (v.L != 0 && v.D != 0 && closeWound && !(v.L / v.d < CountLimit))
      return error = ratio() + ": the close-wound count is above " + most + ", the most windings the model counts",
             false;
    return true;
  }
  // The windings on L are searched from the first count that no longer fits, L / d + 1.
  if (!(v.L / v.d + 1 < CountLimit))
    return error = ratio() + ": the windings on L are searched up to L / d + 1, above " + most +
                   ", the most windings the model counts",
           false;
  if (!((FewestStartRatio * v.D) / v.d < CountLimit))
    return error = "0.3 D / d = " + Number(FewestStartRatio * v.D / v.d) +
                   ": the fewest windings start from that close-wound count, above " + most +
                   ", the most windings the model counts",
           false;
  return true;
}

// Two dashes, or a dash before a letter, start an option; a dash before a digit, a point, nan or inf
// starts a negative value, refused when the values are read.
bool IsOption(const std::string& arg) {
  if (arg.starts_with("--")) return true;
  if (arg.size() < 2 || arg[0] != '-' || !std::isalpha(static_cast<unsigned char>(arg[1]))) return false;
  std::string word = arg.substr(1);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word != "nan" && word != "inf" && word != "infinity";
}

// Reads the option at args[i] (i moves past a value taken from the next argument).
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, std::vector<const OptionRule*>& given,
                CalcRequest& r, std::string& error) {
  const std::string& arg = args[i];
  const std::size_t equals = arg.find('=');
  const std::string name = arg.substr(0, equals);
  if (name == HelpOption || name == VersionOption) return error = name + " takes no value", false;
  const OptionRule* rule = FindOption(name);
  if (rule == nullptr) return error = "unknown option " + Quoted(arg), false;
  for (const OptionRule* earlier : given) {
    if (earlier == rule) return error = name + " is given twice", false;
    if (rule->group != nullptr && earlier->group != nullptr && std::string(rule->group) == earlier->group)
      return error = std::string(earlier->name) + " and " + name + " exclude each other", false;
  }
  given.push_back(rule);
  std::string value;
  if (rule->value == nullptr) {
    if (equals != std::string::npos) return error = name + " takes no value", false;
  } else if (equals != std::string::npos) {
    value = arg.substr(equals + 1);
  } else {
    if (i + 1 >= args.size()) return error = name + " needs " + rule->value, false;
    value = args[++i];
  }
  return rule->apply(value, r, error);
}

// The values of one calculation, each read from its text, or taken from numbers where texts is
// nullptr, and checked in turn, so that the first value refused is the one named: the lengths, the
// fourth value, then the counts.
bool ReadValues(const CalcRequest& r, const std::vector<std::string>* texts, DecimalSign sign, const double* numbers,
                CoilValues& v, std::string& error) {
  const std::size_t count = texts != nullptr ? texts->size() : ValueCount(r);
  if (count != ValueCount(r))
    return error = std::to_string(ValueCount(r)) + " values wanted, " + std::to_string(count) + " given", false;
  const auto text = [&](std::size_t i) { return texts != nullptr ? (*texts)[i] : ShortestText(numbers[i]); };
  double* lengths[] = {&v.L, &v.D, &v.d};
  const std::size_t last = count - 1;
  for (std::size_t i = 0; i < last; ++i) {
    double x = texts == nullptr ? numbers[i] : 0;
    if (texts != nullptr && !ParseValue((*texts)[i], sign, x, error))
      return error = std::string(LengthNames[i]) + ": " + error, false;
    if (!LengthInMm(LengthNames[i], [&] { return text(i); }, x, r.inch, *lengths[i], error)) return false;
  }
  if (r.awg) v.d = r.awgMm;
  const std::string microhenry = "\xC2\xB5H";
  if (r.command == CommandInductance) {
    if (texts == nullptr) {
      v.W = static_cast<std::int32_t>(numbers[last]);
    } else if (!ParseWindings((*texts)[last], v.W, error)) {
      return error = "W: " + error, false;
    }
  } else {
    if (texts == nullptr) {
      v.microhenry = numbers[last];
    } else if (!ParseValue((*texts)[last], sign, v.microhenry, error)) {
      return error = microhenry + ": " + error, false;
    }
    if (!CheckFieldRange("", "", v.microhenry, microhenry, error)) {
      CheckFieldRange(text(last), "", v.microhenry, microhenry, error);
      return error = microhenry + ": " + error, false;
    }
  }
  return CheckCounts(r.command, v, error);
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, CalcRequest& r, std::string& error) {
  for (const std::string& arg : args) {
    if (arg == EndOfOptions) break;
    if (arg == HelpOption) return r.action = ActionHelp, true;
  }
  if (!args.empty() && args.front() == VersionOption) {
    if (args.size() > 1) return error = VersionOption + " takes no other argument: " + Quoted(args[1]), false;
    return r.action = ActionVersion, true;
  }
  std::vector<const OptionRule*> given;
  std::vector<std::string> operands;  // the command and its values
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == EndOfOptions) {
      optionsEnded = true;
    } else if (!optionsEnded && arg == VersionOption) {
      return error = VersionOption + " takes no other argument: " + Quoted(args.front()), false;
    } else if (!optionsEnded && IsOption(arg)) {
      if (!ReadOption(args, i, given, r, error)) return false;
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.empty()) return error = "no command: inductance or windings", false;
  const std::string& command = operands.front();
  if (command != "inductance" && command != "windings") return error = "unknown command " + Quoted(command), false;
  r.command = command == "inductance" ? CommandInductance : CommandWindings;
  const std::vector<std::string> values(operands.begin() + 1, operands.end());
  const bool csv = r.format == OutputCsv;
  const std::size_t wanted = csv ? 0 : ValueCount(r);
  if (values.size() < wanted) return error = "missing value: " + std::to_string(wanted) + " wanted", false;
  if (values.size() > wanted)
    return error = csv ? "--csv reads the values from standard input, not from the command line"
                       : "extra argument " + Quoted(values[wanted]),
           false;
  if (r.format == OutputSpice && !(r.rf.frequencyHz > 0))
    return error = "--spice needs --freq: the subcircuit is the coil at one frequency", false;
  if (r.baseGiven && r.format != OutputLink) return error = "--base goes with --link", false;
  if (r.format == OutputLink && (r.rf.formerPermittivity != 1 || r.rf.tuneFarad > 0 || r.rf.resonateHz > 0))
    return error = "--link carries --freq alone: the page has no --former, --tune or --resonate", false;
  return csv || ReadCoilValues(r, values, DecimalPointOrComma, r.coil, error);
}

std::size_t ValueCount(const CalcRequest& r) { return r.awg ? CoilValueCount - 1 : CoilValueCount; }

bool ReadCoilValues(const CalcRequest& r, const std::vector<std::string>& texts, DecimalSign sign, CoilValues& v,
                    std::string& error) {
  return ReadValues(r, &texts, sign, nullptr, v, error);
}

bool CoilValuesFromNumbers(const CalcRequest& r, const double* numbers, CoilValues& v, std::string& error) {
  return ReadValues(r, nullptr, DecimalPointOnly, numbers, v, error);
}

std::vector<CalcOptionInfo> CalcOptions() {
  std::vector<CalcOptionInfo> options;
  for (const OptionRule& rule : Options)
    options.push_back({rule.name, rule.value != nullptr ? rule.value : "", rule.group != nullptr ? rule.group : ""});
  return options;
}
