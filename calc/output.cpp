#include "output.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "answer_fields.h"
#include "double_text.h"
#include "number_text.h"
#include "quantity_text.h"

namespace {

constexpr int ReferenceDigits = 4;    // one more than the screen's three
constexpr int UncertaintyDigits = 2;

// Quoted only when it holds a comma, quote or line break.
std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string out = "\"";
  for (const char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// An inductance with four significant digits (or the digits given) and its prefix: 1.803µH, 289.4nH.
std::string ReferenceText(double henry, int digits = ReferenceDigits) { return SiText(henry, digits, "", "H"); }

std::string Percent(double fraction) {
  char text[48];
  std::snprintf(text, sizeof text, "%+.2f%%", 100 * fraction);
  return text;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// A value as the JSON and the CSV write it, but for texts.
std::string ValueText(const AnswerField& field, const FieldValue& value) {
  switch (field.kind) {
    case FieldNumber: return JsonNumber(value.number);
    case FieldCount: return std::to_string(value.count);
    case FieldFlag: return Bool(value.flag);
    default: return value.text;
  }
}

std::string JsonValue(const AnswerField& field, const FieldValue& value) {
  if (!value.present) return "null";
  return field.kind == FieldText ? JsonString(value.text) : ValueText(field, value);
}

// The coil at its frequency: one line per quantity, in the units a person expects.
const std::string Ohm = "\xCE\xA9";

std::string Significant(double x) { return SignificantText(x, ReferenceDigits); }
std::string Hertz(double hz) { return SiText(hz, ReferenceDigits, " ", "Hz"); }
std::string Ohms(double ohm) { return SiText(ohm, ReferenceDigits, " ", Ohm); }
// Picofarads from 0.001 pF to 1 F, else with a prefix.
std::string Farads(double farad) {
  const double pf = farad * 1e12;
  return pf >= 0.001 && pf < 1e9 ? Significant(pf) + " pF" : SiText(farad, ReferenceDigits, " ", "F");
}
// Metres from 1 mm to a million km, else with a prefix.
std::string Metres(double m) { return m >= 0.001 && m < 1e9 ? Significant(m) + " m" : SiText(m, ReferenceDigits, " ", "m"); }
// Grams below a kilogram, kilograms up to a million tonnes, else grams with a prefix.
std::string Mass(double kg) {
  const double grams = kg * 1e3;
  if (grams < 1000) return SiText(grams, ReferenceDigits, " ", "g");
  return kg < 1e9 ? Significant(kg) + " kg" : SiText(grams, ReferenceDigits, " ", "g");
}
// Q with three significant digits below 100, whole above.
std::string QText(double q) {
  if (q < 0.001) return "below 0.001";
  return SignificantText(q, q >= 100 ? 1 : 3);
}

std::string RfText(const CalcRf& rf) {
  const RfFigures& f = rf.figures;
  if (!rf.has) return "    RF figures: none\n";
  std::string out;
  out += "    wire length " + Metres(f.wireLengthM) + "\n";
  out += "    DC resistance " + Ohms(f.dcOhm) + " (copper at 20 \xC2\xB0" "C)\n";
  out += "    copper mass " + Mass(f.massKg) + "\n";
  const std::string former = rf.options.formerPermittivity == 1
                                 ? "free coil"
                                 : "former of permittivity " + JsonNumber(rf.options.formerPermittivity);
  out += "    self-capacitance " + Farads(f.selfCapacitanceF) + " (" + former +
         (f.inMeasuredRange ? "" : "; length / diameter outside the measured 0.1 to 50") + ")\n";
  out += "    self-resonance " + Hertz(f.selfResonanceHz) + "\n";
  out += "    inductance within 1% below " + Hertz(f.within1PercentHz) + "\n";
  out += "    inductance within 5% below " + Hertz(f.within5PercentHz) + "\n";
  const RfAtFrequency& a = rf.at;
  if (!a.valid) return out;
  const std::string at = "    at " + GivenText(rf.options.frequencyHz, "Hz") + ": ";
  if (!a.belowResonance)
    return out + at + "at or above the self-resonance: no inductance, reactance, resistance or Q\n";
  out += at + "inductance " + ReferenceText(a.apparentHenry) + "\n";
  out += at + "reactance " + Ohms(a.reactanceOhm) + "\n";
  out += at + "AC resistance " + Ohms(a.skinOhm) + " (skin effect) to " + Ohms(a.proximityOhm) + " (with proximity)\n";
  out += at + "Q " + QText(a.qProximity) + " to " + QText(a.qSkin) + "\n";
  return out;
}

// The answer as one line of JSON.
class JsonSink : public AnswerSink {
 public:
  void BeginObject() override { Open('{'); }
  void EndObject() override { Close('}'); }
  void BeginList() override { Open('['); }
  void EndList() override { Close(']'); }
  void Key(const char* key) override {
    if (!first_.back()) out += ',';
    first_.back() = false;
    out += JsonString(key) + ":";
    keyed_ = true;
  }
  void Value(const AnswerField& field, const FieldValue& value) override { Item(JsonValue(field, value)); }
  void Null() override { Item("null"); }
  std::string out;

 private:
  // A list's items are separated here; an object's members where their key is written.
  void Item(const std::string& text) {
    Separate();
    out += text;
  }
  void Separate() {
    if (keyed_) {
      keyed_ = false;
    } else if (!first_.empty()) {
      if (!first_.back()) out += ',';
      first_.back() = false;
    }
  }
  void Open(char c) {
    Separate();
    out += c;
    first_.push_back(true);
  }
  void Close(char c) {
    first_.pop_back();
    out += c;
  }
  std::vector<bool> first_;
  bool keyed_ = false;
};

}  // namespace

std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  return ShortestText(x);
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string PlainText(const std::vector<CalcLine>& lines) {
  std::string out;
  for (const CalcLine& c : lines) {
    const ResultLine& l = c.line;
    out += (l.caption.empty() ? "" : ScreenTextUtf8(l.caption) + " ") + ScreenTextUtf8(l.text) + "\n";
    const std::string reason = LineReason(l);
    if (l.red) {
      out += "    red: " + reason + "\n";
    } else if (reason.empty()) {
      out += "    yellow: within the model's limits\n";
    } else {
      out += "    yellow (this line always is), though " + reason + "\n";
    }
    if (!c.hasReference) {
      out += "    reference: none (no coil)\n";
    } else {
      out += "    reference at DC " + ReferenceText(c.referenceHenry) + " \xC2\xB1" +
             ReferenceText(c.referenceUncertaintyHenry, UncertaintyDigits);
      out += c.hasModelError ? ", model " + Percent(c.modelError) + "\n" : "\n";
      out += "    reference at RF " + ReferenceText(c.referenceRfHenry) + " (skin effect: current on the wire's surface)\n";
    }
    if (c.hasReference) out += RfText(c.rf);
  }
  return out;
}

std::string JsonObject(CalcCommand command, const CoilValues& values, const std::vector<CalcLine>& lines) {
  JsonSink sink;
  WalkAnswer(command, values, lines, CalcParts{}, sink);
  return sink.out + "\n";
}

std::string CsvHeader(CalcCommand command) {
  std::string out = "row";
  for (const AnswerColumn& column : AnswerColumns(command)) out += "," + column.name;
  return out + "\n";
}

std::string CsvRow(CalcCommand command, std::size_t row, const CoilValues& v, const std::vector<CalcLine>& lines,
                   const std::string& error) {
  std::string out = std::to_string(row);
  for (const AnswerColumn& column : AnswerColumns(command)) {
    out += ',';
    if (column.field == nullptr) {
      out += CsvField(error);
    } else if (error.empty()) {
      const FieldValue value = CellValue(column, command, v, lines);
      if (value.present) out += column.field->kind == FieldText ? CsvField(value.text) : ValueText(*column.field, value);
    }
  }
  return out + "\n";
}
