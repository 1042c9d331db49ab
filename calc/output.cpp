#include "output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "number_text.h"
#include "quantity_text.h"

namespace {

// The result texts hold ASCII and the micro sign only; anything else would be a fault, shown as U+FFFD.
const std::string MicroUtf8 = "\xC2\xB5";
const std::string Replacement = "\xEF\xBF\xBD";
constexpr int ReferenceDigits = 4;    // one more than the screen's three
constexpr int UncertaintyDigits = 2;

// Text of the screen (code page 437) as UTF-8.
std::string ScreenTextUtf8(const std::string& cp437) {
  std::string out;
  for (const char c : cp437) {
    if (c == MicroSign) {
      out += MicroUtf8;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += Replacement;
    }
  }
  return out;
}

// Shortest text that reads back as the same double, e.g. 1.787073921e-06; "null" when not finite.
std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

// Quoted and escaped.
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

// Quoted only when it holds a comma, quote or line break.
std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string out = "\"";
  for (const char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The columns of one line in a CSV row, after its role's prefix.
constexpr std::array<const char*, 11> LineColumns = {
    "text",  "red", "limit", "reason", "windings", "length_mm", "henry", "reference_dc_henry",
    "reference_dc_uncertainty_henry", "reference_rf_henry", "model_error"};
constexpr std::array<LineKind, 3> WindingsLines = {LineFirst, LineFewest, LineLength};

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

std::string Null(bool has, double x) { return has ? JsonNumber(x) : "null"; }

std::string RfJson(const CalcRf& rf) {
  if (!rf.has) return "null";
  const RfFigures& f = rf.figures;
  std::string out = "{\"former_permittivity\":" + JsonNumber(rf.options.formerPermittivity);
  out += ",\"basis_dc_henry\":" + JsonNumber(rf.dcHenry) + ",\"basis_rf_henry\":" + JsonNumber(rf.rfHenry);
  out += ",\"wire_length_m\":" + JsonNumber(f.wireLengthM) + ",\"dc_resistance_ohm\":" + JsonNumber(f.dcOhm);
  out += ",\"copper_mass_kg\":" + JsonNumber(f.massKg);
  out += ",\"self_capacitance_farad\":" + JsonNumber(f.selfCapacitanceF);
  out += ",\"in_measured_range\":" + Bool(f.inMeasuredRange);
  out += ",\"self_resonance_hz\":" + JsonNumber(f.selfResonanceHz);
  out += ",\"lumped_resonance_hz\":" + JsonNumber(f.lumpedResonanceHz);
  out += ",\"within_1_percent_below_hz\":" + JsonNumber(f.within1PercentHz);
  out += ",\"within_5_percent_below_hz\":" + JsonNumber(f.within5PercentHz);
  const RfAtFrequency& a = rf.at;
  if (!a.valid) return out + ",\"at_frequency\":null}";
  const bool below = a.belowResonance;
  out += ",\"at_frequency\":{\"frequency_hz\":" + JsonNumber(rf.options.frequencyHz);
  out += ",\"below_self_resonance\":" + Bool(below) + ",\"skin_depth_mm\":" + JsonNumber(a.skinDepthMm);
  out += ",\"apparent_henry\":" + Null(below, a.apparentHenry) + ",\"reactance_ohm\":" + Null(below, a.reactanceOhm);
  out += ",\"ac_resistance_skin_ohm\":" + Null(below, a.skinOhm);
  out += ",\"ac_resistance_proximity_ohm\":" + Null(below, a.proximityOhm);
  out += ",\"q_skin\":" + Null(below, a.qSkin) + ",\"q_proximity\":" + Null(below, a.qProximity);
  return out + "}}";
}

// The RF columns of one line in a CSV row, after its role's prefix; appended after the error.
constexpr std::array<const char*, 17> RfColumns = {
    "wire_length_m", "dc_resistance_ohm", "copper_mass_kg", "self_capacitance_farad", "self_resonance_hz",
    "lumped_resonance_hz", "within_1_percent_below_hz", "within_5_percent_below_hz", "below_self_resonance",
    "skin_depth_mm", "apparent_henry", "reactance_ohm", "ac_resistance_skin_ohm", "ac_resistance_proximity_ohm",
    "q_skin", "q_proximity", "basis_dc_henry"};

std::string RfCells(const CalcLine* c) {
  if (c == nullptr || !c->rf.has) return std::string(RfColumns.size() - 1, ',');
  const CalcRf& rf = c->rf;
  const RfFigures& f = rf.figures;
  const RfAtFrequency& a = rf.at;
  const bool below = a.valid && a.belowResonance;
  std::string out = JsonNumber(f.wireLengthM) + "," + JsonNumber(f.dcOhm) + "," + JsonNumber(f.massKg) + "," +
                    JsonNumber(f.selfCapacitanceF) + "," + JsonNumber(f.selfResonanceHz) + "," +
                    JsonNumber(f.lumpedResonanceHz) + "," + JsonNumber(f.within1PercentHz) + "," +
                    JsonNumber(f.within5PercentHz) + ",";
  out += (a.valid ? Bool(below) : "") + ",";
  out += (a.valid ? JsonNumber(a.skinDepthMm) : "") + ",";
  for (const double x : {a.apparentHenry, a.reactanceOhm, a.skinOhm, a.proximityOhm, a.qSkin, a.qProximity})
    out += (below ? JsonNumber(x) : "") + ",";
  return out + JsonNumber(rf.dcHenry);
}

std::string InputJson(CalcCommand command, const CoilValues& v) {
  std::string out = "{\"L_mm\":" + JsonNumber(v.L) + ",\"D_mm\":" + JsonNumber(v.D) + ",\"d_mm\":" + JsonNumber(v.d);
  out += command == CommandInductance ? ",\"W\":" + std::to_string(v.W) : ",\"microhenry\":" + JsonNumber(v.microhenry);
  return out + "}";
}

std::string LineJson(const CalcLine& c) {
  const ResultLine& l = c.line;
  const std::string reason = LineReason(l);
  std::string out = "{\"kind\":" + JsonString(LineKindName(l.kind));
  out += ",\"text\":" + JsonString(ScreenTextUtf8(l.text));
  out += ",\"caption\":" + (l.caption.empty() ? std::string("null") : JsonString(ScreenTextUtf8(l.caption)));
  out += ",\"red\":" + Bool(l.red) + ",\"limit\":" + JsonString(LimitName(l.limit));
  out += ",\"reason\":" + (reason.empty() ? std::string("null") : JsonString(reason));
  out += ",\"short_of_target\":" + Bool(l.shortOfTarget);
  out += ",\"windings\":" + std::to_string(l.windings) + ",\"length_mm\":" + JsonNumber(l.lengthMm);
  out += ",\"henry\":" + JsonNumber(l.henry);
  out += ",\"reference_dc_henry\":" + (c.hasReference ? JsonNumber(c.referenceHenry) : "null");
  out += ",\"reference_dc_uncertainty_henry\":" + (c.hasReference ? JsonNumber(c.referenceUncertaintyHenry) : "null");
  out += ",\"reference_rf_henry\":" + (c.hasReference ? JsonNumber(c.referenceRfHenry) : "null");
  out += ",\"model_error\":" + (c.hasModelError ? JsonNumber(c.modelError) : "null");
  out += ",\"rf\":" + RfJson(c.rf);
  return out + "}";
}

// The cells of one line, or as many empty cells when the line is not shown.
std::string LineCells(const CalcLine* c) {
  if (c == nullptr) return std::string(LineColumns.size() - 1, ',');
  const ResultLine& l = c->line;
  std::string out = CsvField(ScreenTextUtf8(l.text)) + "," + Bool(l.red) + "," + LimitName(l.limit) + "," +
                    CsvField(LineReason(l)) + "," + std::to_string(l.windings) + "," + JsonNumber(l.lengthMm) + "," +
                    JsonNumber(l.henry) + ",";
  out += (c->hasReference ? JsonNumber(c->referenceHenry) : "") + ",";
  out += (c->hasReference ? JsonNumber(c->referenceUncertaintyHenry) : "") + ",";
  out += (c->hasReference ? JsonNumber(c->referenceRfHenry) : "") + ",";
  out += c->hasModelError ? JsonNumber(c->modelError) : "";
  return out;
}

}  // namespace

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
  std::string out = "{\"command\":" + JsonString(command == CommandInductance ? "inductance" : "windings");
  out += ",\"input\":" + InputJson(command, values) + ",\"lines\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) out += ',';
    out += LineJson(lines[i]);
  }
  return out + "]}\n";
}

