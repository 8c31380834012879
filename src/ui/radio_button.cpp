/*
 * Keeps at most one button of a group selected. The group alone holds the selection, as a weak
 * reference, and a button asks its parent for its state, so a button outside a group always reads
 * as off. A release and `setSelected` both go through `RadioButton::setState` to `select`, which
 * swaps the pictures and then calls the listener.
 */
#include "ui/radio_button.h"

#include "base/app_run.h"

namespace xq {
namespace {

struct RadioButtonDefaults {
    std::string imageName{RadioButton::s_imageName};
};

RadioButtonGroup* groupOf(const RadioButton& button) {
    return dynamic_cast<RadioButtonGroup*>(button.getParent());
}

}  // namespace

void RadioButton::changeDefaultImages(std::string_view pattern) {
    AppRun::local<RadioButtonDefaults>().imageName = pattern;
}

RadioButton::RadioButton(const std::vector<Picture>& pictures, const ImageOptions& options)
    : Choice(pictures.empty() ? picturesOf(AppRun::local<RadioButtonDefaults>().imageName) : pictures,
             options) {}

void RadioButton::setState() {
    // A button that is already selected stays so, and the listener hears nothing.
    if (RadioButtonGroup* group = groupOf(*this); group && !getState()) group->select(*this);
}

bool RadioButton::getState() const {
    const RadioButtonGroup* group = groupOf(*this);
    return group && group->m_lastCheckedRadioButton.get() == this;
}

Owned<DrawingBase> RadioButtonGroup::removeChild(DrawingBase& child) {
    // The selection is cleared and the button gets its first picture back before it leaves,
    // without a call to the listener.
    if (m_lastCheckedRadioButton.get() == &child)
        std::exchange(m_lastCheckedRadioButton, {})->setImageIndex(0);
    return Node::removeChild(child);
}

std::optional<int> RadioButtonGroup::getResult() const {
    return m_lastCheckedRadioButton ? getIndex(*m_lastCheckedRadioButton.get()) : std::nullopt;
}

void RadioButtonGroup::setSelected(int index) {
    if (RadioButton* button = getMember(index)) button->setState();
}

void RadioButtonGroup::select(RadioButton& button) {
    // Has to be read before the reference moves on, or it would give the new button's index.
    const std::optional<int> previous = getResult();
    if (m_lastCheckedRadioButton) m_lastCheckedRadioButton->setImageIndex(0);
    m_lastCheckedRadioButton = &button;
    button.setImageIndex(1);
    m_cbFunc(getIndex(button).value(), previous);
}

}  // namespace xq
