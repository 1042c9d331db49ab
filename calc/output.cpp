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

// The coil at its frequency: one line per quantity, in the units a person expects.
const std::string Ohm = "\xCE\xA9";

std::string Significant(double x) { return SignificantText(x, ReferenceDigits); }
std::string Hertz(double hz) { return SiText(hz, ReferenceDigits, " ", "Hz"); }
std::string Ohms(double ohm) { return SiText(ohm, ReferenceDigits, " ", Ohm); }
// Picofarads from 0.001 pF, as a coil's self-capacitance is written, and with the prefix that keeps
// the number below 1000 from 1 pF on (12.34 pF, 211.3 µF).
std::string Farads(double farad) {
  const double pf = farad * 1e12;
  return pf >= 0.001 && pf < 1 ? Significant(pf) + " pF" : SiText(farad, ReferenceDigits, " ", "F");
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

std::string PercentText(double fraction) { return SignificantText(100 * fraction, 2) + "%"; }

// What a resonance rests on, as the end of its line: its bound, or why it has none.
std::string Backing(ResonanceBacking backing, double uncertainty) {
  switch (backing) {
    case BackedByNec: return "\xC2\xB1" + PercentText(uncertainty) + " against NEC2";
    case CloseWound:
      return "close-wound: extrapolated below a pitch of 2 d, where NEC2 does not hold; \xC2\xB1" +
             PercentText(uncertainty) + " against measured coils";
    default: return "outside the NEC2 table: extrapolated, no bound";
  }
}

std::string RfText(const CalcRf& rf) {
  const RfFigures& f = rf.figures;
  if (!rf.has) return "    RF figures: none\n";
  const SelfResonance& r = f.resonance;
  std::string out;
  out += "    wire length " + Metres(f.wireLengthM) + "\n";
  out += "    DC resistance " + Ohms(f.dcOhm) + " (copper at 20 \xC2\xB0" "C)\n";
  out += "    copper mass " + Mass(f.massKg) + "\n";
  const bool former = rf.options.formerPermittivity != 1;
  const std::string support =
      former ? "former of permittivity " + JsonNumber(rf.options.formerPermittivity) + ", its effect a model" : "free coil";
  out += "    self-resonance " + Hertz(f.selfResonanceHz) + " (" + support + "; " +
         Backing(r.freeBacking, r.freeUncertainty) + ")\n";
  out += "    self-resonance with one end grounded " + Hertz(r.groundedHz) + " (on a ground plane; " +
         Backing(r.groundedBacking, r.groundedUncertainty) + ")\n";
  out += "    self-capacitance " + Farads(f.selfCapacitanceF) +
         " (across the terminals, resonating the coil's own inductance at its self-resonance)\n";
  const std::string rests = r.freeBacking == BackedByNec ? "" : " (rests on the self-resonance above)";
  out += "    apparent inductance within 1% of the coil's own below " + Hertz(f.within1PercentHz) + rests + "\n";
  out += "    apparent inductance within 5% of the coil's own below " + Hertz(f.within5PercentHz) + rests + "\n";
  const RfAtFrequency& a = rf.at;
  if (a.valid) {
    const std::string at = "    at " + GivenText(rf.options.frequencyHz, "Hz") + ": ";
    if (!a.belowResonance) {
      out += at + "at or above the self-resonance: no inductance, reactance, resistance or Q\n";
    } else if (a.nearResonance) {
      out += at + "too close to the self-resonance for a figure (within its " + PercentText(r.freeUncertainty) +
             " bound): no inductance, reactance, resistance or Q\n";
    } else {
      out += at + "the coil's own inductance " + ReferenceText(a.ownHenry) + ", series resistance " +
             Ohms(a.ownOhm) + " (skin and proximity effect)\n";
      out += at + "apparent inductance " + ReferenceText(a.apparentHenry) + " (at the terminals)\n";
      out += at + "reactance " + Ohms(a.reactanceOhm) + "\n";
      out += at + "resistance at the terminals " + Ohms(a.terminalOhm) + "\n";
      out += at + "Q " + QText(a.q) + "\n";
    }
  }
  if (rf.options.tuneFarad > 0) {
    const std::string with = "    with " + GivenText(rf.options.tuneFarad, "F") + " across: ";
    const std::string q = rf.tunedQ > 0 ? ", Q " + QText(rf.tunedQ) : ", too close to the self-resonance for a Q";
    out += rf.tunedHz > 0 ? with + "resonates at " + Hertz(rf.tunedHz) + q + "\n" : with + "no resonance found\n";
  }
  if (rf.options.resonateHz > 0) {
    const std::string to = "    to resonate at " + GivenText(rf.options.resonateHz, "Hz") + ": ";
    out += rf.resonateFarad > 0 ? to + Farads(rf.resonateFarad) + " across\n"
                                : to + "no capacitor, at or above the self-resonance\n";
  }
  return out;
}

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

std::string SpiceText(CalcCommand command, const CoilValues& v, const std::vector<CalcLine>& lines, double hz) {
  const std::string given = GivenText(hz, "Hz");
  std::string out = "* Turnwise: the coil as a circuit element at " + given + "\n";
  out += "* Model: the coil's own series inductance and resistance at " + given +
         " (skin and proximity effect) with the\n"
         "* parallel capacitance that puts the network's resonance at the coil's first self-resonance (free\n"
         "* coil). It holds near " + given + " (L and R are those there) and below the self-resonance; not for\n"
         "* its overtones, a grounded end, or what leads and nearby metal add.\n";
  for (const CalcLine& c : lines) {
    const std::string name =
        command == CommandInductance ? std::string("turnwise_coil") : std::string("turnwise_") + LineKindName(c.line.kind);
    const std::string coil = ScreenTextUtf8(c.line.text);
    if (!c.rf.has || !c.rf.at.valid) {
      out += "* " + name + ": " + coil + ": no coil\n";
      continue;
    }
    const RfFigures& f = c.rf.figures;
    const CoilNetwork& n = c.rf.at.network;
    char text[256];
    out += "* " + name + ": " + coil + "; W " + std::to_string(c.line.windings) + ", L " + JsonNumber(c.line.lengthMm) +
           " mm, D " + JsonNumber(v.D) + " mm, d " + JsonNumber(v.d) + " mm; self-resonance " +
           Hertz(f.selfResonanceHz) + "\n";
    if (!c.rf.at.belowResonance) out += "* at or above the self-resonance: the network is capacitive at " + given + "\n";
    std::snprintf(text, sizeof text, ".subckt %s 1 2\nL1 1 3 %.10g\nR1 3 2 %.10g\nC1 1 2 %.10g\n.ends %s\n",
                  name.c_str(), n.seriesHenry, n.seriesOhm, n.parallelFarad, name.c_str());
    out += text;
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
