#pragma once
// Text formatting in the composite notation designers write in content, on top of the fmt library.
//
// Composite formats number their arguments: "Not Enough {0}", "{0}/{1}", "{0:F2}". A placeholder
// is {index[,alignment][:format]}; "{{" and "}}" are literal braces. Formats of numbers:
//   F<n> / f<n>  fixed n decimals (2 when n is left out)        "{0:F2}"   3.14159 -> "3.14"
//   D<n> / d<n>  whole numbers with at least n digits           "{0:D2}"   7 -> "07"
//   0, #, .      custom: '0' a digit always written, '#' a decimal written only when not zero
//                "{0:00}" 7 -> "07", "{0:0.0}" 2.25 -> "2.3", "{0:0.##}" 2.5 -> "2.5"
// Alignment pads to a width, right-aligned when positive, left-aligned when negative ("{0,-6}").
// Without a format, numbers print in their shortest exact form and booleans as True / False;
// strings ignore formats. A malformed format (unbalanced brace, index without an argument, a
// format this header does not speak) logs an error and returns the format text unchanged.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace barkeep::TextFormat {

using Arg = std::variant<long long, double, bool, std::string>;

// Limits on what is read from content: longer formats or wider fields are errors.
inline constexpr size_t kMaxFormatLength = 4096;
inline constexpr int kMaxWidth = 64;

std::string FormatArgs(std::string_view format, std::span<const Arg> args);

template <class T>
Arg ToArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return Arg(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return Arg(static_cast<long long>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return Arg(static_cast<double>(value));
    else
        return Arg(std::string(std::string_view(value)));
}

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    std::array<Arg, sizeof...(A)> list{ToArg(args)...};
    return FormatArgs(format, list);
}

// `value` with exactly `decimals` decimals (0..kMaxWidth): Fixed(2.5, 2) -> "2.50".
std::string Fixed(double value, int decimals);
// `value` with at least `digits` digits, the sign before them: ZeroPadded(-5, 2) -> "-05".
std::string ZeroPadded(long long value, int digits);
// A time span of whole seconds (rounded down, negatives read as 0) by a pattern of hh / h
// (hours), mm / m (minutes), ss / s (seconds) and other characters copied; 'quoted' text and a
// character after a backslash are copied as they are ("mm\\:ss" reads as "mm:ss").
// "mm:ss" 75 -> "01:15", "hh:mm:ss" 3725 -> "01:02:05". Minutes are within the hour when the
// pattern has hours, else the whole minutes ("mm:ss" 3725 -> "62:05").
std::string Time(double seconds, std::string_view pattern);
// A duration to the largest unit: "{0}h {1}m" from one hour, "{0}m" from one minute, else "{0}s".
std::string Duration(double seconds);

}  // namespace barkeep::TextFormat
