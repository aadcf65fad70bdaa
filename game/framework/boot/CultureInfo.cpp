/*
 * Converts numbers to and from text with the standard charconv functions, which ignore locales,
 * and adapts their point to the culture's separator. Parsing trims white space, drops a plus sign,
 * and writes the result only after the whole text was accepted. The default culture is one shared
 * value, which starts as en-US and is replaced together with the process locales.
 */
#include "game/framework/boot/CultureInfo.h"

#include <charconv>
#include <cmath>
#include <clocale>
#include <locale>
#include <system_error>

namespace barkeep {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+'.
std::string_view SkipPlus(std::string_view text) {
    // The plus goes only when no second sign follows: "+5" becomes "5", but "+-5" stays whole and
    // is refused, where "-5" would have parsed. A lone "+" is refused too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

CultureInfo& Current() {
    static CultureInfo culture = CultureInfo::EnUs();
    return culture;
}

}  // namespace

CultureInfo CultureInfo::EnUs() { return CultureInfo("en-US", '.', ','); }

bool CultureInfo::TryParseInt(std::string_view text, int& out) const {
    const std::string_view digits = SkipPlus(Trim(text));
    if (digits.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it can't use, so "12a" yields 12 without an error;
    // only the end check rejects it.
    if (error != std::errc{} || end != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

bool CultureInfo::TryParseFloat(std::string_view text, float& out) const {
    std::string number(SkipPlus(Trim(text)));
    if (number.empty()) return false;
    // from_chars reads a point; the culture's own separator is mapped onto it.
    for (char& ch : number) {
        // With a comma as separator, "1,5" becomes "1.5", and a point in the input is refused
        // rather than read as a decimal one.
        if (ch == _decimalSeparator) ch = '.';
        else if (ch == '.') return false;
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the finite check.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string CultureInfo::ToString(int value) const {
    // The longest int, -2147483648, takes 11 characters, so the conversion can't run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CultureInfo::ToString(float value) const {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& ch : text)
        if (ch == '.') ch = _decimalSeparator;
    return text;
}

void CultureInfo::SetDefaultCulture(const CultureInfo& culture) {
    Current() = culture;
    // The only culture the game uses has the C conventions for numbers: take the numeric
    // category of the classic locale and keep the rest of the current global locale.
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
    // A combined locale may have no name, and the C++ call is only sure to pass a named one on to
    // the C library, so that side is set here.
    std::setlocale(LC_NUMERIC, "C");
}

const CultureInfo& CultureInfo::CurrentCulture() { return Current(); }

}  // namespace barkeep
