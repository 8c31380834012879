/*
 * Loads pictures as resources and shows them as drawings, either one whose file can be swapped or
 * several chosen by index.
 */
#include "ui/image.h"

#include "base/log.h"

namespace xq {
namespace {

std::shared_ptr<ResImage> loadPicture(const Picture& picture, const ImageOptions& options) {
    return std::make_shared<ResImage>(picture, options.format, options.filter);
}

}  // namespace

Image::Image(const Picture& picture, const ImageOptions& options)
    : DrawingImage(loadPicture(picture, options), options.grid) {}

void Image::setFile(const Picture& picture) {
    ResImage& res = resource<ResImage>();
    res.setFile(picture);
    // The size is read after the new file is set. Without a rectangle of its own, a 64 by 32
    // picture gets one of that size.
    setResRect(0, picture.rect.value_or(Rect::of({}, res.getSize())));
}

const std::string& Image::getFile() const {
    return resource<ResImage>().getFileName();
}

Images::Images(const std::vector<Picture>& pictures, const ImageOptions& options)
    : Image(pictures.at(0), options), m_count(static_cast<int>(pictures.size())) {
    // Picture 0 went to the base class, where `at(0)` throws on an empty list, so three pictures
    // add indices 1 and 2.
    for (int index = 1; index < m_count; ++index) addImage(loadPicture(pictures[index], options), index);
}

void Images::setImageIndex(int index) {
    if (index < 0 || index >= m_count) {
        log::warning("Imgaes setIndex , index < 0 or index > resCounts");
        return;
    }
    m_index = index;
    Image::setImageIndex(index);
}

}  // namespace xq
