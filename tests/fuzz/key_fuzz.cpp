// key_fuzz: random keyboard sessions through the whole program on the headless host, built with
// the sanitizers in the sanitizer build. After each key the program must wait for the next one
// (or have returned 0 after a confirmed quit), within a bounded number of model evaluations;
// at every result prompt the proposals must be well-formed texts of the forms and the frame
// untouched; at the end of a session the prompt bar must show the screen the keys lead to, and the
// text handed over with the picture must be the text it shows.
// A failing session is saved as a key script for turnwise-replay.
//
//   key_fuzz [--sessions N] [--keys K] [--seed S] [--out DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame.h"
#include "graph_state.h"
#include "headless.h"
#include "key_script.h"
#include "key_sessions.h"
#include "model_count.h"
#include "program.h"
#include "screen_checks.h"
#include "screen_text.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int sessions = 300;
  int keys = 150;             // longest session, in keys
  std::uint64_t seed = 1;
  std::string out = "key_fuzz_failures";
};

// Screen sizes the sessions run on, most of them the smallest the program accepts.
constexpr HeadlessSetup Sizes[] = {{640, 480, true}, {640, 480, true}, {640, 480, true}, {800, 600, true},
                                   {640, 480, true}, {640, 480, true}, {640, 480, true}, {1024, 768, true}};
// A search still running after this many evaluations in one key does not end.
constexpr std::uint64_t RunawayEvaluations = 100 * MaxKeyEvaluations;

struct Figures {
  long keyEvents = 0, results = 0, quits = 0;
  double worstResultMs = 0, worstKeyMs = 0;
  std::uint64_t worstResultEvaluations = 0;
  std::string worstResultScript;
};

// The checks of one running session, made at each wait for a key.
struct SessionRun {
  const Session* session;
  FrameReference frame;
  std::vector<std::string> faults;
  Clock::time_point lastWait;
  std::uint64_t lastEvaluations = 0;
  Figures* figures;

  void Fault(const std::string& what, int wait) {
    if (faults.size() < 5) faults.push_back("at key event " + std::to_string(wait - 1) + ": " + what);
  }

  void OnWait() {
    const Clock::time_point now = Clock::now();
    const int wait = HeadlessWaits();
    const std::uint64_t evaluations = ModelEvaluations() - lastEvaluations;
    const double ms = std::chrono::duration<double, std::milli>(now - lastWait).count();
    const Surface screen = HeadlessShown();
    if (wait == 1) frame = TakeFrameReference(screen, CenterX);
    const std::size_t index = std::min<std::size_t>(wait - 1, session->states.size() - 1);
    const SessionState& state = session->states[index];
    if (wait > 1) {
      figures->worstKeyMs = std::max(figures->worstKeyMs, ms);
      if (evaluations > MaxKeyEvaluations)
        Fault("one key took " + std::to_string(evaluations) + " model evaluations", wait);
      const SessionState& before = session->states[index - 1];
      if (state.screen == ScreenResult && before.screen != ScreenResult) {
        if (ms > figures->worstResultMs) {
          figures->worstResultMs = ms;
          figures->worstResultScript = session->script;
        }
        figures->worstResultEvaluations = std::max(figures->worstResultEvaluations, evaluations);
        ++figures->results;
      }
    }
    if (state.screen == ScreenResult) {
      const std::string e = state.form == 'A' ? CheckInductanceResult(screen, CenterX) : CheckWindingsResult(screen, CenterX);
      if (!e.empty()) Fault(e, wait);
    }
    if (state.screen == ScreenResult || HeadlessEventsLeft() == 0) {
      if (std::string e = CheckFrame(frame, screen); !e.empty()) Fault(e, wait);
    }
    if (HeadlessEventsLeft() == 0) {
      if (std::string e = TextMismatch(HeadlessShownText(), screen); !e.empty())
        Fault("the text handed over with the picture is not the text it shows:\n" + e, wait);
      const std::string prompt = PromptBarText(screen);
      if (prompt != ExpectedPrompt(state))
        Fault("prompt bar shows \"" + Cp437ToUtf8(prompt) + "\", expected \"" + Cp437ToUtf8(ExpectedPrompt(state)) + "\"", wait);
    }
    SetEvaluationCap(ModelEvaluations() + RunawayEvaluations);
    lastEvaluations = ModelEvaluations();
    lastWait = Clock::now();  // the checks above are not the program's time
  }
};

