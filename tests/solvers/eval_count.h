// Counts model evaluations: the test programs are linked with --wrap on CoilInductance's symbol,
// so every call from another translation unit (the solvers, the reference walks) passes here.
#pragma once
#include <cstdint>

std::uint64_t ModelCalls();  // calls of CoilInductance so far in this process
