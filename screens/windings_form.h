// Menu choice B: windings, fewest windings and best coil length for a wanted inductance.
#pragma once

void WindingsForm();  // runs until Esc at the result prompt
