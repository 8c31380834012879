/*
 * Draws one line of performance figures over the scene and rewrites it from a repeating two-second
 * timer that the overlay itself owns.
 */
#include "core/framerate.h"

#include <fmt/core.h>

#include "base/app_run.h"
#include "core/drawing.h"
#include "core/system.h"
#include "core/timer.h"

namespace xq {
namespace {

constexpr Size BOX{240, 30};
constexpr int LEVEL = 199;
constexpr int MEGABYTE = 1024 * 1024;

class FrameRateOverlay : public DrawingImage {
public:
    FrameRateOverlay() : DrawingImage(std::make_shared<ResText>(" ", BOX, TextStyle{.color = kWhite})) {
        setLevel(LEVEL);
        addToRoot();
        m_timer.every(2s, {this, &FrameRateOverlay::update});
    }

private:
    void update() {
        // The texture figure is raised by one after the division, so 4194304 bytes read as 5M and
        // nothing allocated reads as 1M.
        const std::string figures =
            fmt::format("{}fps {}ts {}M", System::getFrameRate(), System::getTextureSwitch(),
                        System::getTextureAlloc() / MEGABYTE + 1);
        resource<ResText>().setText(figures, BOX);
    }

    Timer m_timer;
};

}  // namespace

void showFrameRate() {
    AppRun::local<FrameRateOverlay>();
}

}  // namespace xq
