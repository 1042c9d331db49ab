#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "host.h"
#include "program.h"

int main(int argc, char** argv) {
  HostStartProcess();
  // The command line is answered before anything of the graphics starts, so it never opens a window.
  const CommandOutcome command = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // The host ends the program: a process exits, a browser page is told that the program has ended.
  if (command.run) HostExit(TurnwiseMain());
  return WriteOutcome(command, stdout, stderr);
}
