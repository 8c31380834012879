#pragma once

#include <map>
#include <memory>
#include <optional>

#include "core/drawing_base.h"

namespace xq {

/// Draws nothing itself: it groups its children, and can take touches.
class DrawingEmpty : public DrawingBase {
public:
    DrawingEmpty();
};

/// Shows one of its pictures, stretched to its size, which begins as that of picture 0. It keeps a share of
/// each resource, so `DrawingImage(std::make_shared<ResImage>("drawable/tip.png"))` is complete.
class DrawingImage : public DrawingBase {
public:
    explicit DrawingImage(std::shared_ptr<ResBase> res, std::optional<NineGrid> grid = {});

    /// The part of picture `index` that shows.
    void setResRect(int index, Rect rect);
    virtual void setImageIndex(int index);
    void addImage(std::shared_ptr<ResBase> res, int index);
    void removeImage(int index);
    /// Picture 0 stays.
    void removeAllImage();

protected:
    /// The resource of a picture, for the subclass that knows what it gave.
    template <std::derived_from<ResBase> Res>
    Res& resource(int index = 0) const {
        return dynamic_cast<Res&>(*m_pictures.at(index));
    }

private:
    void keep(std::shared_ptr<ResBase> res, int index);

    std::map<int, std::shared_ptr<ResBase>> m_pictures;
};

/// An open line through the points of a resource.
class DrawingLine : public DrawingBase {
public:
    explicit DrawingLine(std::shared_ptr<ResBase> points);

    /// The width of the stroke.
    void setWidth(double width);
    double getWidth() const { return m_lineWidth; }
    /// The first and the last point that are drawn, counted from 0.
    void setBeginEnd(int begin, int end);

private:
    std::shared_ptr<ResBase> m_points;
    double m_lineWidth = 1;
};

class DrawingPolygon : public DrawingBase {
public:
    explicit DrawingPolygon(std::shared_ptr<ResBase> points);

    void setLineWidth(double width);
    double getLineWidth() const { return m_lineWidth; }
    void setFill(bool fill);
    bool isFill() const { return m_doFill; }

private:
    std::shared_ptr<ResBase> m_points;
    double m_lineWidth = 1;
    bool m_doFill = false;
};

}  // namespace xq
