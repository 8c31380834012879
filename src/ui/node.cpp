/*
 * Sets the clip again after each move or resize, so that it matches the node's current rectangle.
 */
#include "ui/node.h"

namespace xq {

ClippedNode::ClippedNode(Rect box) {
    Node::setPos(box.origin());
    Node::setSize(box.size());
    setClip(box);
}

void ClippedNode::setPos(Point pos) {
    Node::setPos(pos);
    setClip(getRect());
}

void ClippedNode::setSize(Size size) {
    Node::setSize(size);
    setClip(getRect());
}

}  // namespace xq
