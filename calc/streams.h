// What the system's standard streams and command line need before turnwise-calc reads or writes:
// one file per kind of system, chosen by the build (streams_posix.cpp here).
#pragma once
#include <string>
#include <vector>

void PrepareStandardStreams();  // process-wide settings of stdin, stdout and stderr; call first
// The arguments after the program name, as the UTF-8 the rest of turnwise-calc reads: on POSIX
// systems argv's bytes as they are, on Windows the wide command line (never the ANSI code page's
// best fit, which reads a fullwidth or subscript digit as a digit).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
