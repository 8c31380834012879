#pragma once

#include <functional>

#include "platform/entries.h"

namespace xq {

/// The app as the engine sees it: `engine.start(runtime)`. It keeps nothing of a run.
class Runtime final : public platform::Entries {
public:
    using LoadEntry = std::function<void(int width, int height)>;

    /// Each is called in a fresh run: `load` at launch and after `System::restart`, `errorLoad` after an
    /// exception.
    Runtime(LoadEntry load, LoadEntry errorLoad);

    void onLoad(int width, int height) override;
    void onErrorLoad(int width, int height) override;
    void onShutdown() override;

    void onRawTouch(FingerAction action, double x, double y, platform::DrawingId drawing) override;
    void onHostCall() override;
    void onBackPressed() override;
    void onKeyCode(int code) override;
    void onPause() override;
    void onResume() override;
    void onTimeout() override;
    void onTextInputClosed(const std::string& tag, const std::string& text, bool accepted) override;

private:
    LoadEntry m_load;
    LoadEntry m_errorLoad;
};

}  // namespace xq
