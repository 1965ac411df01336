#include "app/GameRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/QuitSignal.h"
#include "engine/core/ResourceManifest.h"
#include "engine/core/Resources.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SqlitePrefStore.h"
#if defined(__EMSCRIPTEN__)
#include "engine/storage/web/BrowserStorage.h"
#endif
#include "app/AutoPlayer.h"
#include "app/CityPreview.h"
#include "app/ErrorScreen.h"
#include "app/GameIdentity.h"
#include "app/DevLevelStart.h"
#include "app/InputRecorder.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/physics/ScenePointer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "publisher_kit/KitInstall.h"
#include "puzzle/authoring/LayoutAuthoring.h"
#include "app/RenderedRun.h"
#include "data/save/LocalSave.h"
#include "frame/boot/DataFault.h"
#include "game/BootWiring.h"
#include "game/GameDataCheck.h"
#include "game/GameComponents.h"
#include "game/GameStart.h"
#include "frame/boot/Launch.h"
#include "ui/UIRootTwoD.h"

namespace app {
namespace {

// The shipped data: beside the binary when installed (<prefix>/bin and <prefix>/share/quiverkeep,
// or a plain resources folder), else the source tree it was built from.
std::filesystem::path DefaultResources(const std::string& argv0, bool& installed) {
    installed = false;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, ec);
    if (exe.is_relative() || !std::filesystem::exists(exe, ec)) {
        // Started through PATH: the kernel knows where the binary is.
        if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) exe = self;
    }
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        for (const std::filesystem::path& candidate : {dir / "share" / GAME_FOLDER / "resources", dir / "resources"})
            if (std::filesystem::is_directory(candidate / "refdata", ec)) {
                installed = !std::filesystem::equivalent(candidate, QK_DEFAULT_RESOURCES, ec);
                return candidate;
            }
    }
    return QK_DEFAULT_RESOURCES;
}

// Keeps one key a line: stored JSON texts span lines otherwise.
std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

// Every stored key with its type and value, one a line, sorted by key.
void DumpPrefs() {
    for (const auto& [key, v] : eng::PrefStore::Current().All()) {
        switch (v.type) {
            case eng::PrefType::Int: std::printf("%s\tint\t%d\n", key.c_str(), v.i); break;
            case eng::PrefType::Float: std::printf("%s\tfloat\t%.9g\n", key.c_str(), static_cast<double>(v.f)); break;
            case eng::PrefType::Text: std::printf("%s\ttext\t%s\n", key.c_str(), OneLine(v.s).c_str()); break;
        }
    }
}

// The run's own input, in this order every frame: the built-in player, the script, the recorder.
class RunDriver final : public eng::AppHost {
public:
    std::vector<eng::AppHost*> hosts;
    bool PollEvents(eng::Engine& engine) override {
        // Damaged data would leave the level without progress for ever: stop instead.
        if (DataFault::Any()) return false;
        bool running = true;
        for (eng::AppHost* h : hosts) running = h->PollEvents(engine) && running;
        return running;
    }
    void Present(eng::Engine& engine) override {
        for (eng::AppHost* h : hosts) h->Present(engine);
    }
    float StepOverride() const override {
        for (const eng::AppHost* h : hosts)
            if (const float s = h->StepOverride(); s > 0.f) return s;
        return 0.f;
    }
};

// The one place the run mode is chosen: window, offscreen or headless, each with its platform and
// renderer. The boot object is made once the platform is up and before the first frame.
int RunMode(const Options& options, eng::Engine& engine, eng::AppHost* input) {
    eng::AppConfig config;
    config.fixedStep = options.headless;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    RenderedRunHooks hooks;
    hooks.configure = [&engine](eng::Application&) {
        InstallWorldSystems(engine);
        eng::ScenePointer::Install(engine);
        // The renderer exists from here on; canvases and OnGUI labels (the kit's ad screens) draw into it.
        eng::RenderSystem* render = eng::RenderSystem::Current();
        eng::UiSystem::Install(engine, render ? &render->renderer() : nullptr);
        CreateBootObject(engine);
    };
    hooks.platformReady = ConnectPlatform;
    hooks.input = input;
    const int code = RunRendered(options, engine, config, hooks);
    DisconnectPlatform();
    return code;
}

