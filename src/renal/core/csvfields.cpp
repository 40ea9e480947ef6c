#include "renal/core/csvfields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace renal {

namespace {

constexpr std::size_t EchoLimit = 24; // bytes of a bad value repeated in a message

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view text, const char *word)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (word[i] == '\0' || lower(text[i]) != word[i])
            return false;
    }
    return word[i] == '\0';
}

// Text from the file as a message shows it: control characters (C0, DEL,
// and C1 written in UTF-8) become escapes ("\x1b", "\u009b"), so that a
// file cannot move the cursor or recolour the terminal of whoever reads the
// messages.
void appendEscaped(std::string &out, std::string_view text)
{
    static const char Hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                   && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            const unsigned char code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += Hex[code >> 4];
            out += Hex[code & 15];
        } else {
            out += char(c);
        }
    }
}

std::string escaped(std::string_view text)
{
    std::string out;
    appendEscaped(out, text);
    return out;
}

// A bad value, quoted for a message; long values are cut at a character boundary.
std::string echo(std::string_view text)
{
    std::string out = "\"";
    if (text.size() <= EchoLimit) {
        appendEscaped(out, text);
    } else {
        std::size_t cut = EchoLimit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        appendEscaped(out, text.substr(0, cut));
        out += "...";
    }
    out += '"';
    return out;
}


// Digits in thousands groups with two or more marks: 1.234,5, 1,234.5,
// 1.234.567 (one to three digits, groups of three, then any decimals).
static bool looksGrouped(std::string_view text)
{
    std::size_t marks = 0;
    std::size_t run = 0; // digits since the last mark
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++run;
            continue;
        }
        if (c != '.' && c != ',')
            return false;
        if (run == 0 || run > 3 || (marks > 0 && run != 3))
            return false;
        ++marks;
        run = 0;
    }
    return marks >= 2;
}

NumberText readPlainNumber(std::string_view text, bool decimalComma)
{
    NumberText n;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::size_t digits = 0;
    bool wholeNonZero = false;
    std::uint64_t mantissa = 0; // all the digits, while they fit
    auto digit = [&](char c) {
        if (digits < 18)
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
        ++digits;
    };
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        wholeNonZero = wholeNonZero || text[i] != '0';
        digit(text[i++]);
    }
    const std::size_t wholeDigits = digits;
    char mark = 0;
    if (i < text.size() && (text[i] == '.' || (decimalComma && text[i] == ','))) {
        mark = text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digit(text[i++]);
            ++n.decimals;
        }
    }
    if (digits == 0 || i != text.size()) {
        n.grouped = decimalComma && mark && looksGrouped(text.substr(digitsStart));
        return n;
    }
    // A point followed by three digits after one to three digits not starting
    // with 0 reads as a thousands separator in a comma-decimal locale.
    if (decimalComma && mark == '.' && n.decimals == 3 && wholeDigits >= 1 && wholeDigits <= 3
        && text[digitsStart] != '0') {
        n.ambiguous = true;
        return n;
    }
    n.ok = true;
    if (digits <= 15 && n.decimals <= 2) {
        // The digits and the division by 10 or 100 are exact, and the
        // division rounds to the nearest double as reading the text does.
        static const double Scale[3] = {1.0, 10.0, 100.0};
        const double value = double(mantissa) / Scale[n.decimals];
        n.value = negative ? -value : value;
        return n;
    }
    std::string pointed;
    std::string_view number = text.substr(digitsStart);
    if (mark == ',') {
        pointed.assign(number);
        pointed[wholeDigits] = '.';
        number = pointed;
    }
    const char *begin = number.data();
    const char *end = number.data() + number.size();
    double value = 0;
    const auto r = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large when the whole part holds a digit other than 0, else too small.
        if (wholeNonZero) {
            n.outOfRange = true;
            n.value = negative ? -HUGE_VAL : HUGE_VAL;
        } else {
            n.tooSmall = true;
        }
        return n;
    }
    if (r.ec != std::errc() || r.ptr != end) {
        n.ok = false;
        return n;
    }
    n.value = negative ? -value : value;
    return n;
}

// A text of the table in a language with its %1, %2, ... filled byte for
// byte: an echoed value is kept as it was read.
std::string filledText(TextId message, int language, std::initializer_list<std::string_view> args)
{
    std::string text;
    for (const char *p = Texts::utf8(message, language); *p; ++p) {
        const std::size_t n = std::size_t(p[1] - '1');
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && n < args.size()) {
            text += args.begin()[n];
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

// Adds "column: message" to a list of messages separated by "; ".
void addMessage(std::string &list, const std::string &column, const std::string &message)
{
    if (!list.empty())
        list += "; ";
    if (!column.empty()) {
        list += column;
        list += ": ";
    }
    list += message;
}

} // namespace renal
