/*
 * Routes message texts to one process-wide replaceable callback, falling back to stderr while none
 * is set.
 */
#include "platform/runtime/message_sink.h"

#include <cstdio>

namespace platform {
namespace {

MessageSink& InstalledSink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

void ShowMessage(std::string_view text) {
    if (const MessageSink& sink = InstalledSink()) {
        sink(text);
        return;
    }
    // A string_view need not be null-terminated, so the precision bounds the read.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

MessageSink SetMessageSink(MessageSink sink) {
    MessageSink previous = std::move(InstalledSink());
    InstalledSink() = std::move(sink);
    return previous;
}

}  // namespace platform
