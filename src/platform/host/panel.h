#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/panel_style.h"
#include "platform/input.h"
#include "platform/paint/display_list.h"

namespace xq::platform {

/// A modal panel of the host in the middle of the screen: a title, and rows of buttons that are worked
/// with the six keys or by touch.
class Panel : public Artwork {
public:
    Rect screenRect() const;
    /// Changes whenever the look may have.
    int revision() const { return m_revision; }
    bool isClosed() const { return m_closed; }

    virtual void onKey(Key key);
    void onTouch(FingerAction action, Point onScreen);
    /// All that can be read on it, the title first.
    std::vector<std::string> texts() const;
    void draw(Canvas& canvas) const final;

protected:
    struct Button {
        std::string caption;
        std::function<void()> action;
        style::Face face = style::Face::Plain;
        /// Off for a button whose face the panel fills in itself.
        bool captioned = true;
        Rect rect;
    };

    struct Slot {
        int row = 0;
        int column = 0;

        bool operator==(const Slot&) const = default;
    };

    /// In the middle of the screen, or at `top` from its upper edge.
    Panel(std::string title, Size size, std::optional<double> top = {})
        : m_title(std::move(title)), m_size(size), m_top(top) {}

    /// What Back does.
    virtual void cancel() = 0;
    /// Draws over the buttons' faces.
    virtual void drawContent(Canvas& canvas) const = 0;
    virtual std::vector<std::string> contentTexts() const = 0;

    /// Divides `area` into `columns` equal cells, or one for each button, and fills them from the left.
    void addRow(const Rect& area, std::vector<Button> buttons, int columns = 0);
    void clearRows() { m_rows.clear(); }
    const std::vector<std::vector<Button>>& rows() const { return m_rows; }

    Slot focus() const { return m_focus; }
    /// A negative row or column counts from the end.
    void setFocus(Slot slot);

    /// The strip between the margins at this height.
    Rect band(double top, double height) const;
    void changed() { ++m_revision; }
    /// For a panel that grows as it is used.
    void resize(Size size, std::optional<double> top) {
        m_size = size;
        m_top = top;
        changed();
    }
    void close() { m_closed = true; }

private:
    const Button& buttonAt(Slot slot) const { return m_rows[slot.row][slot.column]; }
    std::optional<Slot> slotAt(Point point) const;
    void moveVertically(int step);
    void activate();

    std::string m_title;
    Size m_size;
    std::optional<double> m_top;
    std::vector<std::vector<Button>> m_rows;
    Slot m_focus;
    std::optional<Slot> m_pressed;
    int m_revision = 0;
    bool m_closed = false;
};

}  // namespace xq::platform
