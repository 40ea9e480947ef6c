/*
 * Maps organ numbers 1..8 to their overlay and link-frame names and to the text ids of their
 * heading and findings. It also builds the results list and its clipboard text from those texts.
 * OrganList must be filled by ListadoEnfermedades before items() or text() return anything, and a
 * marked organ whose texts are missing is skipped.
 */
#include "guides/core/organtable.h"

#include "app/core/texts.h"

namespace {

struct Organ
{
    const char *overlay;
    TextId heading;
    TextId findings;
};

// Row n-1 describes organ n, so this order fixes the organ numbers used everywhere.
const Organ kOrgans[OrganTable::Count] = {
    {"CEREBRO", TextId::OrganBrainHeading, TextId::OrganBrainFindings},
    {"OJO", TextId::OrganEyeHeading, TextId::OrganEyeFindings},
    {"OIDO", TextId::OrganEarHeading, TextId::OrganEarFindings},
    {"CORAZON", TextId::OrganHeartHeading, TextId::OrganHeartFindings},
    {"RENAL", TextId::OrganKidneyHeading, TextId::OrganKidneyFindings},
    {"DERMA", TextId::OrganSkinHeading, TextId::OrganSkinFindings},
    {"DOLOR", TextId::OrganPainHeading, TextId::OrganPainFindings},
    {"DIGESTIVO", TextId::OrganDigestiveHeading, TextId::OrganDigestiveFindings},
};

const Organ &organ(int n)
{
    // Expects n in 1..Count, since it indexes the table with n - 1 unchecked.
    return kOrgans[n - 1];
}

QString text(TextId id, bool spanish)
{
    return Language{spanish}.text(id);
}

} // namespace

namespace OrganTable {

QString overlayName(int n)
{
    return QString::fromLatin1(organ(n).overlay);
}

QString frameName(int n)
{
    // Organ 3 gives "FR3".
    return QStringLiteral("FR%1").arg(n);
}

const std::array<int, Count> &sweepOrder()
{
    // OJO, CORAZON, RENAL, DERMA, DIGESTIVO, DOLOR, OIDO, CEREBRO
    static const std::array<int, Count> order = {2, 4, 5, 6, 8, 7, 3, 1};
    return order;
}

QString heading(int n, bool spanish)
{
    return text(organ(n).heading, spanish);
}

QString findings(int n, bool spanish)
{
    return text(organ(n).findings, spanish);
}

QString noSelectionMessage(bool spanish)
{
    return text(TextId::OrganNoSelection, spanish);
}

QString copyTitle(bool spanish)
{
    return text(TextId::OrganCopyTitle, spanish);
}

QString copiedMessage(bool spanish)
{
    return text(TextId::DataCopiedNotice, spanish);
}

QString infoMessage(bool spanish)
{
    return text(TextId::OrganInfo, spanish);
}

} // namespace OrganTable

void OrganList::ListadoEnfermedades(bool spanish)
{
    // Clearing first makes a language switch replace the eight entries instead of appending eight
    // more.
    OrganHeading.clear();
    OrganFindings.clear();
    for (int n = 1; n <= OrganTable::Count; ++n) {
        OrganHeading.append(OrganTable::heading(n, spanish));
        OrganFindings.append(OrganTable::findings(n, spanish));
    }
}

QStringList OrganList::items(const std::array<bool, OrganTable::Count> &marked) const
{
    QStringList result;
    for (int n = 1; n <= OrganTable::Count; ++n) {
        // Skips unmarked organs and any organ whose texts are not filled yet, so an unfilled list
        // yields no items.
        if (!marked[std::size_t(n - 1)] || n > OrganHeading.size() || n > OrganFindings.size())
            continue;
        QString item = OrganHeading.at(n - 1) + QLatin1Char('\n') + OrganFindings.at(n - 1);
        // With organs 2 and 8 marked, the items are "H2\nF2\n" and "H8\nF8"; joined by text() they
        // give "H2\nF2\n\nH8\nF8": an empty line between items and none at the end.
        if (n != OrganTable::Count)
            item += QLatin1Char('\n');
        result.append(item);
    }
    return result;
}

QString OrganList::text(const std::array<bool, OrganTable::Count> &marked) const
{
    return items(marked).join(QLatin1Char('\n'));
}

QString OrganList::copyText(bool spanish, const QString &listText)
{
    return OrganTable::copyTitle(spanish) + QLatin1String("\n\n") + listText;
}
