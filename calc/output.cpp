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

std::string Null(bool has, double x) { return has ? JsonNumber(x) : "null"; }

const char* BackingName(ResonanceBacking backing) {
  switch (backing) {
    case BackedByNec: return "nec2";
    case CloseWound: return "close-wound";
    default: return "extrapolated";
  }
}

std::string RfJson(const CalcRf& rf) {
  if (!rf.has) return "null";
  const RfFigures& f = rf.figures;
  const SelfResonance& r = f.resonance;
  std::string out = "{\"former_permittivity\":" + JsonNumber(rf.options.formerPermittivity);
  out += ",\"basis_dc_henry\":" + JsonNumber(rf.dcHenry) + ",\"basis_rf_henry\":" + JsonNumber(rf.rfHenry);
  out += ",\"wire_length_m\":" + JsonNumber(f.wireLengthM) + ",\"dc_resistance_ohm\":" + JsonNumber(f.dcOhm);
  out += ",\"copper_mass_kg\":" + JsonNumber(f.massKg);
  out += ",\"self_resonance_hz\":" + JsonNumber(f.selfResonanceHz);
  out += ",\"self_resonance_backing\":" + JsonString(BackingName(r.freeBacking));
  out += ",\"self_resonance_uncertainty\":" + JsonNumber(r.freeUncertainty);
  out += ",\"self_resonance_grounded_hz\":" + JsonNumber(r.groundedHz);
  out += ",\"self_resonance_grounded_backing\":" + JsonString(BackingName(r.groundedBacking));
  out += ",\"self_resonance_grounded_uncertainty\":" + JsonNumber(r.groundedUncertainty);
  out += ",\"self_capacitance_farad\":" + JsonNumber(f.selfCapacitanceF);
  out += ",\"within_1_percent_below_hz\":" + JsonNumber(f.within1PercentHz);
  out += ",\"within_5_percent_below_hz\":" + JsonNumber(f.within5PercentHz);
  if (rf.options.tuneFarad > 0)
    out += ",\"tune\":{\"capacitance_farad\":" + JsonNumber(rf.options.tuneFarad) + ",\"resonance_hz\":" +
           Null(rf.tunedHz > 0, rf.tunedHz) + ",\"q\":" + Null(rf.tunedQ > 0, rf.tunedQ) + "}";
  if (rf.options.resonateHz > 0)
    out += ",\"resonate\":{\"frequency_hz\":" + JsonNumber(rf.options.resonateHz) + ",\"capacitance_farad\":" +
           Null(rf.resonateFarad > 0, rf.resonateFarad) + "}";
  const RfAtFrequency& a = rf.at;
  if (!a.valid) return out + ",\"at_frequency\":null}";
  const bool figures = a.belowResonance && !a.nearResonance;
  out += ",\"at_frequency\":{\"frequency_hz\":" + JsonNumber(rf.options.frequencyHz);
  out += ",\"below_self_resonance\":" + Bool(a.belowResonance) + ",\"near_self_resonance\":" + Bool(a.nearResonance);
  out += ",\"skin_depth_mm\":" + JsonNumber(a.skinDepthMm);
  out += ",\"inductance_henry\":" + Null(figures, a.ownHenry) + ",\"series_resistance_ohm\":" + Null(figures, a.ownOhm);
  out += ",\"apparent_henry\":" + Null(figures, a.apparentHenry) + ",\"reactance_ohm\":" + Null(figures, a.reactanceOhm);
  out += ",\"ac_resistance_ohm\":" + Null(figures, a.terminalOhm);
  out += ",\"q\":" + Null(figures, a.q) + ",\"q_low\":" + Null(figures, a.q) + ",\"q_high\":" + Null(figures, a.q);
  return out + "}}";
}

// The RF columns of one line in a CSV row, after its role's prefix; appended after the error.
constexpr std::array<const char*, 24> RfColumns = {
    "wire_length_m", "dc_resistance_ohm", "copper_mass_kg", "self_resonance_hz", "self_resonance_backing",
    "self_resonance_grounded_hz", "self_resonance_grounded_backing", "self_capacitance_farad",
    "within_1_percent_below_hz", "within_5_percent_below_hz", "below_self_resonance", "near_self_resonance",
    "skin_depth_mm", "inductance_henry", "series_resistance_ohm", "apparent_henry", "reactance_ohm",
    "ac_resistance_ohm", "q", "q_low", "q_high", "tune_resonance_hz", "resonate_capacitance_farad", "basis_dc_henry"};

std::string RfCells(const CalcLine* c) {
  if (c == nullptr || !c->rf.has) return std::string(RfColumns.size() - 1, ',');
  const CalcRf& rf = c->rf;
  const RfFigures& f = rf.figures;
  const RfAtFrequency& a = rf.at;
  const bool figures = a.valid && a.belowResonance && !a.nearResonance;
  std::string out = JsonNumber(f.wireLengthM) + "," + JsonNumber(f.dcOhm) + "," + JsonNumber(f.massKg) + "," +
                    JsonNumber(f.selfResonanceHz) + "," + BackingName(f.resonance.freeBacking) + "," +
                    JsonNumber(f.resonance.groundedHz) + "," + BackingName(f.resonance.groundedBacking) + "," +
                    JsonNumber(f.selfCapacitanceF) + "," + JsonNumber(f.within1PercentHz) + "," +
                    JsonNumber(f.within5PercentHz) + ",";
  out += (a.valid ? Bool(a.belowResonance) : "") + ",";
  out += (a.valid ? Bool(a.nearResonance) : "") + ",";
  out += (a.valid ? JsonNumber(a.skinDepthMm) : "") + ",";
  for (const double x : {a.ownHenry, a.ownOhm, a.apparentHenry, a.reactanceOhm, a.terminalOhm, a.q, a.q, a.q})
    out += (figures ? JsonNumber(x) : "") + ",";
  out += (rf.tunedHz > 0 ? JsonNumber(rf.tunedHz) : "") + ",";
  out += (rf.resonateFarad > 0 ? JsonNumber(rf.resonateFarad) : "") + ",";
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
  out += ",error,former_permittivity,frequency_hz,tune_farad,resonate_hz";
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
  out += ",";
  out += options && options->options.tuneFarad > 0 ? JsonNumber(options->options.tuneFarad) : "";
  out += ",";
  out += options && options->options.resonateHz > 0 ? JsonNumber(options->options.resonateHz) : "";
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
