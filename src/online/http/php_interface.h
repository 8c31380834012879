#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace xq {

/// What the "flag" of an API reply says.
struct PhpResult {
    enum Outcome { Failure, Success, NoNewerVersion };

    Outcome outcome = Failure;
    std::string_view message;  ///< empty for `NoNewerVersion`

    bool ok() const { return outcome != Failure; }
};

/// The API's result codes, and the hall's announcements.
namespace PHPInterface {

PhpResult explainPHPFlag(const json::json_node& reply);

/// Asks for the announcements. If there are any, they are stored and `HALL_NOTICE_EVENT` follows.
void getNotice();

/// The announcements, one to a line.
const std::string& noticeInfo();

}  // namespace PHPInterface
}  // namespace xq
