#pragma once
// The culture the game formats and parses numbers with: "en-US" (a point as decimal separator,
// a comma between thousands groups where grouping is asked for).
//
// Making it the default culture sets the numeric conventions of the C++ global locale (every
// stream made afterwards, on any thread) and of the C library to the point-decimal ones, whatever
// the machine's language. The parsing and formatting members here never depend on the process
// locale at all.

#include <string>
#include <string_view>

namespace barkeep {

class CultureInfo {
public:
    static CultureInfo EnUs();

    const std::string& Name() const { return _name; }
    char NumberDecimalSeparator() const { return _decimalSeparator; }
    char NumberGroupSeparator() const { return _groupSeparator; }

    // Decimal integer / floating-point text: optional white space around, an optional sign,
    // the culture's decimal separator. False (and `out` unchanged) on anything else, overflow and
    // non-finite numbers included.
    bool TryParseInt(std::string_view text, int& out) const;
    bool TryParseFloat(std::string_view text, float& out) const;
    // The shortest text that parses back to the same value.
    std::string ToString(int value) const;
    std::string ToString(float value) const;

    // Makes `culture` the default of the process (see above).
    static void SetDefaultCulture(const CultureInfo& culture);
    // The culture set last; en-US before any was set.
    static const CultureInfo& CurrentCulture();

private:
    CultureInfo(std::string name, char decimalSeparator, char groupSeparator)
        : _name(std::move(name)), _decimalSeparator(decimalSeparator), _groupSeparator(groupSeparator) {}

    std::string _name;
    char _decimalSeparator;
    char _groupSeparator;
};

}  // namespace barkeep
