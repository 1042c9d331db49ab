// The result lines of the two calculation forms, as texts with their colours; computing them draws nothing.
// Every text fits into the work area after CenterX + 35 (ResultRoom characters).
// Lengths in mm, counts signed 32-bit; a count the engine cannot hold gives 0 henry, drawn red.
#pragma once
#include <cstdint>
#include <string>

struct ResultLine {
  std::string text;
  std::uint8_t colour = 14;  // 14 within the model's limits, 12 outside them or without a coil
};

// Choice A: inductance of W windings (or the close-wound count when W is 0 or does not fit into L),
// e.g. "2.35µH (17 windings)" when the close-wound count was used.
ResultLine InductanceResult(double L, double D, double d, std::int32_t W);

// Choice B: up to three proposals for a wanted inductance in µH.
struct WindingsProposals {
  ResultLine first;                 // count on the entered length, always shown, at y 360
  bool hasFewest = false;           // "Optimizing number of windings :" at y 375
  ResultLine fewest;
  bool hasLength = false;           // "Optimizing total coil length  :" at y lengthY
  ResultLine length;
  int lengthY = 375;                // 390 when the fewest-windings line is shown
};
WindingsProposals WindingsResult(double L, double D, double d, double microhenry);

std::int32_t WholeCount(double x);  // whole part of x >= 0 as a count; 0 when it exceeds 2147483647
std::int32_t CloseWoundCount(double L, double d);  // touching windings of wire d that fit into L; 0 beyond 32 bits
std::string InductanceText(double henry);  // number, prefix unless blank, "H": 1.78µH, 0nH, 500mH
