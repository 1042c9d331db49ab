// The three ways turnwise-calc writes its answers: plain text for people, one JSON object, CSV rows.
// Written by hand: the output is a few flat records of strings, numbers, booleans and nulls, so a
// library would add a dependency for some twenty lines of escaping. Texts are UTF-8 (µ as U+00B5).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "calculation.h"

// Every line shown, each followed by its colour and reason, the DC reference with its uncertainty and the
// model's difference, and the RF reference.
std::string PlainText(const std::vector<CalcLine>& lines);
// {"command": ..., "input": {...}, "lines": [...]} on one line.
std::string JsonObject(CalcCommand command, const CoilValues& values, const std::vector<CalcLine>& lines);
// The coils of the lines as SPICE subcircuits at hz (series L and R, parallel C), with what the model is.
std::string SpiceText(CalcCommand command, const CoilValues& values, const std::vector<CalcLine>& lines, double hz);
// The header of a CSV answer, and the row of one input row (error empty when it was good).
std::string CsvHeader(CalcCommand command);
std::string CsvRow(CalcCommand command, std::size_t row, const CoilValues& values, const std::vector<CalcLine>& lines,
                   const std::string& error);
