#include "platform/base/Value.h"

#include "platform/base/Error.h"
#include "platform/base/Regional.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace base {
namespace {

[[noreturn]] void typeMismatch() { throw Error(errors::kTypeMismatch, "Type mismatch"); }
[[noreturn]] void invalidNull() { throw Error(errors::kInvalidUseOfNull, "Invalid use of Null"); }

// Only blanks go, not tabs: "  12 " gives "12", and an empty or all-blank text gives an empty
// view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A whole text that is a number with the regional separator; anything else is a type mismatch.
double parseNumber(std::string_view text)
{
    std::string digits(trimmed(text));
    if (digits.empty()) typeMismatch();
    // The regional separator becomes '.' for strtod, and a '.' that is not the separator is a
    // mismatch: with ',' as separator, "1,5" reads as 1.5 and "1.5" fails. When the separator is
    // '.', the first branch takes it, so it is accepted.
    for (char& c : digits) {
        if (c == regional().decimalSeparator) c = '.';
        else if (c == '.' ) typeMismatch();
    }
    // Letters other than e are refused here, so texts such as "inf", "nan" or hexadecimal never
    // reach strtod.
    if (digits.find_first_not_of("+-0123456789.eE") != std::string::npos) typeMismatch();
    char* end = nullptr;
    // Reset so that an ERANGE seen below comes from this call alone, as for "1e400".
    errno = 0;
    const double value = std::strtod(digits.c_str(), &end);
    // A partial read fails the whole text: "1e" stops before the 'e', and "--1" reads nothing.
    if (end != digits.c_str() + digits.size()) typeMismatch();
    if (errno == ERANGE) throw Error(errors::kOverflow, "Overflow");
    return value;
}

// The two digits of `value`, 0 to 99.
char* twoDigits(char* out, int value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

// Written for every date a record shows or writes as text, so digit by digit.
std::string dateToText(const DateTime& d)
{
    const Regional& r = regional();
    // A date and time written as "05/03/2024 14:07:09" with '/' as the separator: day, month and
    // four-digit year, then a blank and the time.
    char text[64];  // a date and a time of int parts take far less
    char* end = text;
    // Day zero holds a time alone, and is written as one, midnight included.
    if (d.hasDate()) {
        end = twoDigits(end, d.day());
        *end++ = r.dateSeparator;
        end = twoDigits(end, d.month());
        *end++ = r.dateSeparator;
        const int year = d.year();
        // A year of 0 to 9999 takes four digits from two pairs: 987 gives "09" and "87". Other
        // years go through fmt, padded to four places.
        if (year >= 0 && year <= 9999) end = twoDigits(twoDigits(end, year / 100), year % 100);
        else end = fmt::format_to(end, "{:04}", year);
    }
    // The time is written when there is one, or when there is no date, so day zero at midnight
    // gives "00:00:00".
    if (d.hasTime() || !d.hasDate()) {
        if (end != text) *end++ = ' ';
        end = twoDigits(end, d.hour());
        *end++ = ':';
        end = twoDigits(end, d.minute());
        *end++ = ':';
        end = twoDigits(end, d.second());
    }
    return std::string(text, end);
}

}  // namespace

std::string doubleToText(double value)
{
    // Both zeros give "0".
    if (value == 0) return "0";
    char buffer[40];
    // A whole number of up to 15 digits, the usual quantity, is its digits: the same text by a shorter way.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, written.ptr);
    }
    if (!std::isfinite(value)) return fmt::format("{:.15g}", value);
    // Fifteen significant digits: 1.0/3 gives "0.333333333333333" and 1e20 gives "1e+20", which
    // becomes "1E+20" below.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    if (const auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
        // The legacy form writes the exponent with two digits at least, no more leading zeros: 1E+20, 1E-05,
        // 1E+100.
        std::size_t digit = e + 2;
        while (digit + 2 < text.size() && text[digit] == '0') text.erase(digit, 1);
    }
    // With ',' as the separator, 2.5 gives "2,5".
    if (regional().decimalSeparator != '.')
        if (const auto point = text.find('.'); point != std::string::npos) text[point] = regional().decimalSeparator;
    return text;
}

