#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The eight organ systems of the organ check list, in the order of the
// results list, the link frames and the numbers printed on the results screen.
namespace OrganTable {

constexpr int Count = 8;

// Names of the overlay and link frame of organ n (1..8).
QString overlayName(int n);
QString frameName(int n);

// The organ numbers in the order of the first-visit sweep: from the eye down
// the left side of the ring and up the right side to the brain.
const std::array<int, Count> &sweepOrder();

QString heading(int n, bool spanish);
QString findings(int n, bool spanish);

// Texts of the organ screens.
QString noSelectionMessage(bool spanish);
QString copyTitle(bool spanish);
QString copiedMessage(bool spanish);
QString infoMessage(bool spanish);

} // namespace OrganTable

// The headings and findings in the current language, and the results list
// built from them.
class OrganList
{
public:
    // Index 0 holds organ 1.
    QStringList OrganHeading;
    QStringList OrganFindings;

    // Fills the two lists in the language given (true = Spanish).
    void ListadoEnfermedades(bool spanish);

    // One item per marked organ (marked[0] is organ 1): heading, line feed,
    // findings, line feed; the item of organ 8 has no final line feed.
    QStringList items(const std::array<bool, OrganTable::Count> &marked) const;
    // The list as the memo shows it: every item starts a new line.
    QString text(const std::array<bool, OrganTable::Count> &marked) const;

    // The clipboard text: title, an empty line, then the list as shown.
    static QString copyText(bool spanish, const QString &listText);
};
