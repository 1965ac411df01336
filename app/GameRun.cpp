#include "app/GameRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/PrefStore.h"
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ScenePointer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "publisher_kit/KitInstall.h"
#include "puzzle/authoring/LayoutAuthoring.h"
#include "app/RenderedRun.h"
#include "data/save/LocalSave.h"
#include "frame/boot/DataFault.h"
#include "game/BootWiring.h"
#include "game/GameComponents.h"
#include "frame/boot/Launch.h"
#include "ui/UIRootTwoD.h"

namespace app {
namespace {

// The shipped data: beside the binary when installed (<prefix>/bin and <prefix>/share/quiverkeep,
// or a plain resources folder), else the source tree it was built from.
std::filesystem::path DefaultResources(const std::string& argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, ec);
    if (exe.is_relative() || !std::filesystem::exists(exe, ec)) {
        // Started through PATH: the kernel knows where the binary is.
        if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) exe = self;
    }
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        for (const std::filesystem::path& candidate : {dir / "share" / GAME_FOLDER / "resources", dir / "resources"})
            if (std::filesystem::is_directory(candidate / "refdata", ec)) return candidate;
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
        eng::PhysicsWorld::Install(engine);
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

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

void ConnectPlatform(eng::Platform& platform, eng::Application& application) {
    Launch::Boot().keepScreenAwake = [&platform] { platform.SetScreenSaverEnabled(false); };
    if (const int hz = platform.DisplayRefreshRate(); hz > 0) UIRootTwoD::displayRefreshRate = hz;
    UIRootTwoD::applyTargetFrameRate = [&application](int fps) { application.SetTargetFrameRate(fps); };
}

void DisconnectPlatform() {
    Launch::Boot().keepScreenAwake = nullptr;
    UIRootTwoD::applyTargetFrameRate = nullptr;
}

int RunGame(const Options& options, const std::string& argv0) {
    eng::Log::SetSilenced(options.quiet);
    DataFault::Clear();
    // A script is read and checked before anything starts, so a bad line costs no boot.
    std::optional<ScriptParse> script;
    if (!options.scriptFile.empty()) {
        std::string text;
        if (!ReadText(options.scriptFile, text)) {
            std::fprintf(stderr, "quiverkeep: cannot read the script %s\n", options.scriptFile.c_str());
            return 2;
        }
        script = ParseScript(text);
        if (!script->error.empty()) {
            std::fprintf(stderr, "%s\n", script->error.c_str());
            return 2;
        }
    }

    std::filesystem::path resources =
        options.resourcesDir.empty() ? DefaultResources(argv0) : std::filesystem::path(options.resourcesDir);
    if (!std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "quiverkeep: resources folder not found: %s\n", resources.string().c_str());
        return 2;
    }
    eng::Resources::SetRoot(resources);
    // Before the saves are opened: a damaged installation must not touch them.
    if (!options.dumpPrefs) {
        const auto checkStart = std::chrono::steady_clock::now();
        std::vector<std::string> damaged = eng::ResourceManifest::Check(resources);
        for (std::string& line : damaged) {
            line = "Damaged installation: " + line;
            eng::Log::Error(line);
        }
        if (!damaged.empty()) return ShowDamagedData(options, damaged);
        eng::Log::InfoF("installation checked in {:.1f} ms",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - checkStart).count());
    }

    std::filesystem::path dataDir = options.dataDir.empty() ? eng::DefaultDataDir(GAME_FOLDER) : std::filesystem::path(options.dataDir);
    eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(dataDir));
    LocalSave::SetDataFolder(dataDir);
#if defined(__EMSCRIPTEN__)
    eng::BrowserStorage::Watch(dataDir);
#endif
    if (options.dumpPrefs) {
        DumpPrefs();
        return 0;
    }
    if (options.authorLayouts) {
        RegisterGameComponents();
        return RunLayoutAuthoring(resources.string());
    }

    std::uint64_t seed = options.seedGiven
                             ? options.seed
                             : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::Seed(seed);
    eng::Log::InfoF("seed {}", seed);

    RegisterGameComponents();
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
            std::fprintf(stderr, "quiverkeep: cannot write the recording %s\n", options.recordFile.c_str());
            return 2;
        }
        driver.hosts.push_back(recorder.get());
    }

    int code = RunMode(options, engine, &driver);
    if (DataFault::Any()) return ShowDamagedData(options, DataFault::Lines());
    if (player) player->PrintSummary();
    if (options.dumpState) {
        std::fputs((StateLine() + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    if (runner && runner->Error()) {
        std::fprintf(stderr, "%s\n", runner->Error()->c_str());
        if (code == 0) code = 2;
    }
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
    return RunGame(*parsed.options, argv0);
}

}  // namespace app
