#pragma once

#include "core/drawing.h"

namespace xq {

/// Only holds children.
class Node : public DrawingEmpty {};

/// A node that shows nothing outside its own rectangle.
class ClippedNode : public Node {
public:
    explicit ClippedNode(Rect box);

    using Node::setPos;
    using Node::setSize;
    void setPos(Point pos) override;
    void setSize(Size size) override;
};

}  // namespace xq
