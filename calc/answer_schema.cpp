// The answer's table, its objects and the command line's options as one JSON object, for the type
// stubs of the Python and JavaScript packages (the options' texts from --help).
#include <sstream>
#include <vector>

#include "answer_fields.h"
#include "arguments.h"
#include "output.h"
#include "run.h"

namespace {

constexpr std::size_t HelpColumn = 14;  // where --help's option texts start

const char* const KindNames[] = {"number", "count", "flag", "text"};
const char* const PartNames[] = {"answer", "input", "line", "rf", "tune", "resonate", "at_frequency"};
static_assert(sizeof PartNames / sizeof PartNames[0] == AnswerPartCount);
const char* const CsvNames[] = {"none", "input", "line", "options", "rf", "rf_later"};
const char* const CommandNames[] = {"both", "inductance", "windings"};

std::string Bool(bool b) { return b ? "true" : "false"; }
std::string Member(const char* key, const std::string& json) { return JsonString(key).append(1, ':').append(json); }
std::string Joined(const std::vector<std::string>& items, char open, char close) {
  std::string out(1, open);
  for (std::size_t i = 0; i < items.size(); ++i) out.append(i == 0 ? "" : ",").append(items[i]);
  return out.append(1, close);
}
std::string Object(const std::vector<std::string>& members) { return Joined(members, '{', '}'); }
std::string List(const std::vector<std::string>& items) { return Joined(items, '[', ']'); }

// An option's lines in --help: "  --freq F    the coil at ...", its text continued by lines indented
// to where option texts start.
struct OptionHelp {
  std::string usage;  // "--freq F"
  std::string text;
};
OptionHelp HelpOf(const std::string& name) {
  std::istringstream help(CalcHelpText());
  OptionHelp out;
  bool inside = false;
  for (std::string line; std::getline(help, line);) {
    const bool continued = line.size() > HelpColumn && line.find_first_not_of(' ') == HelpColumn;
    if (inside && continued) {
      out.text.append(1, ' ').append(line, HelpColumn);
      continue;
    }
    inside = false;
    const std::string start = "  " + name;
    if (!line.starts_with(start) || line.size() <= start.size() || line[start.size()] != ' ') continue;
    // The usage is the name and its value's word; the text starts where option texts start, or two
    // blanks after a usage too long for that.
    std::size_t text = HelpColumn;
    if (line.size() <= HelpColumn || line[HelpColumn - 1] != ' ') {
      const std::size_t gap = line.find("  ", start.size());
      if (gap == std::string::npos) continue;
      text = line.find_first_not_of(' ', gap);
    }
    if (text == std::string::npos) continue;
    inside = true;
    out.usage = line.substr(2, line.find_last_not_of(' ', text - 1) - 1);
    out.text = line.substr(text);
  }
  return out;
}

}  // namespace

std::string AnswerSchemaJson() {
  std::vector<std::string> parts;
  for (int i = 0; i < AnswerPartCount; ++i) {
    const AnswerPartInfo& info = PartInfo(static_cast<AnswerPart>(i));
    parts.push_back(Object({Member("name", JsonString(PartNames[i])),
                            Member("key", info.key != nullptr ? JsonString(info.key) : "null"),
                            Member("parent", i == PartAnswer ? "null" : JsonString(PartNames[info.parent])),
                            Member("list", Bool(info.list)), Member("nullable", Bool(info.present != nullptr)),
                            Member("optional", Bool(info.shown != nullptr)),
                            Member("rf", Bool(IsRfPart(static_cast<AnswerPart>(i)))),
                            Member("about", JsonString(info.about))}));
  }
  std::vector<std::string> fields;
  for (const AnswerField& f : AnswerFields())
    fields.push_back(Object({Member("name", JsonString(f.name)), Member("kind", JsonString(KindNames[f.kind])),
                             Member("part", JsonString(PartNames[f.part])), Member("csv", JsonString(CsvNames[f.csv])),
                             Member("command", JsonString(CommandNames[f.command])),
                             Member("on_reference", Bool(f.onReference)), Member("about", JsonString(f.about))}));
  std::vector<std::string> options;
  for (const CalcOptionInfo& o : CalcOptions()) {
    const OptionHelp help = HelpOf(o.name);
    options.push_back(Object({Member("name", JsonString(o.name)), Member("value", JsonString(o.value)),
                              Member("group", JsonString(o.group)), Member("usage", JsonString(help.usage)),
                              Member("help", JsonString(help.text))}));
  }
  return Object({Member("parts", List(parts)), Member("fields", List(fields)), Member("options", List(options))});
}
