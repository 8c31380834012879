#pragma once

#include <optional>
#include <string_view>

#include "core/duration.h"
#include "ui/image.h"
#include "ui/scroller.h"

namespace xq {

/// Shows which part of scrolled content is in view. It never shows while all of it is.
class ScrollBar : public Image {
public:
    static constexpr std::string_view s_bgImage = "ui/scroll.png";
    static constexpr Millis s_invisibleTime{300};

    /// For the bars that are made from now on.
    static void changeDefaultImages(std::string_view file = s_bgImage);

    /// The track starts at `top` and is as high as the view.
    ScrollBar(Point top, double barWidth, double viewHeight, double scrollHeight);

    /// These place the bar again and hide it.
    void setViewHeight(double viewHeight);
    void setScrollHeight(double scrollHeight);

    void setBgImage(std::optional<std::string_view> file = {});
    void setInvisibleTime(Millis time = s_invisibleTime) { m_invisibleTime = time; }

    /// Places the bar for an offset of the content, and shows it.
    void setScrollPos(double scrollY);
    void forceUpdate() { setScrollPos(m_scrollY); }
    /// Places the bar for a scroller's report, and fades it out if that is the last.
    void follow(const Scroller::Report& report);

    /// False fades the bar out.
    void setVisible(bool visible) override;
    void setVisibleImmediately(bool visible = false);

    using Image::removeProp;
    /// Ends a fade, so that the bar is opaque again.
    void removeProp();

private:
    bool isNeeded() const { return m_viewHeight < m_scrollHeight; }

    double m_startY;
    double m_viewHeight;
    double m_scrollHeight;
    double m_scrollY = 0;
    Millis m_invisibleTime = s_invisibleTime;
};

}  // namespace xq
