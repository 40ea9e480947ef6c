#pragma once

#include "app/core/texts.h"

#include <initializer_list>
#include <string>
#include <string_view>

// The pieces of reading and reporting CSV cells that the batch screening and
// the follow-up series share: blanks and letter case of names, numbers as
// spreadsheets write them, bad values echoed safely into messages, and the
// texts of the table filled byte for byte.
namespace renal {

// A cell without its leading and trailing blanks and tabs.
std::string_view trimmed(std::string_view text);
// Whether text is word (lower case ASCII) in any letter case.
bool equalsIgnoringCase(std::string_view text, const char *word);

// Text from the file as a message shows it: control characters (C0, DEL,
// and C1 written in UTF-8) become escapes ("\x1b", "\u009b"), so that a
// file cannot move the cursor or recolour the terminal of whoever reads the
// messages.
void appendEscaped(std::string &out, std::string_view text);
std::string escaped(std::string_view text);
// A bad value, quoted for a message; long values are cut at a character boundary.
std::string echo(std::string_view text);

// A whole number, optionally with a decimal mark and decimals; no exponent,
// no grouping. The mark is a point, or with decimalComma a point or a comma.
struct NumberText
{
    bool ok = false;
    int decimals = 0;
    double value = 0;
    bool outOfRange = false; // too large for a double
    bool tooSmall = false;   // too close to 0 for a double (and not 0)
    bool grouped = false;    // not read: more than one mark, as thousands separators give
    bool ambiguous = false;  // not read: with decimalComma, "1.234" may be 1234 or 1.234
};
NumberText readPlainNumber(std::string_view text, bool decimalComma);

// A text of the table in a language with its %1, %2, ... filled byte for
// byte: an echoed value is kept as it was read.
std::string filledText(TextId message, int language, std::initializer_list<std::string_view> args);
// Adds "column: message" to a list of messages separated by "; ".
void addMessage(std::string &list, const std::string &column, const std::string &message);

} // namespace renal
