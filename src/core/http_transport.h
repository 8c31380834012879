#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/constants.h"

namespace xq {

/// The way that an `Http` takes: the engine's own requests, or the Android host. Once it is destroyed,
/// it reports nothing.
class HttpTransport {
public:
    using Finished = Callback<void()>;

    static std::unique_ptr<HttpTransport> throughEngine(HttpMethod method, std::string_view url,
                                                        Finished finished);
    static std::unique_ptr<HttpTransport> throughHost(std::string_view url, Finished finished);

    virtual ~HttpTransport() = default;

    virtual void setData(std::string_view body) = 0;
    virtual void setTimeout(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds timeout) = 0;
    virtual void setAgent(std::string_view agent) = 0;
    virtual void addHeader(std::string_view header) = 0;
    virtual void setMaxResponse(std::size_t bytes) = 0;

    virtual void execute() = 0;
    virtual void abort() = 0;

    virtual int error() const = 0;
    virtual int responseCode() const = 0;
    virtual std::string response() const = 0;
    virtual bool aborted() const = 0;
};

}  // namespace xq
