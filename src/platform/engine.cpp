/*
 * Builds an engine's parts, starts and ends the app's runs, and guards the calls into app code.
 * Such calls go through `enter`, which has `attempt` run them inside the current `AppRun` and turn
 * an exception into a recorded error. A restart or an error is only noted in `handover` while app
 * code runs. Once the outermost entry is over, `handOver` acts on it: it replaces the run and
 * raises the load or the error entry.
 */
#include "platform/engine.h"

#include <stdexcept>

#include <malloc.h>

#include "base/log.h"
#include "platform/engine_parts.h"

namespace xq::platform {
namespace {

/// The first value of every run, and so the last to go.
struct RunOwner {
    Engine* engine = nullptr;
};

constexpr int kWidth = static_cast<int>(kScreen.width);
constexpr int kHeight = static_cast<int>(kScreen.height);

// Rounds down: 16,666,667 ns gives 16.
int toMilliseconds(Clock::Duration time) {
    return static_cast<int>(std::chrono::floor<std::chrono::milliseconds>(time).count());
}

std::optional<Window> windowFor(const EngineOptions& options, Engine& engine) {
    if (options.headless) return std::nullopt;
    // Pictures get pages of their own, so that one that leaves the cache leaves the process too.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    return std::optional<Window>(std::in_place, options, engine);
}

}  // namespace

// Members are built in the order in which `Parts` declares them: `services` needs `mailbox` and
// `panels`, and `sceneData` needs `services`. The owner's `m_parts` is still null meanwhile, so
// nothing built here may call the engine's methods yet.
Engine::Parts::Parts(Engine& owner, EngineOptions given)
    : engine(owner),
      options(std::move(given)),
      clock(options.headless),
      panels(mailbox),
      services({options.dataDir, options.picturesDir, options.enginePath, options.socketTimings}, mailbox,
               panels),
      window(windowFor(options, owner)),
      audio(options.assetDir, !options.headless),
      sceneData{.clock = clock,
                .folders = {options.assetDir, services.dataFolder().pictures()},
                .codePageText = options.platform == kPlatformWin32} {
    publishValues();
    if (window) mailbox.setWakeHook(&Window::wake);
    services.host().entries().onCall = Callback<void()>::unowned([this] { raise(&Entries::onHostCall); });
}

Engine::Parts::~Parts() {
    // The window is destroyed before the services and the mailbox, so a letter posted in between
    // must not try to wake it.
    mailbox.setWakeHook({});
}

void Engine::Parts::publishValues() {
    system.set(sys::kPlatform, options.platform);
    system.set(sys::kResolution, std::string(kScreen1920x1080));
    system.set(sys::kScreenWidth, kWidth);
    system.set(sys::kScreenHeight, kHeight);
    system.set(sys::kLanguage, std::string(kZhLang));
    system.set(sys::kCountry, "CN");
    system.set(sys::kWindowsGuid, services.dataFolder().deviceId());
    system.provide(sys::kResNum, [this] { return scene.counts().resources; });
    system.provide(sys::kAnimNum, [this] { return scene.counts().anims; });
    system.provide(sys::kPropNum, [this] { return scene.counts().props; });
    system.provide(sys::kDrawingNum, [this] { return scene.counts().drawings; });
    system.provide(sys::kTickTime, [this] { return toMilliseconds(sceneData.tickTime); });
    system.provide(sys::kFrameTime, [this] { return toMilliseconds(frameTime); });
    system.provide(sys::kTextureAlloc, [this] { return static_cast<int>(compositor.pictureBytes()); });
    system.provide(sys::kTextureSwitch, [this] { return compositor.picturesDrawn(); });
    // Filters again from the present moment, because `recentFrames` is trimmed only when a frame
    // is painted. At 10 s, frames begun at 8.9, 9.2 and 9.9 s give 2.
    system.provide(sys::kFrameRate, [this] {
        const auto since = clock.elapsed() - std::chrono::seconds(1);
        return static_cast<int>(std::ranges::count_if(recentFrames, [&](auto time) { return time > since; }));
    });
}

bool Engine::Parts::enter(const std::function<void()>& code) {
    // A nested call lets its exception travel on to the outermost entry, which records it and does
    // the handover.
    if (inEntry) {
        code();
        return true;
    }
    const bool completed = attempt(code);
    // An error outranks a restart that the same entry asked for. On "win32" with the switch off,
    // that restart still stands.
    if (!completed && (options.platform != kPlatformWin32 || isOn(sys::kErrorEntryInWin32))) {
        handover = Handover::Error;
    }
    handOver();
    // Comes after the handover, because `beginRun` resets the panels. If the error screen failed
    // as well, the text is that later error.
    if (!completed && isOn(sys::kAlertError))
        panels.showMessage(system.getString(sys::kScriptError).value_or(""));
    return completed;
}

void Engine::Parts::raise(const std::function<void(Entries&)>& entry) {
    if (entries) enter([&] { entry(*entries); });
}

bool Engine::Parts::attempt(const std::function<void()>& code) {
    const int errorsBefore = errors;
    inEntry = true;
    try {
        const AppRun::Scope scope(*run);
        const CallScope call;
        code();
    } catch (const std::exception& error) {
        recordError(error.what());
    } catch (...) {
        recordError("unknown error");
    }
    inEntry = false;
    return errors == errorsBefore;
}

void Engine::Parts::recordError(const std::string& what) {
    ++errors;
    log::error("Uncaught error: {}", what);
    system.set(sys::kScriptError, what);
}

void Engine::Parts::handOver() {
    // Loops because the error screen may itself ask for a restart; a load entry's own request is
    // dealt with by the nested `enter`. Without entries, before `start` or after `shutdown`, the
    // request is dropped.
    while (entries && handover != Handover::None) {
        const bool afterError = handover == Handover::Error;
        beginRun();
        handover = Handover::None;
        if (!afterError) {
            enter([this] { entries->onLoad(kWidth, kHeight); });
        } else {
            // An error screen that fails is left as far as it got: loading it again would never end.
            attempt([this] { entries->onErrorLoad(kWidth, kHeight); });
        }
    }
    handover = Handover::None;
}

void Engine::Parts::beginRun() {
    // Destructors in the old run may call `enter`. With this set, their code runs directly instead
    // of starting an entry while `run` is null. `attempt` clears it again.
    inEntry = true;
    run.reset();
    run = std::make_unique<AppRun>();
    // What the old run has left behind may own objects that need a run to die in.
    attempt([this] {
        AppRun::emplace<RunOwner>(RunOwner{&engine});
        scene.clear();
        services.reset();
        panels.reset();
        audio.stopMusic(true);
    });
}

Engine::Engine(EngineOptions options) : m_parts(std::make_unique<Parts>(*this, std::move(options))) {
    m_parts->beginRun();
}

Engine::~Engine() {
    // Without entries nothing is raised during the teardown. What the old run leaves behind dies
    // in a fresh run, which goes last.
    m_parts->entries = nullptr;
    m_parts->beginRun();
    m_parts->run.reset();
}

Engine& Engine::current() {
    const RunOwner* owner = AppRun::find<RunOwner>();
    if (!owner) throw std::logic_error("the current run belongs to no engine");
    return *owner->engine;
}

const EngineOptions& Engine::options() const {
    return m_parts->options;
}

Scene& Engine::scene() {
    return m_parts->scene;
}

Audio& Engine::audio() {
    return m_parts->audio;
}

SystemValues& Engine::system() {
    return m_parts->system;
}

Clock& Engine::clock() {
    return m_parts->clock;
}

Services& Engine::services() {
    return m_parts->services;
}

void Engine::start(Entries& entries) {
    m_parts->entries = &entries;
    m_parts->raise([](Entries& app) { app.onLoad(kWidth, kHeight); });
}

void Engine::shutdown() {
    m_parts->isShutDown = true;
    // Taking `entries` away first makes a second call do nothing, and keeps an exception in
    // `onShutdown` from leading to the error entry.
    if (Entries* entries = std::exchange(m_parts->entries, nullptr)) enter([&] { entries->onShutdown(); });
}

void Engine::exit() {
    m_parts->exitRequested = true;
}

bool Engine::exitRequested() const {
    return m_parts->exitRequested;
}

void Engine::restart() {
    // Outside an entry the load entry has been raised by the time this returns; inside one the
    // request waits for the outermost entry to end.
    enter([this] { m_parts->handover = Parts::Handover::Restart; });
}

bool Engine::enter(const std::function<void()>& code) {
    return m_parts->enter(code);
}

int Engine::errorCount() const {
    return m_parts->errors;
}

}  // namespace xq::platform
