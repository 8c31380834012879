/*
 * Turns requests for pictures, texts and numbers into entries of the scene's resource table, then
 * replaces, measures or removes them by id. Replacing builds the new value and assigns it to the
 * same slot, so the id stays good. A picture is held as its file's path, size and identity,
 * without its pixels.
 */
#include <sys/stat.h>

#include "base/encoding.h"
#include "base/log.h"
#include "platform/paint/bitmap.h"
#include "platform/paint/text_layout.h"
#include "platform/scene.h"
#include "platform/scene/scene_data.h"

namespace xq::platform {
namespace {

std::shared_ptr<const PictureFile> examine(const std::filesystem::path& path, PixelFormat format) {
    struct stat status {};
    const auto size = readPictureSize(path);
    if (!size || ::stat(path.c_str(), &status) != 0) return nullptr;
    // The time stamp alone is too coarse to tell two quick downloads apart.
    std::string identity = fmt::format("{}|{} {} {}.{}|{}", path.string(), status.st_ino, status.st_size,
                                       status.st_mtim.tv_sec, status.st_mtim.tv_nsec, int(format));
    return std::make_shared<PictureFile>(PictureFile{path, std::move(identity), *size, format});
}

// The first folder with a readable picture wins. An absolute name replaces the folder when the two
// are joined, so it is found as it stands.
ImageResource makeImage(SceneData& data, const ImageSpec& request) {
    for (const std::filesystem::path& folder : data.folders) {
        if (auto file = examine(folder / request.file, request.format)) return {request, std::move(file)};
    }
    // `insert` reports true only for a new name, so a picture that stays missing is logged once.
    if (!request.file.empty() && data.missingFiles.insert(request.file).second) {
        log::warning("The picture {} is missing or unreadable", request.file);
    }
    // The request is kept even without a file, so that `reloadImage` can look again.
    return {request};
}

TextResource makeText(const SceneData& data, TextSpec request) {
    // GBK holds all of GB2312, so it reads either.
    if (data.codePageText) request.text = convertEncoding("gbk", "utf-8", request.text);
    return std::make_shared<TextLayout>(request);
}

ResourceId add(SceneData& data, Resource resource) {
    // All kinds of id share one counter: after animation 7 comes resource 8.
    const auto id = data.newId<ResourceId>();
    data.resources.add(id, std::move(resource));
    return id;
}

}  // namespace

ResourceId Scene::createImage(const ImageSpec& image) {
    return add(m_data, makeImage(m_data, image));
}

ResourceId Scene::createText(const TextSpec& text) {
    return add(m_data, makeText(m_data, text));
}

ResourceId Scene::createNumbers(std::vector<double> numbers) {
    return add(m_data, std::move(numbers));
}

void Scene::replaceImage(ResourceId id, const ImageSpec& image) {
    if (Resource* resource = m_data.resources.find(id)) *resource = makeImage(m_data, image);
}

void Scene::replaceText(ResourceId id, const TextSpec& text) {
    if (Resource* resource = m_data.resources.find(id)) *resource = makeText(m_data, text);
}

void Scene::replaceNumbers(ResourceId id, std::vector<double> numbers) {
    if (Resource* resource = m_data.resources.find(id)) *resource = std::move(numbers);
}

Size Scene::resourceSize(ResourceId id) const {
    if (const auto* text = m_data.resource<TextResource>(id)) return (*text)->size();
    const auto* image = m_data.resource<ImageResource>(id);
    return image && image->file ? image->file->size : Size{};
}

void Scene::releaseImage(ResourceId id) {
    // Only the flag changes: the file stays, so `resourceSize` still answers.
    if (auto* image = std::get_if<ImageResource>(m_data.resources.find(id))) image->released = true;
}

void Scene::reloadImage(ResourceId id) {
    // The request belongs to the entry being replaced; `makeImage` copies it into its result
    // before the assignment. The new entry starts with `released` false.
    if (const auto* image = m_data.resource<ImageResource>(id)) replaceImage(id, image->request);
}

void Scene::destroy(ResourceId id) {
    m_data.labels.erase(id.value);
    m_data.resources.erase(id);
}

}  // namespace xq::platform
