#pragma once
// Abbreviates large amounts for display: 1500 -> "1.5K", 2000000 -> "2M", 1230000000 -> "1.23B".
// Numbers below 1000, negatives included, are written out in full ("999", "-1500").
//
// The division is exact (integer arithmetic) and the quotient is written with a custom numeric
// format in en-US style: '0' is a digit that is always written, '#' one written only when
// significant, '.' the decimal point, ',' between integer placeholders turns on thousands
// grouping; text before the first and after the last placeholder is copied. The last written
// decimal is rounded half away from zero. "#.##" gives at most two decimals without trailing
// zeros and no point when the rest is zero; 999999 rounds up to "1000K".

#include <string>
#include <string_view>

namespace barkeep {

class NumberFormatter {
public:
    static std::string Format(int number, std::string_view format = "#.##");

    // `numerator / denominator` (denominator > 0; a non-positive one is logged and gives the
    // numerator's plain text) written with a custom numeric format.
    static std::string FormatQuotient(int numerator, int denominator, std::string_view format);
};

}  // namespace barkeep
