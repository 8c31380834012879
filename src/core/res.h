#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/geometry.h"

namespace xq {

/// A picture file, or one rectangle of a sheet of pictures. Any path converts to it.
struct Picture {
    Picture(std::string path) : file(std::move(path)) {}
    Picture(std::string_view path) : file(path) {}
    Picture(const char* path) : file(path) {}
    Picture(std::string path, Rect part) : file(std::move(path)), rect(part) {}

    bool operator==(const Picture&) const = default;

    std::string file;
    std::optional<Rect> rect;
};

/// What a drawing shows. A resource that is made again keeps its id, so its drawings follow.
class ResBase {
public:
    ResBase(const ResBase&) = delete;
    ResBase& operator=(const ResBase&) = delete;
    virtual ~ResBase();

    int id() const { return m_resID; }
    void setDebugName(std::string_view name);

    /// The size that a drawing takes from it.
    Size getSize() const { return m_size; }
    /// The part of the picture that it stands for, unless that is the whole.
    const std::optional<Rect>& getSubRect() const { return m_subTex; }

protected:
    explicit ResBase(int id) : m_resID(id) {}

    /// Takes the size from `part`, or else from what the engine has just loaded or rendered.
    void measure(std::optional<Rect> part = {});

private:
    int m_resID;
    Size m_size;
    std::optional<Rect> m_subTex;
};

class ResImage : public ResBase {
public:
    /// `ResConfig` decides what is not given. A file that cannot be loaded shows nothing.
    explicit ResImage(const Picture& picture, std::optional<PixelFormat> format = {},
                      std::optional<ImageFilter> filter = {});

    /// Keeps the format and the filter.
    void setFile(const Picture& picture);
    void releaseImage();
    void reloadImage();

    const std::string& getFileName() const { return m_fileName; }
    PixelFormat getFormat() const { return m_fmt; }
    ImageFilter getFilter() const { return m_filter; }

private:
    ResImage(const Picture& picture, std::string fileName, PixelFormat format, ImageFilter filter);

    std::string m_fileName;
    PixelFormat m_fmt;
    ImageFilter m_filter;
};

struct TextStyle {
    TextAlign align = kTextAlignLeft;
    std::string font = {};
    int fontSize = 24;
    Color color = kBlack;
    TextLines lines = kTextSingleLine;
};

/// A rendered text, given in the display's encoding. A side of the box that is 0 takes the text's own extent.
class ResText : public ResBase {
public:
    ResText(std::string text, Size box, TextStyle style);

    /// Without a box it renders into the size of the last rendering.
    void setText(std::string text, std::optional<Size> box = {}, std::optional<Color> color = {});

    const std::string& getText() const { return m_str; }
    const TextStyle& getStyle() const { return m_style; }

private:
    std::string m_str;
    TextStyle m_style;
};

/// As the points of a line or polygon, the numbers are x, y, x, y...
class ResDoubleArray : public ResBase {
public:
    explicit ResDoubleArray(const std::vector<double>& values);
    void setData(const std::vector<double>& values);
};

class ResIntArray : public ResBase {
public:
    explicit ResIntArray(const std::vector<int>& values);
    void setData(const std::vector<int>& values);
};

/// The outline of a rounded rectangle, clockwise from the start of the top left corner.
class ResRectRound : public ResDoubleArray {
public:
    ResRectRound(Rect rect, double radius, int pointsPerCorner);
};

/// The same outline, walked in either direction from its point number `start`, counted from 0.
class ResRectRoundInterpolate : public ResDoubleArray {
public:
    ResRectRoundInterpolate(Rect rect, double radius, int pointsPerCorner, bool clockwise, int start);
};

}  // namespace xq
