/*
 * Shortens large whole numbers to a K, M or B form and renders them through a small pattern
 * language of '0', '#', '.' and ','. Format picks the divisor, and FormatQuotient parses the
 * pattern, divides, rounds and assembles the text. The arithmetic is done on integers throughout,
 * so no floating-point error can shift a digit.
 */
#include "game/framework/formatting/NumberFormatter.h"

#include <algorithm>
#include <cstdlib>

#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

// The parsed pattern of a custom numeric format.
struct Pattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;  // '0' placeholders before the point
    int requiredDecimals = 0;  // leading '0' placeholders after the point
    int maxDecimals = 0;       // all placeholders after the point
    bool grouping = false;
};

// Splits the format at its first and last placeholder or point and counts what lies between.
// "#,##0.0#" gives grouping, one minimum integer digit, one required decimal and two decimals at
// most.
Pattern Parse(std::string_view format) {
    Pattern p;
    const size_t first = format.find_first_of("0#.");
    if (first == std::string_view::npos) {
        p.prefix = std::string(format);
        return p;
    }
    const size_t last = format.find_last_of("0#.");
    p.prefix = std::string(format.substr(0, first));
    p.suffix = std::string(format.substr(last + 1));
    bool afterPoint = false;
    bool seenPlaceholder = false;
    for (size_t i = first; i <= last; ++i) {
        const char c = format[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.maxDecimals;
                // Takes the position of the last '0', so a '#' before it becomes required too:
                // "0.#0" requires two decimals.
                if (c == '0') p.requiredDecimals = p.maxDecimals;
            } else {
                if (c == '0') ++p.minIntegerDigits;
                seenPlaceholder = true;
            }
        } else if (c == ',' && !afterPoint && seenPlaceholder) {
            p.grouping = true;
        }
    }
    return p;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

long long Pow10(int n) {
    long long v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

}  // namespace

// With 1250, 1000 and "0.#" the doubled value is 1250 * 10 * 2 / 1000 = 25, which rounds to 13
// tenths and prints as "1.3". A divisor of zero or less is logged and the numerator comes back as
// plain digits, with the pattern unused.
std::string NumberFormatter::FormatQuotient(int numerator, int denominator, std::string_view format) {
    if (denominator <= 0) {
        VaskelLogger::LogError("NumberFormatter: the divisor must be positive");
        return std::to_string(numerator);
    }
    const Pattern p = Parse(format);
    // Decimals past 9 are always zero for the divisors in use and would overflow the scaling.
    const int decimals = std::min(p.maxDecimals, 9);
    const bool negative = numerator < 0;
    // Widened before negating, because the smallest int has no positive counterpart in int.
    const unsigned long long magnitude = static_cast<unsigned long long>(negative ? -static_cast<long long>(numerator) : numerator);
    const unsigned long long scale = static_cast<unsigned long long>(Pow10(decimals));
    const unsigned long long den = static_cast<unsigned long long>(denominator);
    // Round half away from zero on the magnitude.
    const unsigned long long scaledTimesTwo = magnitude * scale * 2 / den;
    const unsigned long long scaled = (scaledTimesTwo + 1) / 2;

    const unsigned long long integerPart = scaled / scale;
    unsigned long long fraction = scaled % scale;

    // A zero integer part starts out empty and only '0' placeholders bring digits back: one half
    // prints as ".5" with "#.##" and as "0.5" with "0.##".
    std::string integerDigits = integerPart == 0 ? std::string() : std::to_string(integerPart);
    if (static_cast<int>(integerDigits.size()) < p.minIntegerDigits)
        integerDigits.insert(0, static_cast<size_t>(p.minIntegerDigits) - integerDigits.size(), '0');
    // Grouping follows the padding so that added zeros are grouped as well: 5 with "0,000" becomes
    // "0,005".
    if (p.grouping) integerDigits = Grouped(integerDigits);

    std::string fractionDigits;
    if (decimals > 0) {
        fractionDigits = std::to_string(fraction);
        // Restores the leading zeros lost in the conversion; with two decimals a fraction of 5
        // must read "05", or 1.05 would print as 1.5.
        fractionDigits.insert(0, static_cast<size_t>(decimals) - fractionDigits.size(), '0');
        // Trailing zeros are dropped, but never below the required count: with "0.0#" a fraction
        // of "50" becomes "5" and "00" becomes "0".
        size_t keep = fractionDigits.size();
        while (keep > static_cast<size_t>(p.requiredDecimals) && fractionDigits[keep - 1] == '0') --keep;
        fractionDigits.resize(keep);
    }
    // Required zero decimals beyond the computed ones.
    if (p.requiredDecimals > decimals)
        fractionDigits.append(static_cast<size_t>(p.requiredDecimals - decimals), '0');

    std::string out = p.prefix;
    // The sign is tested after rounding, so -4 / 1000 with "0.0" prints "0.0" and not "-0.0". It
    // stands after the prefix.
    if (negative && (integerPart != 0 || fraction != 0)) out += '-';
    out += integerDigits;
    if (!fractionDigits.empty()) {
        out += '.';
        out += fractionDigits;
    }
    out += p.suffix;
    return out;
}

// Picks the largest unit the number reaches: 1500 with "0.#" gives "1.5K". Anything below 1000,
// negatives included, is returned as plain digits without using the format.
std::string NumberFormatter::Format(int number, std::string_view format) {
    int divisor = 0;
    const char* suffix = "";
    if (number > 999'999'999) {
        divisor = 1'000'000'000;
        suffix = "B";
    } else if (number > 999'999) {
        divisor = 1'000'000;
        suffix = "M";
    } else if (number >= 1000) {
        divisor = 1000;
        suffix = "K";
    }
    if (divisor == 0) return std::to_string(number);
    return FormatQuotient(number, divisor, format) + suffix;
}

}  // namespace barkeep
