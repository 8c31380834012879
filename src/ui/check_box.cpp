/*
 * Toggles a box on release and reports the change to the group that is its parent, if there is
 * one. Touches and calls from code both go through setState.
 */
#include "ui/check_box.h"

#include "base/app_run.h"
#include "ui/button.h"

namespace xq {
namespace {

struct CheckBoxDefaults {
    std::string imageName{CheckBox::s_imageName};
};

CheckBoxGroup* groupOf(const CheckBox& box) {
    return dynamic_cast<CheckBoxGroup*>(box.getParent());
}

}  // namespace

void CheckBox::changeDefaultImages(std::string_view pattern) {
    AppRun::local<CheckBoxDefaults>().imageName = pattern;
}

CheckBox::CheckBox(const std::vector<Picture>& pictures, const ImageOptions& options)
    : Choice(pictures.empty() ? picturesOf(AppRun::local<CheckBoxDefaults>().imageName) : pictures, options) {
}

void CheckBox::setState(bool checked) {
    // An unchanged state reports nothing, so a listener may set the same state again without
    // looping.
    if (checked == m_checked) return;
    // Stored before the report, so a listener that calls getResult sees the new state.
    m_checked = checked;
    setImageIndex(checked ? 1 : 0);
    if (const CheckBoxGroup* group = groupOf(*this)) group->m_cbFunc(group->getIndex(*this).value(), checked);
}

void CheckBox::onRelease() {
    if (const CheckBoxGroup* group = groupOf(*this); group && group->m_cbFunc) playClickSound();
    setState(!m_checked);
}

std::vector<int> CheckBoxGroup::getResult() const {
    std::vector<int> checked;
    int index = 0;
    for (const CheckBox* box : getMembers()) {
        // Counted before the test, so boxes that are off, on, on give 2 and 3.
        ++index;
        if (box->getState()) checked.push_back(index);
    }
    return checked;
}

}  // namespace xq
