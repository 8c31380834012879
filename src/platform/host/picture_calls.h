#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/net/http_client.h"
#include "platform/net/io_thread.h"

namespace xq::platform {

/// "DownLoadImage" and "UpLoadImage". Either leaves its picture in the data folder as the call's
/// `ImageName` and ".png"; one that fails leaves the earlier picture of that name.
class PictureCalls {
public:
    /// Gives a call its answer, from a letter. No text means that it failed.
    using Answer = std::function<void(std::string_view call, const std::optional<std::string>& text)>;

    PictureCalls(const HostContext& context, std::filesystem::path picturesDir, Answer answer);

    /// Takes the place of an unfinished download of the same name, which is then not answered.
    void download(std::string_view parameter);

    /// There is no answer when the player picks no picture: that is no failure. A parameter that names
    /// an `ImageFile` of the program's sends that picture, and the player is not asked.
    void upload(std::string_view parameter);

    /// Calls in progress are not answered.
    void reset() { m_outbox.revoke(); }

private:
    using Job = std::function<std::optional<std::string>()>;
    using Then = std::function<void(const std::optional<std::string>&)>;

    std::optional<std::filesystem::path> fileFor(const std::string& imageName) const;
    /// Or it could arrive late, and replace a newer picture.
    void dropDownloadTo(const std::filesystem::path& file);
    void sendPicture(const std::filesystem::path& chosen, HttpRequest request,
                     const std::filesystem::path& copy);
    void keepIfAccepted(const HttpResponse& reply, const std::string& png, const std::filesystem::path& copy);

    /// Runs `job` off the app thread, and `then` with its result back on it.
    void inBackground(Job job, Then then);
    Then answering(std::string_view call) const;
    void fail(std::string_view call, std::string_view reason);

    HostContext m_context;
    std::filesystem::path m_picturesDir;
    Answer m_answer;
    std::map<std::filesystem::path, HttpClient::Id> m_downloads;  // the last for each file
    Outbox m_outbox;
    IoThread m_decoder;  // of its own, since a large photo would hold up the sockets
};

}  // namespace xq::platform
