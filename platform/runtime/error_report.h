#pragma once

// What the general error report shows for an error that no handler caught.

#include <exception>
#include <string>

namespace platform {

// The error's text with a full stop appended, unless it already ends in one.
std::string ErrorReportText(const std::exception& error);

}  // namespace platform
