#include "answer_fields.h"

#include <array>

#include "number_text.h"

namespace {

// The result texts hold ASCII and the micro sign only; anything else would be a fault, shown as U+FFFD.
const std::string MicroUtf8 = "\xC2\xB5";
const std::string Replacement = "\xEF\xBF\xBD";

FieldValue Number(double x, bool present = true) {
  FieldValue v;
  v.present = present;
  v.number = x;
  return v;
}
FieldValue Count(std::int64_t n) {
  FieldValue v;
  v.present = true;
  v.count = n;
  return v;
}
FieldValue Flag(bool b) {
  FieldValue v;
  v.present = true;
  v.flag = b;
  return v;
}
FieldValue Text(std::string text) {  // an empty text is no text
  FieldValue v;
  v.present = !text.empty();
  v.text = std::move(text);
  return v;
}

const CoilValues& In(const AnswerContext& c) { return *c.values; }
const ResultLine& Line(const AnswerContext& c) { return c.line->line; }
const CalcLine& Calc(const AnswerContext& c) { return *c.line; }
const CalcRf& Rf(const AnswerContext& c) { return c.line->rf; }
const RfFigures& Figures(const AnswerContext& c) { return c.line->rf.figures; }
const RfAtFrequency& At(const AnswerContext& c) { return c.line->rf.at; }
// The figures at the frequency, given below the self-resonance and not within its bound of it.
FieldValue Figure(const AnswerContext& c, double x) { return Number(x, At(c).belowResonance && !At(c).nearResonance); }

const char* BackingName(ResonanceBacking backing) {
  switch (backing) {
    case BackedByNec: return "nec2";
    case CloseWound: return "close-wound";
    default: return "extrapolated";
  }
}

using Context = const AnswerContext&;

// The answer's fields in the order of the JSON's keys; within an object the CSV follows the same order.
const std::vector<AnswerField> Fields = {
    {"command", FieldText, PartAnswer, CsvNone, ForBoth, false, "the calculation: inductance (choice A) or windings (choice B)",
     [](Context c) { return Text(c.command == CommandInductance ? "inductance" : "windings"); }},

    {"L_mm", FieldNumber, PartInput, CsvInput, ForBoth, false, "total coil length L, mm",
     [](Context c) { return Number(In(c).L); }},
    {"D_mm", FieldNumber, PartInput, CsvInput, ForBoth, false, "inner coil diameter D (the former's), mm",
     [](Context c) { return Number(In(c).D); }},
    {"d_mm", FieldNumber, PartInput, CsvInput, ForBoth, false, "wire diameter d, mm",
     [](Context c) { return Number(In(c).d); }},
    {"W", FieldCount, PartInput, CsvInput, ForInductance, false, "windings asked for (0: close-wound)",
     [](Context c) { return Count(In(c).W); }},
    {"microhenry", FieldNumber, PartInput, CsvInput, ForWindings, false, "inductance wanted, \xC2\xB5H",
     [](Context c) { return Number(In(c).microhenry); }},

    {"kind", FieldText, PartLine, CsvNone, ForBoth, false, "which line: inductance, first, fewest or length",
     [](Context c) { return Text(LineKindName(Line(c).kind)); }},
    {"text", FieldText, PartLine, CsvLine, ForBoth, false, "the result text as the screen shows it",
     [](Context c) { return Text(ScreenTextUtf8(Line(c).text)); }},
    {"caption", FieldText, PartLine, CsvNone, ForBoth, false, "the caption the screen shows before it, if any",
     [](Context c) { return Text(ScreenTextUtf8(Line(c).caption)); }},
    {"red", FieldFlag, PartLine, CsvLine, ForBoth, false, "whether the screen shows the line in red",
     [](Context c) { return Flag(Line(c).red); }},
    {"limit", FieldText, PartLine, CsvLine, ForBoth, false, "the model's state: within, length, spacing or no result",
     [](Context c) { return Text(LimitName(Line(c).limit)); }},
    {"reason", FieldText, PartLine, CsvLine, ForBoth, false, "why the line is red (or would be), if it is",
     [](Context c) { return Text(LineReason(Line(c))); }},
    {"short_of_target", FieldFlag, PartLine, CsvNone, ForBoth, false,
     "the fewest windings fall short of the wanted inductance",
     [](Context c) { return Flag(Line(c).shortOfTarget); }},
    {"windings", FieldCount, PartLine, CsvLine, ForBoth, false, "windings of the coil the line names",
     [](Context c) { return Count(Line(c).windings); }},
    {"length_mm", FieldNumber, PartLine, CsvLine, ForBoth, false, "total length of the coil the line names, mm",
     [](Context c) { return Number(Line(c).lengthMm); }},
    {"henry", FieldNumber, PartLine, CsvLine, ForBoth, false, "the model's inductance, H",
     [](Context c) { return Number(Line(c).henry); }},
    {"reference_dc_henry", FieldNumber, PartLine, CsvLine, ForBoth, true,
     "the helix's inductance at DC (the reference), H",
     [](Context c) { return Number(Calc(c).referenceHenry, Calc(c).hasReference); }},
    {"reference_dc_uncertainty_henry", FieldNumber, PartLine, CsvLine, ForBoth, true,
     "bound on the error of the DC reference, H",
     [](Context c) { return Number(Calc(c).referenceUncertaintyHenry, Calc(c).hasReference); }},
    {"reference_rf_henry", FieldNumber, PartLine, CsvLine, ForBoth, true,
     "the helix's inductance with the current on the wire's surface, H",
     [](Context c) { return Number(Calc(c).referenceRfHenry, Calc(c).hasReference); }},
    {"model_error", FieldNumber, PartLine, CsvLine, ForBoth, true, "(model - DC reference) / DC reference",
     [](Context c) { return Number(Calc(c).modelError, Calc(c).hasModelError); }},

    // The RF objects' rows interleave so that each CSV place keeps its order: the options (former,
    // frequency, capacitor, resonance asked for), and the RF cells added later (the tuned resonance,
    // the capacitor found, the basis).
    {"former_permittivity", FieldNumber, PartRf, CsvOptions, ForBoth, false,
     "relative permittivity of the former (1: a free coil)",
     [](Context c) { return Number(Rf(c).options.formerPermittivity); }},
    {"frequency_hz", FieldNumber, PartAtFrequency, CsvOptions, ForBoth, false, "the frequency asked for, Hz",
     [](Context c) { return Number(Rf(c).options.frequencyHz, Rf(c).options.frequencyHz > 0); }},
    {"capacitance_farad", FieldNumber, PartTune, CsvOptions, ForBoth, false, "the capacitor across (--tune), F",
     [](Context c) { return Number(Rf(c).options.tuneFarad, Rf(c).options.tuneFarad > 0); }, "tune_farad"},
    {"resonance_hz", FieldNumber, PartTune, CsvRfLater, ForBoth, true, "the resonance with the capacitor across, Hz",
     [](Context c) { return Number(Rf(c).tunedHz, Rf(c).tunedHz > 0); }},
    {"q", FieldNumber, PartTune, CsvNone, ForBoth, true, "the network's Q at that resonance",
     [](Context c) { return Number(Rf(c).tunedQ, Rf(c).tunedQ > 0); }},
    {"frequency_hz", FieldNumber, PartResonate, CsvOptions, ForBoth, false, "the resonance asked for (--resonate), Hz",
     [](Context c) { return Number(Rf(c).options.resonateHz, Rf(c).options.resonateHz > 0); }, "resonate_hz"},
    {"capacitance_farad", FieldNumber, PartResonate, CsvRfLater, ForBoth, true,
     "the capacitor across for that resonance, F",
     [](Context c) { return Number(Rf(c).resonateFarad, Rf(c).resonateFarad > 0); }},
    {"basis_dc_henry", FieldNumber, PartRf, CsvRfLater, ForBoth, true,
     "the DC inductance the RF figures rest on (the reference's), H",
     [](Context c) { return Number(Rf(c).dcHenry); }},
    {"basis_rf_henry", FieldNumber, PartRf, CsvNone, ForBoth, true,
     "the RF inductance the RF figures rest on (the reference's), H",
     [](Context c) { return Number(Rf(c).rfHenry); }},
    {"wire_length_m", FieldNumber, PartRf, CsvRf, ForBoth, false, "length of the wire along the helix, m",
     [](Context c) { return Number(Figures(c).wireLengthM); }},
    {"dc_resistance_ohm", FieldNumber, PartRf, CsvRf, ForBoth, false, "DC resistance of the copper at 20 \xC2\xB0" "C, ohm",
     [](Context c) { return Number(Figures(c).dcOhm); }},
    {"copper_mass_kg", FieldNumber, PartRf, CsvRf, ForBoth, false, "mass of the copper, kg",
     [](Context c) { return Number(Figures(c).massKg); }},
    {"self_resonance_hz", FieldNumber, PartRf, CsvRf, ForBoth, false, "first self-resonance of the free coil, Hz",
     [](Context c) { return Number(Figures(c).selfResonanceHz); }},
    {"self_resonance_backing", FieldText, PartRf, CsvRf, ForBoth, false,
     "what it rests on: nec2, close-wound or extrapolated",
     [](Context c) { return Text(BackingName(Figures(c).resonance.freeBacking)); }},
    {"self_resonance_uncertainty", FieldNumber, PartRf, CsvNone, ForBoth, false, "its relative bound",
     [](Context c) { return Number(Figures(c).resonance.freeUncertainty); }},
    {"self_resonance_grounded_hz", FieldNumber, PartRf, CsvRf, ForBoth, false,
     "first self-resonance with one end grounded, Hz",
     [](Context c) { return Number(Figures(c).resonance.groundedHz); }},
    {"self_resonance_grounded_backing", FieldText, PartRf, CsvRf, ForBoth, false,
     "what it rests on: nec2, close-wound or extrapolated",
     [](Context c) { return Text(BackingName(Figures(c).resonance.groundedBacking)); }},
    {"self_resonance_grounded_uncertainty", FieldNumber, PartRf, CsvNone, ForBoth, false, "its relative bound",
     [](Context c) { return Number(Figures(c).resonance.groundedUncertainty); }},
    {"self_capacitance_farad", FieldNumber, PartRf, CsvRf, ForBoth, true,
     "the capacitance across the terminals that resonates the coil at its self-resonance, F",
     [](Context c) { return Number(Figures(c).selfCapacitanceF); }},
    {"within_1_percent_below_hz", FieldNumber, PartRf, CsvRf, ForBoth, true,
     "below this the apparent inductance is within 1 % of the coil's own, Hz",
     [](Context c) { return Number(Figures(c).within1PercentHz); }},
    {"within_5_percent_below_hz", FieldNumber, PartRf, CsvRf, ForBoth, true,
     "below this the apparent inductance is within 5 % of the coil's own, Hz",
     [](Context c) { return Number(Figures(c).within5PercentHz); }},

    {"below_self_resonance", FieldFlag, PartAtFrequency, CsvRf, ForBoth, false,
     "the frequency lies below the self-resonance",
     [](Context c) { return Flag(At(c).belowResonance); }},
    {"near_self_resonance", FieldFlag, PartAtFrequency, CsvRf, ForBoth, true,
     "below it but within its bound: no figure below is given",
     [](Context c) { return Flag(At(c).nearResonance); }},
    {"skin_depth_mm", FieldNumber, PartAtFrequency, CsvRf, ForBoth, false, "skin depth in copper, mm",
     [](Context c) { return Number(At(c).skinDepthMm); }},
    {"inductance_henry", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "the coil's own series inductance there, H",
     [](Context c) { return Figure(c, At(c).ownHenry); }},
    {"series_resistance_ohm", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true,
     "the coil's own series resistance there (skin and proximity effect), ohm",
     [](Context c) { return Figure(c, At(c).ownOhm); }},
    {"apparent_henry", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true,
     "the inductance a meter reads across the terminals, H",
     [](Context c) { return Figure(c, At(c).apparentHenry); }},
    {"reactance_ohm", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "reactance, ohm",
     [](Context c) { return Figure(c, At(c).reactanceOhm); }},
    {"ac_resistance_ohm", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "the resistance at the terminals, ohm",
     [](Context c) { return Figure(c, At(c).terminalOhm); }},
    {"q", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "Q: reactance / resistance at the terminals",
     [](Context c) { return Figure(c, At(c).q); }},
    {"q_low", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "the low end of Q's band",
     [](Context c) { return Figure(c, At(c).q); }},
    {"q_high", FieldNumber, PartAtFrequency, CsvRf, ForBoth, true, "the high end of Q's band",
     [](Context c) { return Figure(c, At(c).q); }},
};

const std::array<AnswerPartInfo, AnswerPartCount> Parts = {{
    {nullptr, PartAnswer, false, nullptr, nullptr, "", "the answer"},
    {"input", PartAnswer, false, nullptr, nullptr, "", "the values calculated with, in mm and \xC2\xB5H"},
    {"lines", PartAnswer, true, nullptr, nullptr, "", "the result lines the screen shows, from the top"},
    {"rf", PartLine, false, [](const CalcLine& l) { return l.rf.has; }, nullptr, "",
     "the coil the line names at radio frequencies"},
    {"tune", PartRf, false, nullptr, [](const CalcLine& l) { return l.rf.options.tuneFarad > 0; }, "tune_",
     "the coil with the capacitor of --tune across"},
    {"resonate", PartRf, false, nullptr, [](const CalcLine& l) { return l.rf.options.resonateHz > 0; }, "resonate_",
     "the capacitor across for the resonance of --resonate"},
    {"at_frequency", PartRf, false, [](const CalcLine& l) { return l.rf.at.valid; }, nullptr, "",
     "that coil at the frequency asked for"},
}};

// The lines of a windings answer's CSV row, in their slots.
constexpr std::array<LineKind, 3> WindingsSlots = {LineFirst, LineFewest, LineLength};
const std::array<const char*, 3> WindingsPrefixes = {"first_", "fewest_", "length_"};

int SlotCount(CalcCommand command) { return command == CommandInductance ? 1 : static_cast<int>(WindingsSlots.size()); }
std::string SlotPrefix(CalcCommand command, int slot) {
  return command == CommandInductance ? "" : WindingsPrefixes[static_cast<std::size_t>(slot)];
}

// The CSV's name of a field: its own, or its object's prefix and its key.
std::string CsvName(const AnswerField& field) {
  return field.csvName != nullptr ? field.csvName : std::string(Parts[field.part].csvPrefix) + field.name;
}

// Whether a line's object holding the field is there, from the line up.
bool PartPresent(AnswerPart part, const CalcLine& line) {
  for (; part != PartLine && part != PartAnswer && part != PartInput; part = PartInfo(part).parent) {
    const AnswerPartInfo& info = PartInfo(part);
    if ((info.shown != nullptr && !info.shown(line)) || (info.present != nullptr && !info.present(line))) return false;
  }
  return true;
}

void WalkObject(AnswerPart part, AnswerContext& context, const std::vector<CalcLine>& lines, const CalcParts& parts,
                AnswerSink& sink) {
  sink.BeginObject();
  for (const AnswerField& field : Fields) {
    if (field.part != part || !HasField(field, context.command, parts)) continue;
    sink.Key(field.name);
    sink.Value(field, field.value(context));
  }
  for (int i = 0; i < AnswerPartCount; ++i) {
    const auto child = static_cast<AnswerPart>(i);
    const AnswerPartInfo& info = Parts[child];
    if (child == PartAnswer || info.parent != part || (IsRfPart(child) && !parts.rf)) continue;
    if (info.shown != nullptr && !info.shown(*context.line)) continue;
    sink.Key(info.key);
    if (info.list) {
      sink.BeginList();
      for (const CalcLine& line : lines) {
        context.line = &line;
        WalkObject(child, context, lines, parts, sink);
      }
      sink.EndList();
    } else if (info.present == nullptr || info.present(*context.line)) {
      WalkObject(child, context, lines, parts, sink);
    } else {
      sink.Null();
    }
  }
  sink.EndObject();
}

}  // namespace

