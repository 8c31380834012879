/*
 * Runs app code on an engine without a display and ends the program once that engine has counted
 * an error. Errors are looked for after each entry, after each advance of the clock, and a last
 * time after shutdown.
 */
#include "support/headless_app.h"

#include "core/native_event.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

void initGame(int /*width*/, int /*height*/) {
    NativeEvent::initGame();
}

}  // namespace

HeadlessApp::HeadlessApp(std::string_view platform, const Runtime::LoadEntry& load)
    : m_runtime(load ? load : initGame, initGame),
      m_engine({.headless = true,
                .platform = std::string(platform),
                .size = Size{160, 90},
                .dataDir = m_folder.path(),
                .assetDir = load ? assetFolder() : m_folder.path()}) {
    m_engine.start(m_runtime);
}

HeadlessApp::~HeadlessApp() {
    m_engine.shutdown();
    requireNoError();
}

void HeadlessApp::enter(const std::function<void()>& code) {
    m_engine.enter(code);
    while (m_engine.pump()) continue;
    // Checked only when the pump has run dry, so that a fault in delivered code counts as well.
    requireNoError();
}

void HeadlessApp::advance(std::chrono::milliseconds time) {
    m_engine.advance(time);
    requireNoError();
}

void HeadlessApp::requireNoError() {
    if (m_engine.errorCount() == 0) return;
    const std::string error = m_engine.system().getString(platform::sys::kScriptError).value_or("");
    require(false, "no exception leaves the app: " + error);
}

}  // namespace xq::fuzz
