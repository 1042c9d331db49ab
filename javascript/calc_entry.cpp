// turnwise-calc as a WebAssembly export, for the npm package (and any page): its arguments and
// standard input in, its exit code, standard output and standard error out, exactly as the
// command line would give them (RunCalc). Arguments come packed, each followed by a NUL byte.
#include <sstream>
#include <string>
#include <vector>

#include "answer_fields.h"
#include "run.h"

namespace {

// The last call's outputs, read by the two functions below until the next call.
std::string LastOut;
std::string LastErr;
std::string Schema;

}  // namespace

extern "C" {

// Runs turnwise-calc with the arguments packed in args (length bytes, each argument ended by a NUL)
// and input on its standard input; returns the exit code.
int turnwise_calc(const char* args, int length, const char* input, int inputLength) {
  std::vector<std::string> list;
  std::string arg;
  for (int i = 0; i < length; ++i) {
    if (args[i] == '\0') {
      list.push_back(arg);
      arg.clear();
    } else {
      arg += args[i];
    }
  }
  std::istringstream in(std::string(input, static_cast<std::size_t>(inputLength)));
  std::ostringstream out, err;
  const int status = RunCalc(list, in, out, err);
  LastOut = out.str();
  LastErr = err.str();
  return status;
}

const char* turnwise_calc_out() { return LastOut.c_str(); }
const char* turnwise_calc_err() { return LastErr.c_str(); }
// The answer's objects, fields and options as JSON (answer_fields.h), for the type declarations.
const char* turnwise_schema() {
  Schema = AnswerSchemaJson();
  return Schema.c_str();
}
}
