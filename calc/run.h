// turnwise-calc as a function of its arguments and streams: main calls it, tests call it in-process.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

constexpr int ExitOk = 0;
constexpr int ExitWriteFailed = 1;  // standard output could not be written (a closed pipe included)
constexpr int ExitReadFailed = 1;   // --csv: standard input could not be read
constexpr int ExitUsage = 2;        // refused arguments: one line on err, nothing on out
constexpr int ExitBadRows = 3;      // --csv: at least one row was bad (each reported on err)

// What --help prints.
std::string CalcHelpText();
// One answer without streams, for a caller inside a program (the page): what RunCalc writes for the
// arguments on standard output (out) and standard error (err), and its exit code; --csv, which reads
// standard input, is refused.
int CalcAnswer(const std::vector<std::string>& args, std::string& out, std::string& err);
// args without the program name.
int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
