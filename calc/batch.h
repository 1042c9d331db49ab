// turnwise-calc --csv: one calculation per row of standard input, one CSV row per input row.
#pragma once
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "arguments.h"

// What one --csv run met: rows refused (each reported), and whether standard input failed.
struct CsvRun {
  std::size_t badRows = 0;
  bool readFailed = false;
};

// The separator of a CSV input, from its first line that is not blank: the first of semicolon, tab
// and comma that splits it into `wanted` cells, so that "0,5;1,5;0,8;2,2" of a spreadsheet with a
// decimal comma splits at the semicolons; when none does, whichever of the three occurs most often
// outside double quotes (a tie goes to the comma, then the semicolon).
char ChooseSeparator(const std::string& line, std::size_t wanted);
// Cells of one CSV line: split at the separator, a cell in double quotes may hold separators and ""
// for a quote; blanks around a cell are dropped.
std::vector<std::string> SplitCsvLine(const std::string& line, char separator = ',');
// Reads rows from in and writes the header and one row per input row to out, and one line per bad row
// to err with its line number. A UTF-8 byte-order mark before the first line is skipped, blank lines
// are skipped, and the first other line is a header when it has a name (no number) for each value;
// otherwise it is a row like the others. Values take a decimal comma unless commas separate them. A
// row outside the model's range is a bad row. Stops when out fails; a read error is reported on err
// after the rows read before it. Each row is answered before the next is read: a stream buffer of in
// that flushes out before it waits (main's does) answers a row as soon as it has come.
CsvRun RunCsv(const CalcRequest& request, std::istream& in, std::ostream& out, std::ostream& err);
