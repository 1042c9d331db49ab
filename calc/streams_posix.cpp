#include <csignal>

#include "streams.h"

// A pipe closed by its reader is a write error like any other: a line on stderr and exit 1, rather
// than an end by a signal that says nothing.
void PrepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }
