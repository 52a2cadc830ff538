/*
 * Builds the report text from what(), so an empty message becomes ".".
 */
#include "platform/runtime/error_report.h"

namespace platform {

std::string ErrorReportText(const std::exception& error) {
    std::string text = error.what();
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

}  // namespace platform