// Runs one session; the faults found, none when it passed.
std::vector<std::string> RunSession(const Session& session, const HeadlessSetup& setup, Figures& figures) {
  std::vector<KeyEvent> events;
  std::string error;
  if (!ParseKeyScript(session.script, events, error)) return {"the script does not parse: " + error};
  if (events.size() + 1 != session.states.size()) return {"the script has " + std::to_string(events.size()) + " events, the model " + std::to_string(session.states.size() - 1)};
  SessionRun run{&session, {}, {}, Clock::now(), ModelEvaluations(), &figures};
  HeadlessStart(setup, events);
  HeadlessOnWait([&run] { run.OnWait(); });
  const SessionState& last = session.states.back();
  try {
    const int code = TurnwiseMain();
    if (code != 0) run.faults.push_back("the program returned " + std::to_string(code));
    if (last.screen != ScreenEnded) run.faults.push_back("the program returned without a confirmed quit");
    if (HeadlessEventsLeft() != 0) run.faults.push_back("the program returned with keys left");
    ++figures.quits;
  } catch (const SessionEnd& end) {
    if (end.exited) run.faults.push_back("the program halted with exit code " + std::to_string(end.exitCode));
    else if (last.screen == ScreenEnded) run.faults.push_back("the program still waits after a confirmed quit");
  } catch (const EvaluationCapReached&) {
    run.faults.push_back("a search did not end: more than " + std::to_string(RunawayEvaluations) + " evaluations in one key");
  }
  SetEvaluationCap(0);
  HeadlessOnWait(nullptr);
  figures.keyEvents += static_cast<long>(events.size());
  return run.faults;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--sessions") o.sessions = std::atoi(value.c_str());
    else if (arg == "--keys") o.keys = std::atoi(value.c_str());
    else if (arg == "--seed") o.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (arg == "--out") o.out = value;
    else return false;
  }
  return argc % 2 == 1 && o.sessions >= 0 && o.keys >= 1;
}

std::string SaveScript(const Options& o, int index, const std::string& script) {
  std::filesystem::create_directories(o.out);
  const std::string path = o.out + "/session-" + std::to_string(o.seed) + "-" + std::to_string(index) + ".keys";
  std::ofstream(path) << script;
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: key_fuzz [--sessions N] [--keys K] [--seed S] [--out DIR]\n");
    return 2;
  }
  Figures figures;
  int failed = 0;
  for (int i = 0; i < options.sessions; ++i) {
    SessionRandom random{options.seed * 0x100000001B3ull + static_cast<std::uint64_t>(i)};
    const int keys = 1 + RandomBelow(random, options.keys);
    const Session session = RandomSession(random, keys);
    const HeadlessSetup& setup = Sizes[i % std::size(Sizes)];
    const std::vector<std::string> faults = RunSession(session, setup, figures);
    if (faults.empty()) continue;
    ++failed;
    const std::string path = SaveScript(options, i, session.script);
    std::printf("FAILED session %d (%dx%d), saved as %s\n", i, setup.width, setup.height, path.c_str());
    for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
    std::printf("  replay: turnwise-replay%s \"$(cat %s)\"\n",
                setup.width == 640 ? "" : (" --size " + std::to_string(setup.width) + "x" + std::to_string(setup.height)).c_str(),
                path.c_str());
  }
  std::printf("%d sessions (seed %llu), %ld key events, %ld result screens, %ld confirmed quits, %d failed\n",
              options.sessions, (unsigned long long)options.seed, figures.keyEvents, figures.results, figures.quits, failed);
  std::printf("worst Enter to result: %.3f ms, %llu model evaluations (bound %llu); worst key: %.3f ms\n",
              figures.worstResultMs, (unsigned long long)figures.worstResultEvaluations,
              (unsigned long long)MaxKeyEvaluations, figures.worstKeyMs);
  return failed == 0 ? 0 : 1;
}
