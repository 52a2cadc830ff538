#pragma once

// The signature every event handler of a form has: it is told which component
// raised the event and returns nothing.

#include <functional>

class QObject;

namespace platform {

using TNotifyEvent = std::function<void(QObject* Sender)>;

}  // namespace platform