// What an installation holds, and then the shape of every prefab, controller and settings file,
// before the saves are opened: one line per damaged file. An installed tree is checked against its
// own manifest (its files as shipped need no second look); a developer's tree against the list of
// files the build knows of and then file by file.
std::vector<std::string> CheckData(const std::filesystem::path& resources, bool installed) {
    std::error_code ec;
    const bool hasManifest = std::filesystem::exists(resources / eng::ResourceManifest::FILE_NAME, ec);
    std::vector<std::string> damaged;
    if (hasManifest) {
        damaged = eng::ResourceManifest::Check(resources);
    } else if (installed) {
        damaged.push_back(std::string(eng::ResourceManifest::FILE_NAME) + " is missing");
    }
    for (std::string& line : damaged) line = "Damaged installation: " + line;
    if (hasManifest || installed) return damaged;
    damaged = eng::ResourceManifest::Missing(resources, QK_BUILD_MANIFEST);
    for (std::string& line : damaged) line = "Damaged game data: " + line;
    for (std::string& line : CheckGameData(resources)) damaged.push_back(std::move(line));
    return damaged;
}

// Far more than any script needs; a larger input (/dev/zero) is not read to its end.
constexpr std::size_t MAX_SCRIPT_BYTES = 4u << 20;

// The script's text, or the one line saying why it cannot be had. Pipes and devices are read too,
// up to the cap.
std::optional<std::string> ReadScript(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (ec && ec != std::errc::no_such_file_or_directory) why = ec.message();
        return std::nullopt;
    }
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES) {
        why = "is larger than 4 MiB";
        return std::nullopt;
    }
    return text;
}

// A folder named on the command line that the run cannot use: one line and exit 2, before the
// file system throws from somewhere deep in the boot (a name too long, a file in the way).
std::optional<std::string> UnusableFolder(const std::filesystem::path& dir, bool mustExist) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (!std::filesystem::exists(status)) {
        if (mustExist) return std::string("not found");
        // Made later by the store; every part on the way must be a folder or absent.
        for (std::filesystem::path p = dir.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            const auto up = std::filesystem::status(p, ec);
            if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
            if (std::filesystem::exists(up)) {
                if (!std::filesystem::is_directory(up)) return p.string() + " is not a folder";
                break;
            }
        }
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(status)) return std::string("not a folder");
    // A folder the run may not list would read as one with every file missing.
    if (mustExist && (std::filesystem::directory_iterator(dir, ec), ec)) return ec.message();
    return std::nullopt;
}

}  // namespace

int RunGame(const Options& options, const std::string& argv0) {
    eng::Log::SetSilenced(options.quiet);
    DataFault::Clear();
    // A script is read and checked before anything starts, so a bad line costs no boot.
    std::optional<ScriptParse> script;
    if (!options.scriptFile.empty()) {
        std::string why;
        const std::optional<std::string> text = ReadScript(options.scriptFile, why);
        if (!text) {
            std::fprintf(stderr, "quiverkeep: cannot read the script %s%s%s\n", eng::EscapeControl(options.scriptFile).c_str(),
                         why.empty() ? "" : ": ", why.c_str());
            return 2;
        }
        script = ParseScript(*text);
        if (!script->error.empty()) {
            std::fprintf(stderr, "%s\n", eng::EscapeControl(script->error).c_str());
            return 2;
        }
    }
    for (const auto& [flag, dir, mustExist] : {std::tuple{"--resources", options.resourcesDir, true},
                                              std::tuple{"--data-dir", options.dataDir, false}}) {
        if (dir.empty()) continue;
        if (const auto why = UnusableFolder(dir, mustExist)) {
            std::fprintf(stderr, "quiverkeep: %s %s: %s\n", flag, eng::EscapeControl(dir).c_str(), why->c_str());
            return 2;
        }
    }

    bool installed = false;
    std::filesystem::path resources =
        options.resourcesDir.empty() ? DefaultResources(argv0, installed) : std::filesystem::path(options.resourcesDir);
    // A tree inside <prefix>/share/<folder> is an installation wherever it was named from.
    if (resources.lexically_normal().parent_path().filename() == GAME_FOLDER &&
        resources.lexically_normal().parent_path().parent_path().filename() == "share")
        installed = true;
    std::error_code resourcesError;
    if (!std::filesystem::is_directory(resources, resourcesError)) {
        std::fprintf(stderr, "quiverkeep: resources folder not found: %s\n", resources.string().c_str());
        return 2;
    }
    eng::Resources::SetRoot(resources);
    // Before the saves are opened: a damaged installation must not touch them.
    if (!options.dumpPrefs) {
        const auto checkStart = std::chrono::steady_clock::now();
        const std::vector<std::string> damaged = CheckData(resources, installed);
        for (const std::string& line : damaged) eng::Log::Error(line);
        if (!damaged.empty()) return ShowDamagedData(options, damaged);
        eng::Log::InfoF("installation checked in {:.1f} ms",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - checkStart).count());
    }

    std::filesystem::path dataDir = options.dataDir.empty() ? eng::DefaultDataDir(GAME_FOLDER) : std::filesystem::path(options.dataDir);
    if (options.dumpPrefs) {
        // Only looks: a damaged store stays where it is, and a missing one is not made.
        eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(
            dataDir, eng::SqlitePrefStore::DEFAULT_FILE_NAME, eng::SqlitePrefStore::Access::Inspect));
        DumpPrefs();
        return 0;
    }
    auto store = std::make_unique<eng::SqlitePrefStore>(dataDir);
    // One game per data folder: a second one would overwrite the first one's progress with its own.
    if (store->HeldElsewhere()) {
        std::fprintf(stderr, "quiverkeep: another game is running on the data folder %s; close it first\n",
                     eng::EscapeControl(dataDir.string()).c_str());
        return EXIT_FOLDER_IN_USE;
    }
    eng::PrefStore::SetCurrent(std::move(store));
    LocalSave::SetDataFolder(dataDir);
