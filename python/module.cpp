// turnwise._turnwise: turnwise-calc's calculations for Python, from its own code: the options read by
// its argument reader, the values by its value reader, the answer written from the table of its
// fields (answer_fields.h) into Python objects instead of JSON, or into NumPy columns named like its
// CSV columns. The GIL is released while the engine computes; arrays are shared among threads.
// The Python side (turnwise/__init__.py) turns keywords into option arguments and values into texts.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "answer_fields.h"
#include "arguments.h"
#include "run.h"

namespace py = pybind11;

namespace {

// Fewer rows than these a thread are not worth starting it: with the reference (some 1 to 200 µs a
// row) and without.
constexpr std::size_t RowsPerThreadWithReference = 16;
constexpr std::size_t RowsPerThread = 4096;
constexpr double LargestCount = std::numeric_limits<std::int32_t>::max();

// The request of turnwise-calc with these option arguments ("--freq=7.1M", "--inch"), as its
// argument reader takes them; a refusal is a ValueError with its line.
CalcRequest Request(const std::string& command, const std::vector<std::string>& options) {
  std::vector<std::string> args = options;
  for (const char* arg : {"--csv", "--", command.c_str()}) args.emplace_back(arg);
  CalcRequest request;
  std::string error;
  if (!ParseArguments(args, request, error)) throw py::value_error(error);
  return request;
}

py::object NumberObject(const FieldValue& v) {
  if (!v.present || !std::isfinite(v.number)) return py::none();  // the JSON's null
  return py::float_(v.number);
}

py::object ValueObject(const AnswerField& field, const FieldValue& v) {
  switch (field.kind) {
    case FieldNumber: return NumberObject(v);
    case FieldCount: return v.present ? py::object(py::int_(v.count)) : py::none();
    case FieldFlag: return v.present ? py::object(py::bool_(v.flag)) : py::none();
    default: return v.present ? py::object(py::str(v.text)) : py::none();
  }
}

// The answer as nested dicts and lists, as json.loads reads turnwise-calc's JSON.
class PythonSink : public AnswerSink {
 public:
  void BeginObject() override { Open(py::dict()); }
  void EndObject() override { Close(); }
  void BeginList() override { Open(py::list()); }
  void EndList() override { Close(); }
  void Key(const char* key) override { key_ = key; }
  void Value(const AnswerField& field, const FieldValue& value) override { Add(ValueObject(field, value)); }
  void Null() override { Add(py::none()); }
  py::object result;

 private:
  void Add(const py::object& item) {
    if (open_.empty()) {
      result = item;
    } else if (py::isinstance<py::dict>(open_.back())) {
      open_.back()[py::str(key_)] = item;
    } else {
      open_.back().cast<py::list>().append(item);
    }
  }
  void Open(const py::object& container) {
    Add(container);
    open_.push_back(container);
  }
  void Close() { open_.pop_back(); }
  std::vector<py::object> open_;
  std::string key_;
};

// One calculation from the values' texts, as turnwise-calc reads them.
py::object Calculation(const std::string& command, const std::vector<std::string>& options,
                       const std::vector<std::string>& values, bool reference, bool rf) {
  const CalcRequest request = Request(command, options);
  CoilValues coil;
  std::string error;
  if (!ReadCoilValues(request, values, DecimalPointOrComma, coil, error)) throw py::value_error(error);
  const CalcParts parts{reference, rf};
  std::vector<CalcLine> lines;
  {
    py::gil_scoped_release released;
    lines = Calculate(request.command, coil, request.rf, parts);
  }
  PythonSink sink;
  WalkAnswer(request.command, coil, lines, parts, sink);
  return sink.result;
}

// A column being filled, one value a row: numbers and counts as doubles (NaN where the CSV's cell
// is empty); flags and texts as codes: -1 empty, a flag 0 or 1, a text its place in the texts its
// thread met in that column (a column's texts are few: the screen's texts have three digits).
struct Column {
  AnswerColumn column;
  double* numbers = nullptr;
  std::vector<std::int32_t> codes;
  py::array_t<double> array;
};

// The distinct texts one thread met in one column.
struct Texts {
  std::unordered_map<std::string, std::int32_t> places;
  std::vector<std::string> list;
  std::int32_t Place(const std::string& text) {
    if (const auto known = places.find(text); known != places.end()) return known->second;
    const auto place = static_cast<std::int32_t>(list.size());
    places.emplace(text, place);
    list.push_back(text);
    return place;
  }
};

// The rows one thread fills, and the texts it met, one table a column.
struct Share {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<Texts> texts;
};

// Whether a number is one the command line takes as its shortest text (CoilValuesFromNumbers):
// finite and not negative, a count also whole and within 32 bits. Any other is refused there, and
// its row is given to the Python side to name the refusal as the command line does.
bool Readable(double x, bool count) {
  if (!std::isfinite(x) || std::signbit(x)) return false;
  return !count || (x == std::floor(x) && x <= LargestCount);
}

// A share's rows: each calculated and its cells written; the first row refused is kept in refused.
void FillRows(const CalcRequest& request, const CalcParts& parts, const std::vector<const double*>& inputs,
              const std::vector<bool>& single, std::vector<Column>& columns, Share& share,
              std::atomic<std::size_t>& refused) {
  std::vector<double> numbers(inputs.size());
  std::string error;
  share.texts.resize(columns.size());
  for (std::size_t row = share.begin; row < share.end && row < refused.load(std::memory_order_relaxed); ++row) {
    bool readable = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      numbers[i] = inputs[i][single[i] ? 0 : row];
      readable = readable && Readable(numbers[i], request.command == CommandInductance && i + 1 == inputs.size());
    }
    CoilValues coil;
    if (!readable || !CoilValuesFromNumbers(request, numbers.data(), coil, error)) {
      std::size_t first = refused.load();
      while (row < first && !refused.compare_exchange_weak(first, row)) {
      }
      return;
    }
    const std::vector<CalcLine> lines = Calculate(request.command, coil, request.rf, parts);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Column& c = columns[i];
      const FieldValue v = CellValue(c.column, request.command, coil, lines);
      switch (c.column.field->kind) {
        case FieldNumber: c.numbers[row] = v.present && std::isfinite(v.number) ? v.number : NAN; break;
        case FieldCount: c.numbers[row] = v.present ? static_cast<double>(v.count) : NAN; break;
        case FieldFlag: c.codes[row] = v.present ? static_cast<std::int32_t>(v.flag) : -1; break;
        default: c.codes[row] = v.present ? share.texts[i].Place(v.text) : -1; break;
      }
    }
  }
}

