// Menu choice A: inductance from the coil's dimensions and its number of windings.
#pragma once

void InductanceForm();  // runs until Esc at the result prompt
