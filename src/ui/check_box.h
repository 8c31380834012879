#pragma once

#include <string_view>
#include <vector>

#include "ui/choice.h"

namespace xq {

class CheckBox : public Choice {
public:
    static constexpr std::string_view s_imageName = "ui/checkBox%d.png";

    /// For the boxes that are made from now on.
    static void changeDefaultImages(std::string_view pattern = s_imageName);

    /// Without pictures it takes the default ones.
    explicit CheckBox(const std::vector<Picture>& pictures = {}, const ImageOptions& options = {});

    /// A change is reported to the group's listener, as that of a touch is, but without a sound.
    void setState(bool checked);
    bool getState() const { return m_checked; }

private:
    void onRelease() override;

    bool m_checked = false;
};

class CheckBoxGroup : public ChoiceGroup<CheckBox> {
public:
    /// Gets the index of the box and its new state.
    using Listener = Callback<void(int, bool)>;

    CheckBox& addCheckBox(Owned<CheckBox> box) { return attachChild(std::move(box)); }
    /// These give null where there is no such member.
    CheckBox* getCheckBox(int index) const { return getMember(index); }
    Owned<CheckBox> removeCheckBox(CheckBox& box) { return takeMember(&box); }
    Owned<CheckBox> removeCheckBoxByIndex(int index) { return takeMember(getMember(index)); }

    /// The indices of the checked boxes, ascending.
    std::vector<int> getResult() const;
    void setOnChange(Listener listener) { m_cbFunc = std::move(listener); }

private:
    friend class CheckBox;

    Listener m_cbFunc;
};

}  // namespace xq
