#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xq {

/// The app's end of one of the host calls that base/host_names.h lists:
///
///     HostCall(kDownLoadImage).call(json::encode(request));
///
/// and, when the call message of that name arrives:
///
///     if (const auto text = HostCall(kDownLoadImage).takeAnswer()) ...
class HostCall {
public:
    explicit HostCall(std::string_view name) : m_name(name) {}

    /// The name of the call that the host is answering.
    static std::optional<std::string> answeredName();

    void setParameter(std::string_view parameter) const;
    void call() const;
    void call(std::string_view parameter) const;

    /// -1 while there is no answer.
    int status() const;
    bool failed() const;
    std::optional<std::string> answer() const;

    /// Deletes the call's dictionary.
    void discard() const;

    /// The answer, which is then discarded. A call that failed has none, and its dictionary stays.
    std::optional<std::string> takeAnswer() const;

private:
    std::string m_name;
};

}  // namespace xq
