/*
 * Creates scene resources for images, rendered texts and number arrays, and replaces their content
 * under an unchanged id. Images and texts measure themselves after each creation or replacement,
 * because getSize returns a stored value. Rounded rectangles are worked out as points by
 * roundedOutline, put in the wanted order by walk and stored as a plain number array.
 */
#include "core/res.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/config.h"
#include "core/scene_access.h"

namespace xq {
namespace {

std::string pathOf(const Picture& picture) {
    return ResConfig::getInstance().Path + picture.file;
}

// The most specific setting wins: an exact file name, then a folder fragment, then the configured
// default, then kRGBA8888. The name is compared as given, without the configured Path in front.
PixelFormat configuredFormat(std::string_view file) {
    const ResConfig& config = ResConfig::getInstance();
    if (const auto named = config.FormatFileMap.find(file); named != config.FormatFileMap.end()) {
        return named->second;
    }
    for (const auto& [fragment, format] : config.FormatFolderMap) {
        // A fragment matches anywhere in the name, not just at its start. If several match, the
        // first in the map's iteration order decides.
        if (file.find(fragment) != std::string_view::npos) return format;
    }
    return config.FormatDefault.value_or(kRGBA8888);
}

ImageFilter configuredFilter() {
    return ResConfig::getInstance().Filter.value_or(kFilterNearest);
}

platform::TextSpec textSpec(const std::string& text, Size box, const TextStyle& style) {
    return {.text = text,
            .box = box,
            .align = style.align,
            .font = style.font,
            .fontSize = static_cast<double>(style.fontSize),
            .color = style.color,
            .lines = style.lines};
}

std::vector<double> asReals(const std::vector<int>& values) {
    return {values.begin(), values.end()};
}

// Yields pointsPerCorner points for each of the four corners, with y growing downwards. For a
// rectangle at 0, 0 of 100 by 50, radius 10 and 3 points per corner, the step is 45 degrees: the
// first corner turns around (10, 10) from 180 degrees through (0, 10), about (2.9, 2.9) and (10,
// 0), and the next one starts at (90, 0).
std::vector<Point> roundedOutline(Rect rect, double radius, int pointsPerCorner) {
    constexpr double QUARTER_TURN = std::numbers::pi / 2;
    const double left = rect.x + radius;
    const double top = rect.y + radius;
    const double right = rect.x + rect.width - radius;
    const double bottom = rect.y + rect.height - radius;
    // Both ends of the arc are points, so n points span n - 1 steps. The lower bound of 1 keeps a
    // single point per corner from dividing by zero, which would turn its angle into NaN.
    const double step = QUARTER_TURN / std::max(pointsPerCorner - 1, 1);

    std::vector<Point> outline;
    double cornerStart = 2 * QUARTER_TURN;
    for (const Point center : {Point{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        for (int i = 0; i < pointsPerCorner; ++i) {
            const double angle = cornerStart + i * step;
            outline.push_back(center + Point{radius * std::cos(angle), radius * std::sin(angle)});
        }
        cornerStart += QUARTER_TURN;
    }
    return outline;
}

std::vector<double> walk(const std::vector<Point>& outline, bool clockwise, int start) {
    const int count = static_cast<int>(outline.size());
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        // The remainder keeps the sign of its left side, so a backward walk can give a negative
        // index, which the next line wraps. With 12 points, start 1 and i = 2 this is -1, which
        // becomes 11. An empty outline never gets here, so count is not 0.
        const int index = (start + (clockwise ? i : -i)) % count;
        const Point point = outline[index < 0 ? index + count : index];
        numbers.insert(numbers.end(), {point.x, point.y});
    }
    return numbers;
}

}  // namespace

platform::ResourceId handle(const ResBase& res) {
    return {res.id()};
}

ResBase::~ResBase() {
    scene().destroy(handle(*this));
}

void ResBase::setDebugName(std::string_view name) {
    scene().setDebugName(handle(*this), std::string(name));
}

// Without a part the scene is asked for the size, so this has to run after the resource was
// created or replaced.
void ResBase::measure(std::optional<Rect> part) {
    m_subTex = part;
    m_size = part ? part->size() : scene().resourceSize(handle(*this));
}

ResImage::ResImage(const Picture& picture, std::optional<PixelFormat> format,
                   std::optional<ImageFilter> filter)
    : ResImage(picture, pathOf(picture), format.value_or(configuredFormat(picture.file)),
               filter.value_or(configuredFilter())) {}

// The base is initialised before the members, so the scene has been given fileName by the time it
// is moved into m_fileName.
ResImage::ResImage(const Picture& picture, std::string fileName, PixelFormat format, ImageFilter filter)
    : ResBase(scene().createImage({fileName, format, filter}).value),
      m_fileName(std::move(fileName)),
      m_fmt(format),
      m_filter(filter) {
    measure(picture.rect);
}

void ResImage::setFile(const Picture& picture) {
    m_fileName = pathOf(picture);
    scene().replaceImage(handle(*this), {m_fileName, m_fmt, m_filter});
    // Also drops the previous sub-rectangle when the new picture has none.
    measure(picture.rect);
}

void ResImage::releaseImage() {
    scene().releaseImage(handle(*this));
}

void ResImage::reloadImage() {
    scene().reloadImage(handle(*this));
}

ResText::ResText(std::string text, Size box, TextStyle style)
    : ResBase(scene().createText(textSpec(text, box, style)).value),
      m_str(std::move(text)),
      m_style(std::move(style)) {
    measure();
}

// The new text and colour are stored first because the description is built from them, and the
// colour stays for later calls. A text made with a zero box no longer grows with its content here
// unless the zero box is passed again.
void ResText::setText(std::string text, std::optional<Size> box, std::optional<Color> color) {
    m_str = std::move(text);
    m_style.color = color.value_or(m_style.color);
    scene().replaceText(handle(*this), textSpec(m_str, box.value_or(getSize()), m_style));
    measure();
}

ResDoubleArray::ResDoubleArray(const std::vector<double>& values)
    : ResBase(scene().createNumbers(values).value) {}

void ResDoubleArray::setData(const std::vector<double>& values) {
    scene().replaceNumbers(handle(*this), values);
}

// The scene is given reals for both array kinds, so integers are converted first.
ResIntArray::ResIntArray(const std::vector<int>& values)
    : ResBase(scene().createNumbers(asReals(values)).value) {}

void ResIntArray::setData(const std::vector<int>& values) {
    scene().replaceNumbers(handle(*this), asReals(values));
}

ResRectRound::ResRectRound(Rect rect, double radius, int pointsPerCorner)
    : ResDoubleArray(walk(roundedOutline(rect, radius, pointsPerCorner), true, 0)) {}

// A negative start counts from the end: -1 begins at the last point.
ResRectRoundInterpolate::ResRectRoundInterpolate(Rect rect, double radius, int pointsPerCorner,
                                                 bool clockwise, int start)
    : ResDoubleArray(walk(roundedOutline(rect, radius, pointsPerCorner), clockwise, start)) {}

}  // namespace xq
