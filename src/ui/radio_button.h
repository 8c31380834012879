#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/choice.h"

namespace xq {

class RadioButton : public Choice {
public:
    static constexpr std::string_view s_imageName = "ui/radioButton%d.png";

    /// For the buttons that are made from now on.
    static void changeDefaultImages(std::string_view pattern = s_imageName);

    /// Without pictures it takes the default ones.
    explicit RadioButton(const std::vector<Picture>& pictures = {}, const ImageOptions& options = {});

    /// Selects this button in its group.
    void setState();
    bool getState() const;

private:
    void onRelease() override { setState(); }
};

class RadioButtonGroup : public ChoiceGroup<RadioButton> {
public:
    /// Gets the index of the selected button and that of the one before it.
    using Listener = Callback<void(int, std::optional<int>)>;

    RadioButton& addButton(Owned<RadioButton> button) { return attachChild(std::move(button)); }
    /// These give null where there is no such member.
    Owned<RadioButton> removeButton(RadioButton& button) { return takeMember(&button); }
    Owned<RadioButton> removeButtonByIndex(int index) { return takeMember(getMember(index)); }
    Owned<DrawingBase> removeChild(DrawingBase& child) override;

    std::optional<int> getResult() const;
    /// A change is reported to the listener. An index without a button changes nothing.
    void setSelected(int index);
    void setOnChange(Listener listener) { m_cbFunc = std::move(listener); }

private:
    friend class RadioButton;

    void select(RadioButton& button);

    WeakRef<RadioButton> m_lastCheckedRadioButton;
    Listener m_cbFunc;
};

}  // namespace xq
