/*
 * Opens the engine's text box and keeps the listeners by tag, so that `onClosed` can find the one
 * to call.
 */
#include "core/text_input.h"

#include <map>

#include "base/app_run.h"
#include "core/engine_access.h"

namespace xq {
namespace {

struct Waiting {
    std::map<std::string, TextInput::Listener> byTag;
};

}  // namespace

void TextInput::open(const Request& request, Listener onClose) {
    // The same tag replaces the earlier listener.
    AppRun::local<Waiting>().byTag[request.tag] = std::move(onClose);
    engine().openTextInput({.text = request.text,
                            .maxLength = request.maxLength.value_or(kNone),
                            .multiLine = request.multiLine,
                            .tag = request.tag});
}

void TextInput::close() {
    engine().closeTextInput();
}

void TextInput::onClosed(const std::string& tag, const std::optional<std::string>& text) {
    // Taken out before the call, so the listener may open a box with the same tag again.
    const Listener listener = std::exchange(AppRun::local<Waiting>().byTag[tag], {});
    listener(text);
}

}  // namespace xq
