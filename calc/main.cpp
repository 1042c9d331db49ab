// turnwise-calc: Turnwise's two calculations from the command line; see --help.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "run.h"
#include "streams.h"

namespace {

constexpr std::size_t InputBufferBytes = 1 << 16;

// Standard input through read(2). std::cin reports a read error (standard input a directory, a
// closed descriptor) as the end of the input; this buffer throws, and the stream reading from it
// turns that into its bad bit. Before each read, which may wait, it flushes the answers written so
// far: a coprocess or a terminal sees each CSV row's answer once the row is in, not at the end.
class StandardInput : public std::streambuf {
 public:
  explicit StandardInput(std::ostream& answers) : answers_(answers) {}

 protected:
  int_type underflow() override {
    answers_.flush();
    ssize_t got = 0;
    do {
      got = read(STDIN_FILENO, buffer_, sizeof buffer_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::system_error(errno, std::generic_category(), "standard input");
    if (got == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::ostream& answers_;
  char buffer_[InputBufferBytes];
};

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  std::ios::sync_with_stdio(false);
  StandardInput input(std::cout);
  std::istream in(&input);
  return RunCalc(CommandLineArguments(argc, argv), in, std::cout, std::cerr);
}
