#pragma once

// Number to text in the general format with 15 significant digits.

#include <string>
#include <string_view>

namespace platform {

// The user's number-format settings, read once at start-up.
struct FormatSettings {
    std::string decimalSeparator = ".";
};

// The settings in force for this process (a point until loaded).
FormatSettings& CurrentFormatSettings();

// Takes the decimal separator from the C library's current LC_NUMERIC locale;
// call setlocale(LC_ALL, "") first to get the user's.
void LoadFormatSettingsFromLocale();

// `value` rounded to 15 significant digits, halves away from zero, computed
// from the exact binary value, trailing zeros dropped. Whole numbers below
// 10^15 come out as plain digits ("1234"); a value from 10^15 on, or below
// 10^-4, in scientific form: first digit, separator and further digits if
// any, "E", exponent without "+" or leading zeros ("1E15", "1.5E16",
// "1.23456789012346E15", "2.5E-7").
std::string FloatToStr(double value, std::string_view decimalSeparator);

// FloatToStr with the separator of CurrentFormatSettings().
std::string FloatToStr(double value);

}  // namespace platform
