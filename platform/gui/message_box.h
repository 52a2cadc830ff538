#pragma once

// The platform's two message boxes. Both are modal, centred on the screen,
// captioned with the application's title and closed with their one OK button;
// both return once the user has closed them.

#include <QString>

namespace platform {

// The plain message box: no icon, the text word-wrapped. A CR LF in the text
// is a line break.
void ShowPlainMessage(const QString& text);

// The general error report's box: the text as given and an error icon.
void ShowErrorReport(const QString& text);

}  // namespace platform