void WalkAnswer(CalcCommand command, const CoilValues& values, const std::vector<CalcLine>& lines,
                const CalcParts& parts, AnswerSink& sink) {
  AnswerContext context{command, &values, nullptr};
  WalkObject(PartAnswer, context, lines, parts, sink);
}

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

const std::vector<AnswerField>& AnswerFields() { return Fields; }

const AnswerPartInfo& PartInfo(AnswerPart part) { return Parts[part]; }

bool IsRfPart(AnswerPart part) { return part >= PartRf; }

bool HasField(const AnswerField& field, CalcCommand command, const CalcParts& parts) {
  if (field.command == ForInductance && command != CommandInductance) return false;
  if (field.command == ForWindings && command != CommandWindings) return false;
  if (field.onReference && !parts.reference) return false;
  return parts.rf || !IsRfPart(field.part);
}

std::vector<AnswerColumn> AnswerColumns(CalcCommand command, const CalcParts& parts) {
  std::vector<AnswerColumn> columns;
  const auto add = [&](CsvPlace place, int slot) {
    for (const AnswerField& field : Fields)
      if (field.csv == place && HasField(field, command, parts))
        columns.push_back({(slot < 0 ? "" : SlotPrefix(command, slot)) + CsvName(field), &field, slot});
  };
  add(CsvInput, -1);
  for (int slot = 0; slot < SlotCount(command); ++slot) add(CsvLine, slot);
  columns.push_back({"error", nullptr, -1});
  add(CsvOptions, -1);
  for (int slot = 0; slot < SlotCount(command); ++slot) {
    add(CsvRf, slot);
    add(CsvRfLater, slot);
  }
  return columns;
}

const CalcLine* SlotLine(CalcCommand command, int slot, const std::vector<CalcLine>& lines) {
  if (command == CommandInductance) return lines.empty() ? nullptr : &lines.front();
  const CalcLine* shown = nullptr;
  for (const CalcLine& c : lines)
    if (c.line.kind == WindingsSlots[static_cast<std::size_t>(slot)]) shown = &c;
  return shown;
}

FieldValue CellValue(const AnswerColumn& column, CalcCommand command, const CoilValues& values,
                     const std::vector<CalcLine>& lines) {
  if (column.field == nullptr) return {};
  const AnswerField& field = *column.field;
  AnswerContext context{command, &values, nullptr};
  if (field.csv == CsvInput) return field.value(context);
  // The options come from the first line, whatever it names.
  context.line = field.csv == CsvOptions ? (lines.empty() ? nullptr : &lines.front()) : SlotLine(command, column.slot, lines);
  if (context.line == nullptr) return {};
  if (field.csv != CsvOptions && !PartPresent(field.part, *context.line)) return {};
  return field.value(context);
}
