// The calls of tests/calc/calls.txt: one turnwise-calc call a line, its arguments separated by
// blanks; blank lines and lines starting with # are skipped.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> ReadCallsFile(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> calls;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) continue;
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (!args.empty()) calls.push_back(args);
  }
  return calls;
}
