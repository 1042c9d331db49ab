#include "numeric_field.h"

#include "form_rows.h"
#include "frame.h"
#include "graph.h"
#include "number_text.h"

namespace {

constexpr std::size_t FieldLength = FieldCharacters;  // characters the user may type, and the width of the shown value

}  // namespace

NavCode NumericField(std::int16_t y, const std::string& prompt, double& value) {
  const int x = CenterX + FieldOffset;
  ShowRowPrompt(prompt);
  std::string text;
  NavCode nav = NavPending;
  do {
    text = TidyFieldText(value);
    if (text == "0") text.clear();
    nav = EditField(static_cast<std::int16_t>(x), y, Yellow, Blue, FieldLength, FieldDecimal, text);
  } while (nav != NavEnter && nav != NavUp && nav != NavDown);
  value = ParseNumber(text);
  EraseBlocks(x, y, FieldLength);
  OutTextXY(x, y, TidyFieldText(value));
  return nav;
}
