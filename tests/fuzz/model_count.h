// Counts the model evaluations a caller makes: every call of CoilInductance from another
// translation unit passes through a counting wrapper when the program is linked with
// `-Wl,--wrap=<CoilInductance's symbol>` (the CMake function turnwise_count_model_calls does it).
// Calls made inside coil_model.cpp itself are not seen, and there are none.
#pragma once
#include <cstdint>

std::uint64_t ModelEvaluations();  // calls of CoilInductance so far in this process
