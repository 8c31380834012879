#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/image.h"
#include "ui/node.h"

namespace xq {

/// What check boxes and radio buttons share: picture 0 for off and 1 for on, and children, such as a label,
/// that take touches for them.
class Choice : public Images {
public:
    void addChild(Owned<DrawingBase> child) override;

    /// Whether it takes touches. The look stays.
    void setEnable(bool enable) { m_enable = enable; }

protected:
    Choice(const std::vector<Picture>& pictures, const ImageOptions& options);

    /// The two pictures of a pattern with "%d" in it.
    static std::vector<Picture> picturesOf(std::string_view pattern);

    /// A finger was lifted from the enabled control.
    virtual void onRelease() = 0;

private:
    void onTouch(const TouchEvent& touch);

    bool m_enable = true;
};

/// Its members are its children of one kind, counted from 1 in the order of their addition.
template <class Member>
class ChoiceGroup : public Node {
public:
    std::optional<int> getIndex(const DrawingBase& member) const {
        int index = 0;
        for (const Member* each : getMembers()) {
            ++index;
            if (each == &member) return index;
        }
        return std::nullopt;
    }

    void setEnable(bool enable) {
        for (Member* member : getMembers()) member->setEnable(enable);
    }

protected:
    std::vector<Member*> getMembers() const {
        std::vector<Member*> members;
        for (const auto& child : getChildren()) {
            if (auto* member = dynamic_cast<Member*>(child.get())) members.push_back(member);
        }
        return members;
    }

    Member* getMember(int index) const {
        const std::vector<Member*> members = getMembers();
        return index >= 1 && index <= std::ssize(members) ? members[index - 1] : nullptr;
    }

    Owned<Member> takeMember(Member* member) {
        return Owned<Member>(member ? static_cast<Member*>(removeChild(*member).release()) : nullptr);
    }
};

}  // namespace xq
