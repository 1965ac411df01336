/*
 * Turns the argument list into an Options value or a one-line error, and holds the help text.
 * ParseCommandLine looks each flag up in two tables, one of plain switches and one of handlers
 * that store and judge a value; both write into the same local Options. The first bad argument
 * ends the parse, and the rules between flags are checked once all arguments are read, so a caller
 * gets either a complete Options or a message.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "puzzle/level/LevelInfo.h"

namespace app {
namespace {

// A run is stepped to these limits frame by frame: beyond them (or at infinity) it would never end.
constexpr double MAX_SECONDS = 1e6;
// HelpText repeats this limit, like the one above, as plain digits, so a change here needs the
// same change there. At the headless step of 1/60 s, 3600 s is already 216000 frames.
constexpr double MAX_AT = 3600.0;

// Succeeds only when the whole text is one number. The out value may be written even on failure:
// "12x" stores 12 and then returns false, so callers must look at the result first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The error code catches empty text and values too large for the type; the pointer test
    // catches leftovers, as in "12x". Leading spaces and a plus sign fail too. For a double, "inf"
    // and "nan" do parse, and it is the handlers' range tests that turn them away: nan fails every
    // comparison, inf the upper bound.
    return ec == std::errc() && p == e;
}

// An argument echoed in an error stays on its one line: control bytes are shown escaped.
std::string Shown(const std::string& text) { return eng::EscapeControl(text); }

}  // namespace

// The raw string is returned exactly as typed, line breaks included. A closing bracket directly
// followed by a double quote would end it early, so keep that pair out of the text.
std::string HelpText() {
    return R"(quiverkeep - tap a free crate, its archer shoots the enemies of its colour.

Usage: quiverkeep [flags]

  (no flags)              play in a window
  --headless              no window; fixed 1/60 s steps; ends after --frames, --seconds,
                          the end of --script or the autoplay goal
  --frames N              stop after N frames
  --seconds S             stop after S seconds of game-loop time (at most 1000000)
  --seed N                seed of the random generator (same seed, same run)
  --data-dir DIR          where saves live (default: $XDG_DATA_HOME/quiverkeep)
  --resources DIR         where the game's data lives (default: the shipped resources)
  --script FILE           scripted input, one command a line (below)
  --record FILE           write this run's input and frame times as a script; --script FILE with
                          the same --seed replays it headless to the same final state
  --autoplay              the built-in player plays: one line per finished level, then a summary
  --levels N              with --autoplay: stop after N finished levels
  --pace S                with --autoplay: at least S seconds between the player's taps (default
                          0.35; a slower hand for the balance sweep)
  --level N               enter level N directly (1 to 99999), without the first tutorial; the
                          stored level is kept, and only a win of N past it stores N+1
  --installer NAME        what the install-source plugin reports ("com.android.vending": a store
                          install, so the kit reports analytics)
  --screenshot FILE       render offscreen and write a PNG
  --at S                  with --screenshot: game time of the picture (default 1, at most 3600)
  --text-areas FILE       with --screenshot: write the picture's visible texts (box, colours) as JSON
  --city view|collect     show the city after the boot (building mode, city window); "collect"
                          also presses every full facility's collect button 1 s later
  --dump-state            print a STATE {json} snapshot at exit
  --dump-prefs            print every stored key, its type and value, and exit
  --author-layouts        rebuild the layout library from its authoring prefab and exit
  --quiet                 no log output on stderr
  --help                  this text

Script commands (--script FILE; '#' starts a comment; times are scaled game seconds):
  wait S                  let S seconds pass
  frames N                let N frames pass
  tap X Y                 press and release at a screen point (pixels, origin bottom-left)
  tap NAME                press and release on a scene object (root path "A/B" or object name),
                          at its screen point through the main camera
  tap-ui WINDOW PATH      press and release on a control of an open window, by the window's class
                          and the control's child path (MainWindow Root/Bottom/btnStart)
  drag X1 Y1 X2 Y2 S      one finger from the first point to the second over S seconds, then lifted
  wheel N                 turn the zoom wheel by N (positive zooms in)
  back                    press the back action (Esc): the quit window during a level (not on
                          the first level nor a won one), else closes the top dialog
  focus false|true        the window loses or regains the focus (losing it saves, as on a phone)
  step DT                 one frame of DT seconds (unscaled)
  touch PHASE ID X Y      one raw pointer event (down, move, up, cancel) of finger ID for the next frame
  dump                    print the STATE {json} line now
  quit                    end the run
A bad line stops with "script:LINE: message" and exit code 2; so does a tap that cannot be made
(no such object; a window not open; a control missing, hidden or not interactable).

Exit codes: 0 done, 1 no window or GL context, 2 a bad flag or script, 3 damaged game data or
installation (each problem named in one line; the saves are not touched), 4 another game is
running on the same data folder, 128+N stopped by signal N (SIGINT, SIGTERM: the game saves
first; a second signal ends it at once).
)";
}

// Expects the arguments without the program's name, since the first entry is already read as a
// flag. A repeated flag overwrites the earlier value, so the last one wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    // Both tables refer to this local, the handlers by reference and the switches by pointer, so
    // neither may outlive this call.
    Options o;
    using Handler = std::function<bool(const std::string&)>;
    // Flags that take a value; each handler says whether the value was good.
    std::map<std::string, Handler> valued = {
        {"--frames", [&](const std::string& v) { return ParseNumber(v, o.frames) && o.frames >= 0; }},
        {"--seconds", [&](const std::string& v) { return ParseNumber(v, o.seconds) && o.seconds >= 0 && o.seconds <= MAX_SECONDS; }},
        {"--seed", [&](const std::string& v) { return o.seedGiven = ParseNumber(v, o.seed); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--resources", [&](const std::string& v) { o.resourcesDir = v; return !v.empty(); }},
        {"--script", [&](const std::string& v) { o.scriptFile = v; return !v.empty(); }},
        {"--record", [&](const std::string& v) { o.recordFile = v; return !v.empty(); }},
        {"--levels", [&](const std::string& v) { return ParseNumber(v, o.levels) && o.levels > 0; }},
        {"--pace", [&](const std::string& v) { return ParseNumber(v, o.pace) && o.pace > 0 && o.pace <= 10; }},
        {"--level",
         [&](const std::string& v) {
             // The limit itself is allowed and 0 is refused. The parse comes first in the chain,
             // so the range is tested only on a number that was read whole.
             return ParseNumber(v, o.startLevel) && o.startLevel > 0 && o.startLevel <= LevelInfo::MAX_LEVEL;
         }},
        {"--installer", [&](const std::string& v) { o.installerName = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { o.screenshotFile = v; return !v.empty(); }},
        {"--at", [&](const std::string& v) { return ParseNumber(v, o.screenshotAt) && o.screenshotAt >= 0 && o.screenshotAt <= MAX_AT; }},
        {"--text-areas", [&](const std::string& v) { o.textAreasFile = v; return !v.empty(); }},
        {"--city", [&](const std::string& v) { o.city = v; return v == "view" || v == "collect"; }},
    };
    // A switch can only be turned on; naming it twice changes nothing.
    std::map<std::string, bool*> switches = {
        {"--headless", &o.headless},     {"--autoplay", &o.autoplay}, {"--dump-state", &o.dumpState},
        {"--dump-prefs", &o.dumpPrefs},  {"--help", &o.help},         {"--author-layouts", &o.authorLayouts},
        {"--quiet", &o.quiet},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, and at the first equals sign:
        // "--data-dir=a=b" becomes the flag "--data-dir" with the value "a=b".
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value must be cut out before the flag is shortened: afterwards eq + 1 would lie
            // past the end of the string and substr would throw.
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "-h") flag = "--help";
        // A switch given a value, such as "--quiet=1", fails this test, is not found among the
        // valued flags either, and so ends as an unknown flag.
        if (auto s = switches.find(flag); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        // Stray words without dashes end here too. The message shows the argument as it was typed,
        // with its "=value" part.
        if (v == valued.end()) return {std::nullopt, "unknown flag " + Shown(args[i]) + " (see --help)"};
        std::string value;
        // "--frames=" counts as a value that is empty, not as a missing one; the next argument is
        // not taken, and the handler refuses the empty text.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even with leading dashes.
            // Advancing i here keeps the loop from reading it again as a flag.
            value = args[++i];
        } else {
            return {std::nullopt, Shown(flag) + " needs a value"};
        }
        // The flag needs no escaping because it matched a key of the table; the value is free text
        // and does. A handler may already have stored the bad value, but these options are dropped
        // with the error.
        if (!v->second(value)) return {std::nullopt, "bad value for " + flag + ": '" + Shown(value) + "'"};
    }
    // Checked after the loop so that the order of the flags does not matter. A count above zero
    // stands for "given", as the handler refuses anything lower; this relies on a default in
    // Options that is not positive, and the pace test below works the same way.
    if (o.levels > 0 && !o.autoplay) return {std::nullopt, "--levels goes with --autoplay"};
    if (o.pace > 0 && !o.autoplay) return {std::nullopt, "--pace goes with --autoplay"};
    if (!o.textAreasFile.empty() && o.screenshotFile.empty()) return {std::nullopt, "--text-areas goes with --screenshot"};
    // A picture is rendered offscreen, so asking for one implies a headless run even without that
    // flag.
    if (!o.screenshotFile.empty()) o.headless = true;
    return {o, {}};
}

}  // namespace app
