// turnwise-page-calc: turnwise-calc for the page, a WebAssembly module of its own beside the
// program (which, suspended in its waits, needs ASYNCIFY; the calculator does not). The page calls
// these through ccall with the values the program told it (host.h's ShownCalculation, exact doubles)
// and shows, copies and downloads what they give (page_answer.h). Each returns turnwise-calc's exit
// code, its text in turnwise_text().
#include <string>

#include "page_answer.h"

namespace {

std::string text;  // of the last call

ShownCalculation Calculation(int form, double L, double D, double d, int W, double microhenry) {
  return {static_cast<ShownCalculation::Form>(form), L, D, d, W, microhenry};
}

}  // namespace

// The answer in the format (AnswerFormat) at the frequency text (empty: none).
extern "C" int turnwise_answer(int form, double L, double D, double d, int W, double microhenry, int format,
                               const char* frequency) {
  const PageAnswer answer = AnswerOf(Calculation(form, L, D, d, W, microhenry), static_cast<AnswerFormat>(format), frequency);
  text = answer.text;
  return answer.status;
}

// The link's fragment at the frequency, or why there is none.
extern "C" int turnwise_link(int form, double L, double D, double d, int W, double microhenry, const char* frequency) {
  const PageAnswer link = LinkOf(Calculation(form, L, D, d, W, microhenry), frequency);
  text = link.text;
  return link.status;
}

// A fragment read: 0 with "KEYS\nFREQUENCY" ('\r' for Enter), or 2 with why it is refused.
extern "C" int turnwise_link_keys(const char* fragment) {
  const LinkRun run = LinkKeys(fragment);
  text = run.ok ? run.keys + "\n" + run.frequency : run.error;
  return run.ok ? 0 : 2;
}

// The text of the last call above, UTF-8; valid until the next.
extern "C" const char* turnwise_text() { return text.c_str(); }