std::string CsvHeader(CalcCommand command) {
  std::string out = "row,L_mm,D_mm,d_mm,";
  out += command == CommandInductance ? "W" : "microhenry";
  const std::vector<std::string> prefixes =
      command == CommandInductance ? std::vector<std::string>{""}
                                   : std::vector<std::string>{"first_", "fewest_", "length_"};
  for (const std::string& prefix : prefixes)
    for (const char* column : LineColumns) {
      out += ',';
      out += prefix;
      out += column;
    }
  out += ",error,former_permittivity,frequency_hz";
  for (const std::string& prefix : prefixes)
    for (const char* column : RfColumns) {
      out += ',';
      out += prefix;
      out += column;
    }
  return out + "\n";
}

std::string CsvRow(CalcCommand command, std::size_t row, const CoilValues& v, const std::vector<CalcLine>& lines,
                   const std::string& error) {
  std::string out = std::to_string(row) + ",";
  if (error.empty()) {
    out += JsonNumber(v.L) + "," + JsonNumber(v.D) + "," + JsonNumber(v.d) + ",";
    out += command == CommandInductance ? std::to_string(v.W) : JsonNumber(v.microhenry);
  } else {
    out += ",,,";
  }
  if (command == CommandInductance) {
    out += ',';
    out += LineCells(error.empty() && !lines.empty() ? &lines.front() : nullptr);
  } else {
    for (const LineKind kind : WindingsLines) {
      const CalcLine* shown = nullptr;
      for (const CalcLine& c : lines)
        if (c.line.kind == kind) shown = &c;
      out += ',';
      out += LineCells(error.empty() ? shown : nullptr);
    }
  }
  out += "," + CsvField(error);
  // The coil at its frequency, appended: the options, then each line's figures.
  const CalcRf* options = lines.empty() || !error.empty() ? nullptr : &lines.front().rf;
  out += "," + (options ? JsonNumber(options->options.formerPermittivity) : "") + ",";
  out += options && options->options.frequencyHz > 0 ? JsonNumber(options->options.frequencyHz) : "";
  if (command == CommandInductance) {
    out += "," + RfCells(error.empty() && !lines.empty() ? &lines.front() : nullptr);
  } else {
    for (const LineKind kind : WindingsLines) {
      const CalcLine* shown = nullptr;
      for (const CalcLine& c : lines)
        if (c.line.kind == kind) shown = &c;
      out += "," + RfCells(error.empty() ? shown : nullptr);
    }
  }
  return out + "\n";
}
