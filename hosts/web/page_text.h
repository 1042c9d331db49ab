// The text of the picture as the page offers it to screen readers and for copying: one line per
// row of text, top to bottom, the runs of a row merged on its character grid, blanks collapsed.
// A row holding a result says what its colour means and which limit is broken, as the result's note
// tells; the coil diagram's labels are left out, a word spaced out letter by letter reads as a word. Pure: the browser
// host feeds it the runs it is handed with the picture (screen_picture.h), the native tests drive it directly.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "screen_picture.h"

// The lines, UTF-8; a result's line ends "(yellow: within limits)" or "(red: " and its reason ")".
std::vector<std::string> PageTextLines(std::span<const TextRun> runs);
