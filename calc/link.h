// A link to a calculation: the page's address with the form, its values and the frequency in the
// fragment, which never reaches a server, so a link works from the single file and offline too:
//   index.html#inductance&L=20&D=10&d=0.5&W=20&f=7.1M
//   index.html#windings&L=20&D=10&d=0.5&uH=10
// A value is the text a field of the screens holds (at most 10 characters of digits and one point,
// as the field offers it again), so the page types it into the unchanged screens and calculates the
// same value; f is the frequency as --freq takes it, percent-encoded where a character needs it.
#pragma once
#include <string>

#include "calculation.h"

constexpr std::size_t LongestLinkFragment = 256;  // a longer fragment is no link of ours
constexpr std::size_t LongestLinkFrequency = 32;

// A calculation read from a link: the form and the texts to type into its fields.
struct LinkCalculation {
  CalcCommand command = CommandInductance;
  std::string L, D, d;
  std::string fourth;     // W or µH
  std::string frequency;  // as --freq takes it; empty when the link gives none
};

// The fragment (without '#') for these values and the frequency text (empty: none); false with one line
// of error when a value is no text a field holds exactly (a field keeps 10 characters).
bool LinkFragment(CalcCommand command, const CoilValues& values, const std::string& frequency, std::string& fragment,
                  std::string& error);
// Reads a fragment (without '#', as the address holds it); false with one line of error for anything
// but a fragment LinkFragment writes: the form, each of its values once in any order, the frequency
// at most once; values of the field's characters only and a frequency --freq takes.
bool ReadLinkFragment(const std::string& fragment, LinkCalculation& link, std::string& error);
// Where the fragment goes: a URL without '#', blanks or control characters; false with one line of error.
bool CheckLinkBase(const std::string& base, std::string& error);