// A text or flag column as a NumPy array of Python objects (None where the cell is empty).
py::array ObjectArray(const Column& c, std::size_t column, const std::vector<Share>& shares, std::size_t rows) {
  py::array out(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows)});
  auto* items = static_cast<PyObject**>(out.mutable_data());
  const bool flag = c.column.field->kind == FieldFlag;
  for (const Share& share : shares) {
    std::vector<py::object> texts;
    if (!flag)
      for (const std::string& text : share.texts[column].list) texts.push_back(py::str(text));
    for (std::size_t row = share.begin; row < share.end && row < rows; ++row) {
      const std::int32_t code = c.codes[row];
      PyObject* item = code < 0 ? Py_None : flag ? (code == 1 ? Py_True : Py_False) : texts[static_cast<std::size_t>(code)].ptr();
      Py_INCREF(item);
      Py_XDECREF(items[row]);
      items[row] = item;
    }
  }
  return out;
}

// Many calculations, one a row of the input columns (L, D, d and W or µH, without d under --awg, all of
// one length, or of one value for all rows): a dict of the CSV's columns but the error, or the index of the first row refused
// (an int) for the Python side to name. threads 0: as many as the machine runs at once.
py::object Columns(const std::string& command, const std::vector<std::string>& options,
                   const std::vector<py::array_t<double, py::array::c_style | py::array::forcecast>>& values,
                   bool reference, bool rf, unsigned threads) {
  const CalcRequest request = Request(command, options);
  if (values.size() != ValueCount(request))
    throw py::value_error(std::to_string(ValueCount(request)) + " value columns wanted, " +
                          std::to_string(values.size()) + " given");
  // Columns of one length, or of one value for every row.
  std::size_t rows = 1;
  for (const auto& v : values)
    if (v.size() != 1) rows = static_cast<std::size_t>(v.size());
  std::vector<const double*> inputs;
  std::vector<bool> single;
  for (const auto& v : values) {
    if (v.ndim() != 1 || (v.size() != 1 && static_cast<std::size_t>(v.size()) != rows))
      throw py::value_error("value columns of one length (or of one value) wanted");
    inputs.push_back(v.data());
    single.push_back(v.size() == 1);
  }
  const CalcParts parts{reference, rf};
  std::vector<Column> columns;
  for (const AnswerColumn& column : AnswerColumns(request.command, parts)) {
    if (column.field == nullptr) continue;  // the error: a refused row raises instead
    Column c;
    c.column = column;
    const FieldKind kind = column.field->kind;
    if (kind == FieldNumber || kind == FieldCount) {
      c.array = py::array_t<double>(rows);
      c.numbers = c.array.mutable_data();
    } else {
      c.codes.resize(rows);
    }
    columns.push_back(std::move(c));
  }
  std::atomic<std::size_t> refused = rows;
  const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = threads == 0 ? machine : threads;
  const std::size_t least = reference ? RowsPerThreadWithReference : RowsPerThread;
  const std::size_t count = std::max<std::size_t>(1, std::min(wanted, rows / least));
  const std::size_t each = (rows + count - 1) / count;
  std::vector<Share> shares(count);
  for (std::size_t t = 0; t < count; ++t) shares[t].begin = t * each, shares[t].end = std::min(rows, (t + 1) * each);
  {
    py::gil_scoped_release released;
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < count; ++t)
      workers.emplace_back([&, t] { FillRows(request, parts, inputs, single, columns, shares[t], refused); });
    FillRows(request, parts, inputs, single, columns, shares[0], refused);
    for (std::thread& worker : workers) worker.join();
  }
  if (refused.load() < rows) return py::int_(refused.load());
  py::dict out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const FieldKind kind = c.column.field->kind;
    out[py::str(c.column.name)] =
        kind == FieldNumber || kind == FieldCount ? py::array(c.array) : ObjectArray(c, i, shares, rows);
  }
  return out;
}

}  // namespace

PYBIND11_MODULE(_turnwise, m) {
  m.doc() = "turnwise-calc's calculations; use the functions of the package turnwise";
  m.def("schema", &AnswerSchemaJson, "the answer's objects, fields and the options as JSON");
  m.def("help", &CalcHelpText, "what turnwise-calc --help prints");
  m.def("calculation", &Calculation, py::arg("command"), py::arg("options"), py::arg("values"), py::arg("reference"),
        py::arg("rf"), "one calculation from the values' texts: the answer as nested dicts");
  m.def("columns", &Columns, py::arg("command"), py::arg("options"), py::arg("values"), py::arg("reference"),
        py::arg("rf"), py::arg("threads"),
        "many calculations, a row of the value columns each: the CSV's columns, or the first row refused");
}
