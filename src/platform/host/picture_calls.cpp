/*
 * Answers the calls that fetch a picture from a server or send one to it. Both turn the picture
 * into an avatar PNG on a background thread and keep a copy in the data folder. An upload sends
 * first and keeps its copy only once the server has accepted it. Results and failures reach the
 * answer callback as letters through one outbox, so revoking it silences those already on their
 * way.
 */
#include "platform/host/picture_calls.h"

#include "base/host_names.h"
#include "base/json.h"
#include "base/log.h"
#include "base/paths.h"
#include "platform/host/avatar.h"
#include "platform/host/overlays.h"
#include "platform/store/data_folder.h"
#include "wire/signature.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;

constexpr double MAX_DOWNLOAD_PIXELS = 4096 * 4096;
constexpr double MAX_PHOTO_PIXELS = 8192 * 8192;  // the player's own come straight from a camera

std::string textOf(const json::json_node& parameter, std::string_view member) {
    // A member that yields no string reads as empty, so callers need no separate test for a
    // missing one.
    return parameter[member].toString().value_or("");
}

bool keepDownload(std::string_view bytes, const fs::path& file) {
    // `makeAvatar` reads a file, so the raw bytes go beside the target first, as "a.png.download"
    // for "a.png". The target is replaced only by the converted PNG, and any failure before that
    // leaves it as it was.
    const fs::path unchecked = file.string() + ".download";
    if (!replaceFile(unchecked, bytes)) return false;
    const auto png = makeAvatar(unchecked, MAX_DOWNLOAD_PIXELS);
    std::error_code ignored;
    fs::remove(unchecked, ignored);
    if (!png) log::warning("the download for {} is no picture, or too large a one", file.filename().string());
    return png && replaceFile(file, *png);
}

/// Only a picture that the program itself ships may be named.
std::optional<fs::path> assetFile(const fs::path& relative) {
    // An absolute path on the right of `/` would replace `assetFolder()` altogether.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const fs::path& part : relative) {
        if (!isPlainName(part.string())) return std::nullopt;
    }
    return assetFolder() / relative;
}

}  // namespace

PictureCalls::PictureCalls(const HostContext& context, fs::path picturesDir, Answer answer)
    : m_context(context),
      m_picturesDir(std::move(picturesDir)),
      m_answer(std::move(answer)),
      m_outbox(context.mailbox) {}

void PictureCalls::download(std::string_view parameter) {
    const auto order = json::decode_node(parameter);
    const std::string name = textOf(order, kImageName);
    const auto file = fileFor(name);
    if (!file) return fail(kDownLoadImage, "the image name is not a plain file name");

    // The answer to a successful download is just the name that the call gave.
    const std::string answer = json::encode(json::json_node::object({{kImageName, name}}));
    const auto onResponse = [this, file, answer](const HttpResponse& response) {
        if (!response.ok()) return fail(kDownLoadImage, "the server gave no picture");
        const auto keep = [file, answer, bytes = response.body] {
            return keepDownload(bytes, *file) ? std::optional(answer) : std::nullopt;
        };
        inBackground(keep, answering(kDownLoadImage));
    };
    // Must come before the new request is stored, since the map holds one id for each file and the
    // earlier one would be lost.
    dropDownloadTo(*file);
    m_downloads[*file] = m_context.http.start({.url = textOf(order, kImageUrl)}, onResponse);
}

void PictureCalls::dropDownloadTo(const fs::path& file) {
    if (const auto earlier = m_downloads.extract(file)) m_context.http.cancel(earlier.mapped());
}

void PictureCalls::upload(std::string_view parameter) {
    const auto order = json::decode_node(parameter);
    const auto copy = fileFor(textOf(order, kImageName));
    if (!copy) return fail(kUpLoadImage, "the image name is not a plain file name");

    const HttpRequest request{.method = kHttpPost,
                              .url = textOf(order, "Url"),
                              .headers = {"Content-Type: image/png",
                                          fmt::format("{}: {}", wire::REQUEST_HEADER, textOf(order, "Api"))}};
    // Only an empty `kImageFile` leads to the picker; a name that `assetFile` refuses fails the
    // call.
    if (const std::string builtIn = textOf(order, kImageFile); !builtIn.empty()) {
        const auto file = assetFile(builtIn);
        if (!file) return fail(kUpLoadImage, "the picture to send is none of the program's");
        return sendPicture(*file, request, *copy);
    }
    // The sender is taken before the picker opens, so a choice made after `reset` is dropped and
    // `this` is not touched.
    const auto picked = [this, sender = m_outbox.sender(), request,
                         copy](const std::optional<fs::path>& chosen) {
        if (chosen) sender.post([this, chosen, request, copy] { sendPicture(*chosen, request, *copy); });
    };
    m_context.overlays.pickPicture(m_picturesDir, picked);
}

std::optional<fs::path> PictureCalls::fileFor(const std::string& imageName) const {
    if (!isPlainName(imageName)) return std::nullopt;
    // Appended to the name and not set as its extension: "a.b" becomes "a.b.png".
    return m_context.dataFolder.pictures() / (imageName + ".png");
}

void PictureCalls::sendPicture(const fs::path& chosen, HttpRequest request, const fs::path& copy) {
    const auto scale = [chosen] { return makeAvatar(chosen, MAX_PHOTO_PIXELS); };
    // Back on the app thread, where the request is started. The PNG is captured again for
    // `keepIfAccepted`, so the copy kept has the same bytes as the body sent.
    inBackground(scale, [this, request, copy](const std::optional<std::string>& png) mutable {
        if (!png) return fail(kUpLoadImage, "the file is no picture, or too large a one");
        request.body = *png;
        m_context.http.start(
            request, [this, png, copy](const HttpResponse& reply) { keepIfAccepted(reply, *png, copy); });
    });
}

void PictureCalls::keepIfAccepted(const HttpResponse& reply, const std::string& png, const fs::path& copy) {
    if (!reply.ok()) return fail(kUpLoadImage, "the server did not take the picture");
    // A refusal is an answer too, but it must not cost the player the avatar that the server still has.
    const bool accepted = json::decode_node(reply.body)["data"]["middle"].toString().has_value();
    if (accepted) dropDownloadTo(copy);
    // A refusal skips the write and still passes the server's text on. An accepted picture that
    // cannot be written counts as a failed call.
    const auto keep = [accepted, png, copy, answer = reply.body] {
        return !accepted || replaceFile(copy, png) ? std::optional(answer) : std::nullopt;
    };
    inBackground(keep, answering(kUpLoadImage));
}

void PictureCalls::inBackground(Job job, Then then) {
    // The sender is taken on the calling thread. `work` runs on the decoder thread while the
    // letter is being made, so revoking the outbox drops its result but does not stop its effects
    // on files.
    m_decoder.post([sender = m_outbox.sender(), work = std::move(job), next = std::move(then)] {
        sender.post([next, result = work()] { next(result); });
    });
}

PictureCalls::Then PictureCalls::answering(std::string_view call) const {
    // Captures a view, so the characters of `call` must outlive the letter; the callers here pass
    // constants.
    return [this, call](const std::optional<std::string>& text) { m_answer(call, text); };
}

void PictureCalls::fail(std::string_view call, std::string_view reason) {
    log::warning("{} failed: {}", call, reason);
    // Posted and not called directly, so that the answer never arrives while `download` or
    // `upload` is still running. The reason goes only to the log.
    m_outbox.post([this, call] { m_answer(call, std::nullopt); });
}

}  // namespace xq::platform
