#include "batch.h"

#include <algorithm>
#include <array>

#include "output.h"

namespace {

const std::string ByteOrderMark = "\xEF\xBB\xBF";
// The separators a row may use, in the order a tie of counts is decided, and in the order they are
// tried for splitting a line into its cells.
constexpr std::array<char, 3> Separators = {',', ';', '\t'};
constexpr std::array<char, 3> SplitOrder = {';', '\t', ','};
constexpr char CommaSeparator = ',';

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A cell that starts like a number: a digit, a point or a sign.
bool StartsLikeNumber(const std::string& cell) { return cell.find_first_of("0123456789.+-") == 0; }

// A header names the columns: as many cells as a row has values, none of them empty or starting
// like a number, e.g. L,D,d,W.
bool IsHeader(const std::vector<std::string>& cells, std::size_t wanted) {
  if (cells.size() != wanted) return false;
  return std::none_of(cells.begin(), cells.end(),
                      [](const std::string& cell) { return cell.empty() || StartsLikeNumber(cell); });
}

}  // namespace

char ChooseSeparator(const std::string& line, std::size_t wanted) {
  for (const char separator : SplitOrder)
    if (SplitCsvLine(line, separator).size() == wanted) return separator;
  std::array<std::size_t, Separators.size()> counts{};
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    for (std::size_t i = 0; i < Separators.size(); ++i) counts[i] += !quoted && c == Separators[i];
  }
  return Separators[static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin())];
}

std::vector<std::string> SplitCsvLine(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"' && Trimmed(cell).empty()) {
      quoted = true;
      cell.clear();
    } else if (c == separator) {
      cells.push_back(Trimmed(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(Trimmed(cell));
  return cells;
}

CsvRun RunCsv(const CalcRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
  out << CsvHeader(request.command);
  CsvRun run;
  std::size_t lineNumber = 0;
  bool first = true;  // no line but blank ones read yet
  char separator = CommaSeparator;
  DecimalSign sign = DecimalPointOnly;
  std::string line;
  while (out && std::getline(in, line)) {
    ++lineNumber;
    if (lineNumber == 1 && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trimmed(line).empty()) continue;
    if (first) {
      separator = ChooseSeparator(line, ValueCount(request));
      sign = separator == CommaSeparator ? DecimalPointOnly : DecimalPointOrComma;
    }
    const std::vector<std::string> cells = SplitCsvLine(line, separator);
    const bool firstLine = first;
    first = false;
    if (firstLine && IsHeader(cells, ValueCount(request))) continue;
    CoilValues values;
    std::string error;
    std::vector<CalcLine> lines;
    if (ReadCoilValues(request, cells, sign, values, error)) {
      lines = Calculate(request.command, values, request.rf);
    } else {
      if (firstLine && std::none_of(cells.begin(), cells.end(), StartsLikeNumber))
        error = "neither a header (" + std::to_string(ValueCount(request)) + " names) nor a row: " + error;
      ++run.badRows;
      err << "turnwise-calc: row " << lineNumber << ": " << error << "\n";
    }
    out << CsvRow(request.command, lineNumber, values, lines, error);
  }
  // A read error ends the input as its end would; only the stream's bad bit tells them apart.
  run.readFailed = in.bad();
  if (run.readFailed) err << "turnwise-calc: could not read standard input\n";
  return run;
}