void Value::assignText(std::string_view text)
{
    // When the value already holds text, that string's storage is reused; otherwise the held kind
    // is replaced.
    if (auto* held = std::get_if<std::string>(&data_)) held->assign(text);
    else data_.emplace<std::string>(text);
}

bool Value::isNumeric() const
{
    const Kind k = kind();
    // Boolean counts as numeric; Empty, Null, Text and DateTime do not.
    return k == Kind::Boolean || k == Kind::Integer || k == Kind::Double || k == Kind::Currency;
}

// No conversion: an Integer value asked for asDouble is a type mismatch.
bool Value::asBoolean() const { if (auto p = std::get_if<bool>(&data_)) return *p; typeMismatch(); }
std::int64_t Value::asInteger() const { if (auto p = std::get_if<std::int64_t>(&data_)) return *p; typeMismatch(); }
double Value::asDouble() const { if (auto p = std::get_if<double>(&data_)) return *p; typeMismatch(); }
Currency Value::asCurrency() const { if (auto p = std::get_if<Currency>(&data_)) return *p; typeMismatch(); }
const std::string& Value::asText() const { if (auto p = std::get_if<std::string>(&data_)) return *p; typeMismatch(); }
DateTime Value::asDateTime() const { if (auto p = std::get_if<DateTime>(&data_)) return *p; typeMismatch(); }

std::string Value::toText() const
{
    switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Null: invalidNull();
    // The regional words, not fixed ones.
    case Kind::Boolean: return asBoolean() ? regional().trueText : regional().falseText;
    case Kind::Integer: return std::to_string(asInteger());
    case Kind::Double: return doubleToText(asDouble());
    case Kind::Currency: return asCurrency().toText(regional().decimalSeparator);
    case Kind::Text: return asText();
    case Kind::DateTime: return dateToText(asDateTime());
    }
    // Reached only for a kind that no case above names.
    typeMismatch();
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Empty: return 0;
    case Kind::Null: invalidNull();
    // True is -1, as in the legacy runtime.
    case Kind::Boolean: return asBoolean() ? -1 : 0;
    case Kind::Integer: return static_cast<double>(asInteger());
    case Kind::Double: return asDouble();
    case Kind::Currency: return asCurrency().toDouble();
    case Kind::Text: return parseNumber(asText());
    case Kind::DateTime: return asDateTime().toOleDate();
    }
    typeMismatch();
}

std::int64_t Value::toInteger() const
{
    // An Integer is returned as it is, so values beyond 2^53 that a double cannot hold stay exact.
    if (kind() == Kind::Integer) return asInteger();
    const double rounded = roundHalfEven(toDouble());
    // The bounds are -2^63 and 2^63, and the upper one is excluded because 2^63 is not an int64.
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) throw Error(errors::kOverflow, "Overflow");
    return static_cast<std::int64_t>(rounded);
}

Currency Value::toCurrency() const
{
    switch (kind()) {
    case Kind::Currency: return asCurrency();
    case Kind::Integer: return Currency::fromInteger(asInteger());
    case Kind::Text:
        if (regional().decimalSeparator == '.')
            if (auto exact = Currency::parse(trimmed(asText()))) return *exact;
        return Currency::fromDouble(toDouble());
    default: return Currency::fromDouble(toDouble());
    }
}

bool Value::toBoolean() const
{
    if (kind() == Kind::Boolean) return asBoolean();
    if (kind() == Kind::Text) {
        // The text is matched ignoring case and outer blanks against the regional words and
        // against "True" and "False". Any other text is read as a number: "-1" is true, "0" is
        // false, and "yes" is a type mismatch unless it is a regional word.
        const std::string_view text = trimmed(asText());
        const Regional& r = regional();
        auto same = [](std::string_view a, std::string_view b) {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
        };
        if (same(text, r.trueText) || same(text, "True")) return true;
        if (same(text, r.falseText) || same(text, "False")) return false;
    }
    // Any nonzero number is true; Empty is false.
    return toDouble() != 0;
}

}  // namespace base
