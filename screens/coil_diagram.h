// The coil seen from the side, with the dimensions d, a, D and L the forms ask for.
// Draws in the work area above the menu rows; takes no input and always draws the same picture.
#pragma once

// Needs centred text of size 1; leaves colour 12, solid lines of thickness 1, fill 11 in colour 14.
void DrawCoilDiagram();
