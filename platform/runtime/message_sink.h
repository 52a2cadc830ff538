#pragma once

// The plain message box, as the calculation sees it: a text goes out and the
// call returns once the user has closed the box. The front end decides what a
// "box" is: the window shows a modal dialog, the batch tool prints a line, the
// tests record the text.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

using MessageSink = std::function<void(std::string_view text)>;

// Shows `text` through the installed sink. Without one, the text goes to
// standard error so that it is never silently lost.
void ShowMessage(std::string_view text);

// Installs `sink` and returns the one it replaces (empty for the default).
MessageSink SetMessageSink(MessageSink sink);

// Installs a sink for the lifetime of the guard and puts the old one back.
class ScopedMessageSink {
  public:
    explicit ScopedMessageSink(MessageSink sink) : previous_(SetMessageSink(std::move(sink))) {}
    ~ScopedMessageSink() { SetMessageSink(std::move(previous_)); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

  private:
    MessageSink previous_;
};

}  // namespace platform
