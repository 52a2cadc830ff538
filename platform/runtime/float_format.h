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

// Takes the decimal separator from the user's locale, the one rule the window
// and the batch front end share: the C library's numeric category is set from
// the environment (LC_ALL, LC_NUMERIC, LANG) and its separator taken. A locale
// that is named but not installed leaves the C library in "C", and so a
// point, as every other C program of the user then shows.
void LoadFormatSettingsFromLocale();

// `value` rounded to 15 significant digits, halves away from zero, computed
// from the exact binary value, trailing zeros dropped. Whole numbers below
// 10^15 come out as plain digits ("1234"); a value from 10^15 on, or below
// 10^-4, in scientific form: first digit, separator and further digits if
// any, "E", exponent without "+" or leading zeros ("1E15", "1.5E16",
// "1.23456789012346E15", "2.5E-7").
std::string FloatToStr(double value, std::string_view decimalSeparator);

}  // namespace platform
