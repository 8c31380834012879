/*
 * Pairs each drawable kind with its node in the engine's scene. A constructor has the scene make
 * the node and gives its id to DrawingBase, and later calls address the node through that handle.
 * The resources behind a node are shared, and are held here for as long as the node may use them.
 */
#include "core/drawing.h"

#include "core/scene_access.h"

namespace xq {

DrawingEmpty::DrawingEmpty() : DrawingBase(scene().createNode().value) {}

DrawingImage::DrawingImage(std::shared_ptr<ResBase> res, std::optional<NineGrid> grid)
    : DrawingBase(scene().createImageDrawing(handle(*res), res->getSize(), grid).value, res->getSize()) {
    keep(std::move(res), 0);
}

void DrawingImage::keep(std::shared_ptr<ResBase> res, int index) {
    // The part has to be read before the pointer is moved into the map. A resource without one
    // leaves the rectangle alone.
    if (const auto& part = res->getSubRect()) setResRect(index, *part);
    m_pictures[index] = std::move(res);
}

void DrawingImage::setResRect(int index, Rect rect) {
    scene().setImageRect(handle(*this), index, rect);
}

void DrawingImage::setImageIndex(int index) {
    scene().setImageIndex(handle(*this), index);
}

void DrawingImage::addImage(std::shared_ptr<ResBase> res, int index) {
    // The scene takes the new picture first, because keep sets a rectangle on that index and drops
    // the share of the picture that stood there.
    scene().addImage(handle(*this), index, handle(*res));
    keep(std::move(res), index);
}

void DrawingImage::removeImage(int index) {
    // Picture 0 came with the node and can't be taken out, so the request is ignored.
    if (index == 0) return;
    scene().removeImage(handle(*this), index);
    m_pictures.erase(index);
}

void DrawingImage::removeAllImage() {
    scene().removeAddedImages(handle(*this));
    std::erase_if(m_pictures, [](const auto& picture) { return picture.first != 0; });
}

DrawingLine::DrawingLine(std::shared_ptr<ResBase> points)
    : DrawingBase(scene().createLine(handle(*points)).value), m_points(std::move(points)) {}

void DrawingLine::setWidth(double width) {
    m_lineWidth = width;
    scene().setLineWidth(handle(*this), width);
}

void DrawingLine::setBeginEnd(int begin, int end) {
    scene().setLineRange(handle(*this), begin, end);
}

DrawingPolygon::DrawingPolygon(std::shared_ptr<ResBase> points)
    : DrawingBase(scene().createPolygon(handle(*points)).value), m_points(std::move(points)) {}

void DrawingPolygon::setLineWidth(double width) {
    m_lineWidth = width;
    scene().setLineWidth(handle(*this), width);
}

void DrawingPolygon::setFill(bool fill) {
    m_doFill = fill;
    scene().setFilled(handle(*this), fill);
}

}  // namespace xq
