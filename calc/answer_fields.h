// The fields of turnwise-calc's answer, one row each in answer_fields.cpp: its name (the JSON key,
// and the CSV column after the line's prefix), its kind, the object of the answer that holds it,
// where the CSV row has it, whether it rests on the reference, a line on what it is, and how its
// value is read off a calculation. The JSON, the CSV and the Python and JavaScript packages are all
// written from this table: a field added there appears in each. Pure; knows no output format.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calculation.h"

enum FieldKind : std::uint8_t {
  FieldNumber = 0,  // a double: the shortest text that reads back as the same bits
  FieldCount = 1,   // a whole number
  FieldFlag = 2,    // true or false
  FieldText = 3,    // UTF-8
};

// The objects of the answer: the answer, its input, each result line ("lines", a list), the coil a
// line names at radio frequencies ("rf"), and in it the coil with a capacitor across ("tune"), the
// capacitor for a resonance ("resonate") and the coil at the frequency asked for ("at_frequency").
// An object of a line may be null (no coil, no frequency) or not there (an option not given).
enum AnswerPart : std::uint8_t {
  PartAnswer = 0,
  PartInput = 1,
  PartLine = 2,
  PartRf = 3,
  PartTune = 4,
  PartResonate = 5,
  PartAtFrequency = 6,
};
constexpr int AnswerPartCount = 7;

// Where a CSV row has the field, in the row's order: its input; each line's cells, after the line's
// prefix; after the error, once per row from the first line (the options the row was computed
// with); each line's RF cells; after those, each line's RF cells added later (so that the older
// columns keep their places). CsvNone: the JSON alone has it.
enum CsvPlace : std::uint8_t { CsvNone = 0, CsvInput = 1, CsvLine = 2, CsvOptions = 3, CsvRf = 4, CsvRfLater = 5 };

// Which command's answer has the field.
enum FieldCommand : std::uint8_t { ForBoth = 0, ForInductance = 1, ForWindings = 2 };

// A field's value; not present: null in the JSON, an empty CSV cell.
struct FieldValue {
  bool present = false;
  double number = 0;
  std::int64_t count = 0;
  bool flag = false;
  std::string text;
};

// What a value is read from: the calculation and, for the fields of a line and its objects, the line.
struct AnswerContext {
  CalcCommand command = CommandInductance;
  const CoilValues* values = nullptr;
  const CalcLine* line = nullptr;
};

struct AnswerField {
  const char* name;
  FieldKind kind;
  AnswerPart part;
  CsvPlace csv;
  FieldCommand command;
  bool onReference;  // rests on the reference's inductance: left out where the reference is
  const char* about;  // what it is, with its unit
  FieldValue (*value)(const AnswerContext& context);
  const char* csvName = nullptr;  // the CSV's name where it is not its object's prefix and its name
};

// Each object of the answer: its key in the object around it (none for the answer), that object,
// whether it is a list, whether it is there for a line or null (nullptr: always there), whether its
// key is there at all (nullptr: always), the prefix of its fields' CSV names, what it is.
struct AnswerPartInfo {
  const char* key;
  AnswerPart parent;
  bool list;
  bool (*present)(const CalcLine& line);
  bool (*shown)(const CalcLine& line);
  const char* csvPrefix;
  const char* about;
};

const std::vector<AnswerField>& AnswerFields();           // in the order of the JSON's keys
const AnswerPartInfo& PartInfo(AnswerPart part);
// Whether the answer of a command computed with these parts has the field (RF parts need parts.rf).
bool HasField(const AnswerField& field, CalcCommand command, const CalcParts& parts);
bool IsRfPart(AnswerPart part);  // rf and the objects in it

// One CSV column: a field with the line slot it is read from (-1: the row's own), or the error column
// (field nullptr). The row number's column comes before them all.
struct AnswerColumn {
  std::string name;
  const AnswerField* field = nullptr;
  int slot = -1;
};
// The columns of a command's CSV answer after the row number, in their order; the Python package's
// arrays are these without the error.
std::vector<AnswerColumn> AnswerColumns(CalcCommand command, const CalcParts& parts = {});
// The line each slot of a command's CSV row is read from: inductance one line, windings the first,
// fewest and length lines; nullptr when the answer does not show that line.
const CalcLine* SlotLine(CalcCommand command, int slot, const std::vector<CalcLine>& lines);
// A column's value in the row of a good calculation (an empty cell: not present).
FieldValue CellValue(const AnswerColumn& column, CalcCommand command, const CoilValues& values,
                     const std::vector<CalcLine>& lines);
// The answer as the JSON has it, told to a sink: each object's start and end, each key, each field's
// value (a field's value not present, or an object that is not there: null). Fields of the objects
// the parts leave out (HasField) are left out, keys and all.
struct AnswerSink {
  virtual ~AnswerSink() = default;
  virtual void BeginObject() = 0;
  virtual void EndObject() = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  virtual void Key(const char* key) = 0;
  virtual void Value(const AnswerField& field, const FieldValue& value) = 0;
  virtual void Null() = 0;
};
void WalkAnswer(CalcCommand command, const CoilValues& values, const std::vector<CalcLine>& lines,
                const CalcParts& parts, AnswerSink& sink);

// Text of the screen (code page 437) as UTF-8: µ as U+00B5, anything else beyond ASCII as U+FFFD.
std::string ScreenTextUtf8(const std::string& cp437);
// The whole table, the objects and turnwise-calc's options as one JSON object, for the packages'
// type stubs: {"parts": [...], "fields": [...], "options": [...]}.
std::string AnswerSchemaJson();
