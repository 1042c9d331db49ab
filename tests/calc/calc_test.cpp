// turnwise-calc in-process: refused arguments, the number forms and units it reads, and its JSON and CSV.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc_run.h"
#include "run.h"
#include "values.h"

namespace {

using Outcome = CalcOutcome;

Outcome Calc(const std::vector<std::string>& args, const std::string& input = "") { return RunCalcWith(args, input); }

std::size_t Lines(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += c == '\n';
  return n;
}

TEST(CalcArguments, RefusedWithOneLineAndNothingOnStdout) {
  struct Row { const char* name; std::vector<std::string> args; };
  const Row rows[] = {
      {"negative value", {"inductance", "20", "10", "-0.5", "20"}},
      {"negative zero", {"windings", "-0", "10", "0.5", "1"}},
      {"nan", {"inductance", "nan", "10", "0.5", "20"}},
      {"inf", {"windings", "20", "inf", "0.5", "1"}},
      {"minus infinity", {"windings", "20", "10", "0.5", "-Infinity"}},
      {"overflow", {"inductance", "1e400", "10", "0.5", "20"}},
      {"underflow", {"inductance", "20", "1e-400", "0.5", "20"}},
      {"inches overflow in mm", {"--inch", "inductance", "20", "1e308", "0.5", "20"}},
      {"a point and a comma", {"windings", "20", "10", "1.000,5", "1"}},
      {"two commas", {"windings", "20", "10", "0,5,1", "1"}},
      {"two points", {"windings", "20", "10", "0.5.1", "1"}},
      {"hex", {"windings", "0x14", "10", "0.5", "1"}},
      {"count too large", {"inductance", "20", "10", "0.5", "2147483648"}},
      {"count with a point", {"inductance", "20", "10", "0.5", "20.0"}},
      {"count with an exponent", {"inductance", "20", "10", "0.5", "2e1"}},
      {"negative count", {"inductance", "20", "10", "0.5", "-1"}},
      {"missing value", {"inductance", "20", "10", "0.5"}},
      {"extra value", {"windings", "20", "10", "0.5", "1", "2"}},
      {"d given beside --awg", {"--awg", "24", "inductance", "20", "10", "0.5", "20"}},
      {"no command", {"--json"}},
      {"nothing at all", {}},
      {"unknown command", {"inductence", "20", "10", "0.5", "20"}},
      {"line break in an argument, shown escaped", {"induc\ntance", "20", "10", "0.5", "20"}},
      {"unknown option", {"--metric", "inductance", "20", "10", "0.5", "20"}},
      {"unknown short option", {"-j", "inductance", "20", "10", "0.5", "20"}},
      {"gauge out of range", {"--awg", "41", "inductance", "20", "10", "20"}},
      {"gauge missing", {"inductance", "20", "10", "20", "--awg"}},
      {"json and csv", {"--json", "--csv", "inductance"}},
      {"csv with values", {"--csv", "inductance", "20", "10", "0.5", "20"}},
      {"zero frequency", {"--freq", "0", "inductance", "20", "10", "0.5", "20"}},
      {"zero frequency with a suffix", {"--freq=0M", "inductance", "20", "10", "0.5", "20"}},
      {"negative frequency", {"--freq", "-7.1M", "inductance", "20", "10", "0.5", "20"}},
      {"frequency without a number", {"--freq", "M", "inductance", "20", "10", "0.5", "20"}},
      {"nonsense suffix", {"--freq", "7.1X", "inductance", "20", "10", "0.5", "20"}},
      {"two suffixes", {"--freq", "7.1kM", "inductance", "20", "10", "0.5", "20"}},
      {"milli or mega, both in range", {"--freq", "1500m", "inductance", "20", "10", "0.5", "20"}},
      {"frequency overflow", {"--freq", "1e300T", "inductance", "20", "10", "0.5", "20"}},
      {"frequency above 100 GHz", {"--freq", "1e300", "inductance", "20", "10", "0.5", "20"}},
      {"frequency below 1 Hz", {"--freq", "0.5Hz", "inductance", "20", "10", "0.5", "20"}},
      {"a blank with no unit after it", {"--freq", "7.1 ", "inductance", "20", "10", "0.5", "20"}},
      {"a blank before the number", {"--freq", " 7.1M", "inductance", "20", "10", "0.5", "20"}},
      {"a unit alone", {"--freq", "MHz", "inductance", "20", "10", "0.5", "20"}},
      {"frequency missing", {"inductance", "20", "10", "0.5", "20", "--freq"}},
      {"nan frequency", {"--freq", "nan", "inductance", "20", "10", "0.5", "20"}},
      {"permittivity below 1", {"--former", "0.9", "inductance", "20", "10", "0.5", "20"}},
      {"permittivity zero", {"--former=0", "windings", "20", "10", "0.5", "1"}},
      {"permittivity not a number", {"--former", "PTFE", "windings", "20", "10", "0.5", "1"}},
      {"permittivity above 10", {"--former", "1e300", "windings", "20", "10", "0.5", "1"}},
      {"permittivity missing", {"windings", "20", "10", "0.5", "1", "--former"}},
      {"spice without a frequency", {"--spice", "inductance", "20", "10", "0.5", "20"}},
      {"spice and json", {"--spice", "--json", "--freq", "7.1M", "inductance", "20", "10", "0.5", "20"}},
      {"spice and csv", {"--csv", "--spice", "--freq", "7.1M", "inductance"}},
      {"spice with a value", {"--spice=1", "--freq", "7.1M", "inductance", "20", "10", "0.5", "20"}},
      {"zero capacitance", {"--tune", "0p", "inductance", "20", "10", "0.5", "20"}},
      {"negative capacitance", {"--tune", "-100p", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance without a number", {"--tune", "pF", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance with a frequency's suffix", {"--tune", "100k", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance overflow", {"--tune", "1e400p", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance above a farad", {"--tune", "2", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance below an attofarad", {"--tune", "0.1e-3f", "inductance", "20", "10", "0.5", "20"}},
      {"capacitance missing", {"inductance", "20", "10", "0.5", "20", "--tune"}},
      {"tune twice", {"--tune", "1n", "--tune", "2n", "inductance", "20", "10", "0.5", "20"}},
      {"zero resonance frequency", {"--resonate", "0", "inductance", "20", "10", "0.5", "20"}},
      {"resonance frequency not a number", {"--resonate", "seven", "inductance", "20", "10", "0.5", "20"}},
      {"resonance frequency missing", {"inductance", "20", "10", "0.5", "20", "--resonate"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = Calc(row.args);
    EXPECT_EQ(o.status, ExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Lines(o.err), 1u) << o.err;
    EXPECT_TRUE(o.err.starts_with("turnwise-calc: ")) << o.err;
  }
}

TEST(CalcArguments, NumberFormsReadAsTheSameValue) {
  // A field holds ten characters; the command line takes any decimal of the same value, and the
  // largest count.
  const std::string plain = Calc({"--json", "windings", "20", "10", "0.5", "10"}).out;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", "windings", "2e1", "10.000000000000000000001", ".5", "1E1"},
        std::vector<std::string>{"windings", "--json", "20.", "0010", "5e-1", "10"},
        std::vector<std::string>{"--json", "windings", "20,", "10,0", "0,5", "1,0e1"},
        std::vector<std::string>{"--json", "windings", "2e1", "10", ",5", "0,00001e6"},
        std::vector<std::string>{"windings", "20", "10", "0.5", "10", "--json"}}) {
    EXPECT_EQ(Calc(args).out, plain);
  }
  EXPECT_EQ(Calc({"inductance", "9999999999", "10", "1", "2147483647"}).status, ExitOk);
}

TEST(CalcArguments, InchesAndWireGauges) {
  EXPECT_EQ(Calc({"--inch", "--json", "inductance", "1", "0.5", "0.02", "30"}).out.substr(0, 80),
            Calc({"--json", "inductance", "25.4", "12.7", "0.508", "30"}).out.substr(0, 80));
  // Diameters of ASTM B258's table, in mm to its four significant figures.
  struct Row { const char* gauge; double mm; };
  for (const Row& row : {Row{"0000", 11.68}, Row{"4/0", 11.68}, Row{"00", 9.266}, Row{"0", 8.251},
                         Row{"10", 2.588}, Row{"24", 0.5106}, Row{"36", 0.127}, Row{"40", 0.07987}}) {
    SCOPED_TRACE(row.gauge);
    int gauge = 99;
    std::string error;
    ASSERT_TRUE(ParseAwg(row.gauge, gauge, error)) << error;
    EXPECT_NEAR(AwgDiameterMm(gauge) / row.mm, 1, 5e-4);
  }
  // The gauge takes d's place; the result texts stay in mm.
  EXPECT_EQ(Calc({"--awg", "24", "--json", "inductance", "20", "10", "20"}).out,
            Calc({"--json", "inductance", "20", "10", "0.5105592270625724", "20"}).out);
  EXPECT_NE(Calc({"--inch", "windings", "1", "0.5", "0.02", "10"}).out.find("mm (= "), std::string::npos);
}

TEST(CalcOutput, JsonLines) {
  const std::string within = Calc({"--json", "inductance", "20", "10", "0.5", "20"}).out;
  EXPECT_TRUE(within.starts_with("{\"command\":\"inductance\","
                                 "\"input\":{\"L_mm\":20,\"D_mm\":10,\"d_mm\":0.5,\"W\":20},"
                                 "\"lines\":[{\"kind\":\"inductance\",\"text\":\"1.78\xC2\xB5H\",\"caption\":\"Calculate inductance          :\","
                                 "\"red\":false,\"limit\":\"within\",\"reason\":null,\"short_of_target\":false,"
                                 "\"windings\":20,\"length_mm\":20,\"henry\":1.7870739207569485e-06,"
                                 "\"reference_dc_henry\":1.7"))
      << within;
  EXPECT_NE(within.find("\"model_error\":0.04"), std::string::npos) << within;
  EXPECT_TRUE(within.ends_with("}]}\n"));

  const std::string none = Calc({"--json", "windings", "0", "25", "0.8", "0.1"}).out;
  EXPECT_NE(none.find("\"text\":\"0w (= 0nH)\",\"caption\":\"Calculate number of windings  :\",\"red\":true,\"limit\":\"no result\","
                      "\"reason\":\"no coil at all\""),
            std::string::npos)
      << none;
  EXPECT_NE(none.find("\"reference_dc_henry\":null,\"reference_dc_uncertainty_henry\":null,"
                      "\"reference_rf_henry\":null,\"model_error\":null"),
            std::string::npos);
  EXPECT_NE(none.find("\"caption\":\"Optimizing number of windings :\",\"red\":true,\"limit\":\"spacing\""),
            std::string::npos);
}

TEST(CalcOutput, PlainTextSaysWhyRed) {
  const std::string text = Calc({"windings", "3", "20", "1", "1"}).out;
  EXPECT_TRUE(text.starts_with("Calculate number of windings  : 3w (= 315nH)\n"
                               "    red: short coil: L > 0.3D broken\n"
                               "    reference at DC 308.6nH \xC2\xB1" "33pH, model +2.23%\n"
                               "    reference at RF 298.7nH (skin effect: current on the wire's surface)\n"))
      << text;
  EXPECT_NE(text.find("\nOptimizing number of windings : 6w on 6.0mm (= 1.03\xC2\xB5H)\n    yellow: within"),
            std::string::npos);
  const std::string shortfall = Calc({"windings", "20", "10", "0.5", "9999999999"}).out;
  EXPECT_NE(shortfall.find("red: falls short of the wanted inductance"), std::string::npos)
      << shortfall;
}

TEST(CalcCsv, OneRowPerInputRowAndBadRowsReported) {
  const std::string input =
      "L,D,d,W\r\n"
      "20,10,0.5,20\r\n"
      "10,10,1,x\n"
      "\n"
      "\"3\", 20 ,1,3\n"
      "1,2\n";
  const Outcome o = Calc({"--csv", "inductance"}, input);
  EXPECT_EQ(o.status, ExitBadRows);
  EXPECT_EQ(o.err,
            "turnwise-calc: row 3: W: the windings \"x\" are not a whole number from 0 to 2147483647\n"
            "turnwise-calc: row 6: 4 values wanted, 2 given\n");
  std::istringstream rows(o.out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(rows, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << o.out;
  EXPECT_EQ(lines[0],
            "row,L_mm,D_mm,d_mm,W,text,red,limit,reason,windings,length_mm,henry,reference_dc_henry,"
            "reference_dc_uncertainty_henry,reference_rf_henry,model_error,error,"
            "former_permittivity,frequency_hz,tune_farad,resonate_hz,wire_length_m,dc_resistance_ohm,copper_mass_kg,"
            "self_resonance_hz,self_resonance_backing,self_resonance_grounded_hz,self_resonance_grounded_backing,"
            "self_capacitance_farad,within_1_percent_below_hz,within_5_percent_below_hz,below_self_resonance,"
            "near_self_resonance,skin_depth_mm,inductance_henry,series_resistance_ohm,apparent_henry,reactance_ohm,"
            "ac_resistance_ohm,q,q_low,q_high,tune_resonance_hz,resonate_capacitance_farad,basis_dc_henry");
  EXPECT_TRUE(lines[1].starts_with("2,20,10,0.5,20,1.78\xC2\xB5H,false,within,,20,20,1.7870739207569485e-06,"));
  EXPECT_EQ(lines[2], "3,,,,,,,,,,,,,,,,\"W: the windings \"\"x\"\" are not a whole number from 0 to 2147483647\"" +
                          std::string(4 + 24, ','));
  EXPECT_TRUE(lines[3].starts_with("5,3,20,1,3,315nH,true,length,short coil: L > 0.3D broken,3,3,"));
  EXPECT_TRUE(lines[4].starts_with("6,,,"));
}

TEST(CalcCsv, WindingsRowsHoldAllThreeLines) {
  const Outcome o = Calc({"--csv", "--awg", "24", "windings"}, "20,10,10\n0,25,0.1\n");
  EXPECT_EQ(o.status, ExitOk);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(Lines(o.out), 3u);
  EXPECT_NE(o.out.find(",first_text,"), std::string::npos);
  EXPECT_NE(o.out.find(",fewest_text,"), std::string::npos);
  EXPECT_NE(o.out.find(",length_model_error,error,"), std::string::npos);
  EXPECT_NE(o.out.find(",length_q_high,length_tune_resonance_hz,length_resonate_capacitance_farad,length_basis_dc_henry\n"),
            std::string::npos);
  // A first line of numbers is no header; an empty input gives the header alone.
  EXPECT_EQ(Lines(Calc({"--csv", "windings"}, "1,2,3,4\n").out), 2u);
  EXPECT_EQ(Calc({"--csv", "windings"}, "").out.find('\n') + 1, Calc({"--csv", "windings"}, "").out.size());
}

TEST(CalcRf, EveryCoilGetsItsRadioFigures) {
  const std::string text = Calc({"windings", "40", "20", "1", "10"}).out;
  // Each line with a coil: the reference line, then the coil at its frequency, one line per quantity.
  std::size_t lines = 0;
  for (std::size_t at = text.find("    reference "); at != std::string::npos; at = text.find("    reference ", at + 1)) {
    ++lines;
    const std::string rest = text.substr(at);
    EXPECT_NE(rest.find("\n    wire length "), std::string::npos);
    EXPECT_NE(rest.find(" m\n    DC resistance "), std::string::npos);
    EXPECT_NE(rest.find(" (copper at 20 \xC2\xB0" "C)\n    copper mass "), std::string::npos);
    EXPECT_NE(rest.find(" g\n    self-resonance "), std::string::npos);
    EXPECT_NE(rest.find(" (free coil; "), std::string::npos);
    EXPECT_NE(rest.find(")\n    self-resonance with one end grounded "), std::string::npos);
    EXPECT_NE(rest.find(" (on a ground plane; "), std::string::npos);
    EXPECT_NE(rest.find(")\n    self-capacitance "), std::string::npos);
    EXPECT_NE(rest.find("\n    apparent inductance within 1% of the coil's own below "), std::string::npos);
  }
  EXPECT_GE(lines, 2u) << text;
  EXPECT_EQ(text.find("    at "), std::string::npos);
  // A line without a coil has no figures.
  const std::string none = Calc({"windings", "0", "25", "0.8", "0.1"}).out;
  EXPECT_EQ(none.substr(0, none.find("Optimizing")).find("wire length"), std::string::npos) << none;
}

TEST(CalcRf, AFrequencyGivesReactanceResistanceAndQ) {
  const Outcome o = Calc({"--freq", "7.1M", "inductance", "20", "20", "1", "20"});
  EXPECT_EQ(o.status, ExitOk);
  EXPECT_NE(o.out.find("\n    at 7.1 MHz: the coil's own inductance "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n    at 7.1 MHz: apparent inductance "), std::string::npos);
  EXPECT_NE(o.out.find("\n    at 7.1 MHz: reactance "), std::string::npos);
  EXPECT_NE(o.out.find("\n    at 7.1 MHz: resistance at the terminals "), std::string::npos);
  EXPECT_NE(o.out.find("\n    at 7.1 MHz: Q "), std::string::npos);
  // The same frequency in other words: suffixes in either case, a blank before them or none, a
  // decimal comma, and a lowercase m that can only be mega (milli would be below 1 Hz).
  const std::string json = Calc({"--json", "--freq=7.1MHz", "inductance", "20", "20", "1", "20"}).out;
  for (const char* frequency : {"7100k", "7100000", "7,1M", "7.1 MHz", "7.1  mhz", "7.1MHZ", "7.1m", "7100 KHz",
                                "0.0071g", "0,0071 GHZ", "7100000 hz", "7.1e6Hz"}) {
    SCOPED_TRACE(frequency);
    EXPECT_EQ(json, Calc({"--json", "--freq", frequency, "inductance", "20", "20", "1", "20"}).out);
  }
  EXPECT_EQ(Calc({"--json", "--freq", "1ghz", "inductance", "20", "20", "1", "20"}).out,
            Calc({"--json", "--freq", "1G", "inductance", "20", "20", "1", "20"}).out);
  for (const char* field : {"\"wire_length_m\":", "\"dc_resistance_ohm\":", "\"copper_mass_kg\":",
                            "\"self_capacitance_farad\":", "\"self_resonance_hz\":", "\"within_1_percent_below_hz\":",
                            "\"within_5_percent_below_hz\":", "\"at_frequency\":{\"frequency_hz\":7100000,",
                            "\"below_self_resonance\":true", "\"near_self_resonance\":false", "\"apparent_henry\":",
                            "\"reactance_ohm\":", "\"inductance_henry\":", "\"series_resistance_ohm\":",
                            "\"ac_resistance_ohm\":", "\"q\":", "\"q_low\":", "\"q_high\":",
                            "\"self_resonance_grounded_hz\":", "\"former_permittivity\":1,"})
    EXPECT_NE(json.find(field), std::string::npos) << field;
  // At or above the self-resonance it is said, and no number is given.
  const std::string above = Calc({"--freq", "2G", "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(above.find("    at 2 GHz: at or above the self-resonance: no inductance, reactance, resistance or Q\n"),
            std::string::npos)
      << above;
  const std::string aboveJson = Calc({"--json", "--freq", "2G", "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(aboveJson.find("\"below_self_resonance\":false"), std::string::npos);
  EXPECT_NE(aboveJson.find("\"apparent_henry\":null"), std::string::npos);
  EXPECT_NE(aboveJson.find("\"q_high\":null}"), std::string::npos);
}

TEST(CalcRf, TheFormerIsNamedAndLowersTheResonance) {
  const std::string text = Calc({"--former", "2.3", "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(text.find(" (former of permittivity 2.3, its effect a model; "), std::string::npos) << text;
  EXPECT_EQ(Calc({"--former", "2,3", "inductance", "20", "20", "1", "20"}).out, text);
  // A capacitance from a nanofarad on has the prefix that keeps it below 1000: a coil of 10000 km.
  const std::string huge = Calc({"--former", "10", "inductance", "9999999999", "9999999999", "1", "1000"}).out;
  EXPECT_NE(huge.find("    self-capacitance 866.0 µF (across the terminals"), std::string::npos) << huge;
  const Outcome csv = Calc({"--csv", "--former", "2.3", "--freq", "455k", "inductance"}, "20,20,1,20\n");
  EXPECT_EQ(csv.status, ExitOk);
  EXPECT_NE(csv.out.find(",,2.3,455000,,,"), std::string::npos) << csv.out;  // empty error, then the options
}

TEST(CalcRf, NearTheResonanceItSaysSo) {
  const std::string json = Calc({"--json", "inductance", "20", "20", "1", "20"}).out;
  const std::size_t at = json.find("\"self_resonance_hz\":") + 20;
  const double resonance = std::stod(json.substr(at));
  const std::string close = std::to_string(0.99 * resonance);
  const std::string text = Calc({"--freq", close, "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(text.find(": too close to the self-resonance for a figure (within its "), std::string::npos) << text;
  const std::string closeJson = Calc({"--json", "--freq", close, "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(closeJson.find("\"near_self_resonance\":true"), std::string::npos);
  EXPECT_NE(closeJson.find("\"apparent_henry\":null"), std::string::npos);
}

TEST(CalcRf, TuneAndResonate) {
  const Outcome o = Calc({"--tune", "100p", "--resonate", "7.1M", "inductance", "20", "20", "1", "20"});
  EXPECT_EQ(o.status, ExitOk);
  EXPECT_NE(o.out.find("\n    with 100 pF across: resonates at "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n    to resonate at 7.1 MHz: "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" pF across\n"), std::string::npos) << o.out;
  const std::string json = Calc({"--json", "--tune=100pF", "--resonate", "7.1M", "inductance", "20", "20", "1", "20"}).out;
  EXPECT_NE(json.find("\"tune\":{\"capacitance_farad\":1e-10,\"resonance_hz\":"), std::string::npos) << json;
  EXPECT_NE(json.find("\"resonate\":{\"frequency_hz\":7100000,\"capacitance_farad\":"), std::string::npos);
  // The capacitor found for 7.1 MHz tunes the coil back to 7.1 MHz.
  const std::string key = "\"resonate\":{\"frequency_hz\":7100000,\"capacitance_farad\":";
  const std::size_t at = json.find(key) + key.size();
  const std::string farad = json.substr(at, json.find('}', at) - at);
  const std::string back = Calc({"--json", "--tune", farad, "inductance", "20", "20", "1", "20"}).out;
  const std::size_t hz = back.find("\"resonance_hz\":") + std::string("\"resonance_hz\":").size();
  EXPECT_NEAR(std::stod(back.substr(hz)) / 7.1e6, 1, 1e-6) << back;
  // Above the self-resonance no capacitor does it.
  EXPECT_NE(Calc({"--resonate", "2G", "inductance", "20", "20", "1", "20"}).out.find(
                "to resonate at 2 GHz: no capacitor, at or above the self-resonance\n"),
            std::string::npos);
}

TEST(CalcRf, SpiceSubcircuitOfEachLine) {
  const Outcome o = Calc({"--spice", "--freq", "7.1M", "inductance", "20", "20", "1", "20"});
  EXPECT_EQ(o.status, ExitOk);
  EXPECT_TRUE(o.out.starts_with("* Turnwise: the coil as a circuit element at 7.1 MHz\n")) << o.out;
  EXPECT_NE(o.out.find("\n.subckt turnwise_coil 1 2\nL1 1 3 "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\nR1 3 2 "), std::string::npos);
  EXPECT_NE(o.out.find("\nC1 1 2 "), std::string::npos);
  EXPECT_NE(o.out.find("\n.ends turnwise_coil\n"), std::string::npos);
  // Nothing but comments and the subcircuit: every line a comment or a card.
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.starts_with("* ") || line.starts_with(".subckt ") || line.starts_with(".ends ") ||
                line.starts_with("L1 ") || line.starts_with("R1 ") || line.starts_with("C1 "))
        << line;
  const std::string three = Calc({"--spice", "--freq", "7.1M", "windings", "40", "20", "1", "10"}).out;
  for (const char* name : {".subckt turnwise_first ", ".subckt turnwise_length "})
    EXPECT_NE(three.find(name), std::string::npos) << name << three;
}

TEST(CalcArguments, HelpAndVersion) {
  const Outcome help = Calc({"inductance", "--help"});
  EXPECT_EQ(help.status, ExitOk);
  EXPECT_NE(help.out.find("exit status"), std::string::npos);
  EXPECT_NE(help.out.find("0000 (or 4/0), 000, 00, 0 to 40"), std::string::npos);
  EXPECT_TRUE(Calc({"--version"}).out.starts_with("turnwise-calc "));
}

}  // namespace
