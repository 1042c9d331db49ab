// A fixed picture drawn through the graphics operations, the same on every host.
#pragma once

void DrawTestPicture();  // needs an open 640x480 screen; draws colour bars, lines and text