#if defined(__EMSCRIPTEN__)
    eng::BrowserStorage::Watch(dataDir);
#endif
    if (options.authorLayouts) {
        RegisterGameComponents();
        return RunLayoutAuthoring(resources.string());
    }

    std::uint64_t seed = options.seedGiven
                             ? options.seed
                             : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    StartGame(seed);
    eng::Camera::keepWidthOfAspect = FRAMING_ASPECT;
    // The screens in every run mode: the frame opens its windows through them.
    ConnectScreens();
    eng::Engine engine;
    // The kit boots itself beside the game; nothing of the game waits for it.
    Quorrel::KitOptions kit;
    kit.dataDir = dataDir;
    kit.headless = options.headless;
    if (!options.installerName.empty()) kit.installerName = options.installerName;
    Quorrel::InstallPublisherKit(engine.scene(), kit);

    // --level N enters that level through the transition, as the start button would.
    std::optional<DevLevelStart> devStart;
    if (options.startLevel > 0) devStart.emplace(options.startLevel);
    CityPreview city(options.city == "collect");
    if (!options.city.empty()) city.Install();
    RunDriver driver;
    std::unique_ptr<AutoPlayer> player;
    if (options.autoplay) {
        player = std::make_unique<AutoPlayer>(options.levels, stdout,
                                              options.pace > 0 ? options.pace : AutoPlayer::REACTION_SECONDS);
        driver.hosts.push_back(player.get());
    }
    std::unique_ptr<ScriptRunner> runner;
    if (script) {
        runner = std::make_unique<ScriptRunner>(std::move(script->commands), [] { return StateLine(); });
        driver.hosts.push_back(runner.get());
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>(options.recordFile);
        if (!recorder->Ok()) {
            std::fprintf(stderr, "quiverkeep: cannot write the recording %s\n", eng::EscapeControl(options.recordFile).c_str());
            return 2;
        }
        driver.hosts.push_back(recorder.get());
    }

    // A signal to stop ends the run through the quit path (the game saves), then exits 128 + signal.
    eng::QuitSignal::Install();
    int code = RunMode(options, engine, &driver);
    const int signal = eng::QuitSignal::Received();
    eng::QuitSignal::Uninstall();
    if (signal != 0) eng::Log::InfoF("stopped by signal {}", signal);
    if (DataFault::Any()) return ShowDamagedData(options, DataFault::Lines());
    if (player) player->PrintSummary();
    if (options.dumpState) {
        std::fputs((StateLine() + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    if (runner && runner->Error()) {
        std::fprintf(stderr, "%s\n", eng::EscapeControl(*runner->Error()).c_str());
        if (code == 0) code = 2;
    }
    if (recorder && !recorder->Finish()) {
        std::fprintf(stderr, "quiverkeep: the recording %s could not be written in full\n",
                     eng::EscapeControl(options.recordFile).c_str());
        if (code == 0) code = 2;
    }
    if (signal != 0 && code == 0) code = 128 + signal;
    return code;
}

int RunCommandLine(const std::vector<std::string>& args, const std::string& argv0, std::FILE* out, std::FILE* err) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(err, "quiverkeep: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(HelpText().c_str(), out);
        return 0;
    }
    try {
        return RunGame(*parsed.options, argv0);
    } catch (const std::filesystem::filesystem_error& e) {
        // What the checks above did not foresee still ends in one line, not an abort.
        std::fprintf(err, "quiverkeep: %s\n", eng::EscapeControl(e.what()).c_str());
        return 2;
    }
}

}  // namespace app
