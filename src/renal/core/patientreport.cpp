/*
 * Turns the calculator's report lines and the screening outcome into a PatientReport of titled
 * sections in one language. It also picks a paper size from a locale or a word, holds the one
 * process-wide PDF renderer, and builds distinct file names for batch reports. buildPatientReport
 * splits the reportLines text at blank lines. The first block becomes the header, and the later
 * blocks become sections. It then appends the KDIGO map, the screening and, when organs were
 * marked, the organs section. The renderer lives in a function-local static that setReportRenderer
 * fills and reportRenderer reads.
 */
#include "renal/core/patientreport.h"

#include "app/core/texts.h"
#include "renal/core/staging.h"

namespace renal {

namespace {

// The report's lines split where it leaves a blank line.
QList<QStringList> blocks(const QStringList &lines)
{
    // Starts with one empty block so the first non-blank line has somewhere to go. A new block
    // opens only after a non-empty one, so a run of blank lines splits just once: [a, "", "", b]
    // gives [[a], [b]].
    QList<QStringList> out{{}};
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            if (!out.last().isEmpty())
                out.append(QStringList());
        } else {
            out.last().append(line);
        }
    }
    // A trailing blank line leaves an empty last block, which is dropped here; input of only blank
    // lines gives an empty list, which the caller tests.
    if (out.last().isEmpty())
        out.removeLast();
    return out;
}

QString withoutColon(QString heading)
{
    // Strips any mix of trailing colons and spaces, so "Notes: " and "Notes:" both give "Notes".
    while (heading.endsWith(QLatin1Char(':')) || heading.endsWith(QLatin1Char(' ')))
        heading.chop(1);
    return heading;
}

TextId riskText(KdigoRisk risk)
{
    switch (risk) {
    // None has no text of its own and falls through to the low-risk text after the switch; the
    // only caller here asks only when the stage has a map marker.
    case KdigoRisk::None: break;
    case KdigoRisk::Low: return TextId::PdfRiskLow;
    case KdigoRisk::ModeratelyIncreased: return TextId::PdfRiskModerate;
    case KdigoRisk::High: return TextId::PdfRiskHigh;
    case KdigoRisk::VeryHigh: return TextId::PdfRiskVeryHigh;
    }
    return TextId::PdfRiskLow;
}

ReportSection screeningSection(const PatientReportInput &in, const Language &language)
{
    const Screening &s = in.screening;
    ReportSection section;
    section.heading = language.text(TextId::PdfScreeningHeading);
    // A refused age or an age under two leaves the screening undecided, and this is tested before
    // the alerts so no alert text appears for them.
    if (s.ageRefused || s.underTwo) {
        section.lines << language.text(TextId::PdfScreeningNotDecided);
        return section;
    }
    if (!s.anyAlert()) {
        section.lines << language.text(s.gfrKnown ? TextId::PdfScreeningNoAlert : TextId::PdfScreeningNoAlertNoGfr);
        return section;
    }
    const bool si = in.texts.units == UnitSystem::Si;
    // Both alerts together come first, then low eGFR alone, then albuminuria alone; only the
    // wordings that name albuminuria have an SI variant.
    const TextId said = s.lowGfr && s.albuminuria ? (si ? TextId::AlertScreeningBothSi : TextId::AlertScreeningBoth)
                        : s.lowGfr              ? TextId::AlertScreeningLowGfr
                                                : (si ? TextId::AlertScreeningAlbuminuriaSi
                                                      : TextId::AlertScreeningAlbuminuria);
    section.lines << language.text(said) + QLatin1Char('.');
    QList<TextId> steps;
    // Defaults to the women's path so the Women case only fills its steps; FlowPath::None returns
    // with just the alert sentence.
    TextId path = TextId::PdfPathWomen;
    switch (s.path) {
    case FlowPath::None: return section;
    case FlowPath::Men:
        path = TextId::PdfPathMen;
        steps = {TextId::PdfStepUnexplainedCkd, TextId::PdfStepAnamnesis, TextId::PdfStepConsent,
                 TextId::PdfStepAgala, TextId::PdfStepLowAgalaGla};
        break;
    case FlowPath::NoMen:
        path = TextId::PdfPathNoMen;
        steps = {TextId::PdfStepUnexplainedCkd, TextId::PdfStepMenFromFifty};
        break;
    case FlowPath::Women:
        steps = {TextId::PdfStepUnexplainedCkd, TextId::PdfStepAnamnesis, TextId::PdfStepConsent,
                 TextId::PdfStepFemaleGla};
        break;
    }
    section.lines << language.text(path);
    // Numbers the steps from 1, so the Men path prints "1. " through "5. ".
    int n = 0;
    for (const TextId step : steps)
        section.lines << QStringLiteral("%1. ").arg(++n) + language.text(step);
    return section;
}

} // namespace

PatientReport buildPatientReport(const PatientReportInput &in)
{
    const Language language{in.spanish};
    PatientReport report;
    report.spanish = in.spanish;
    report.units = in.texts.units;
    report.stage = in.texts.stage;
    report.title = language.text(TextId::PdfTitle);
    report.footer = language.text(TextId::PdfFooter);
    report.pageNumber = language.text(TextId::PdfPageNumber);

    // Block 0 is the header; the language line and, when the trimmed id is not empty, the patient
    // line are appended to it.
    const QList<QStringList> parts = blocks(reportLines(in.texts, in.spanish));
    if (!parts.isEmpty()) {
        report.header = parts.first();
        report.header << language.text(TextId::PdfLanguage);
        if (!in.patientId.trimmed().isEmpty())
            report.header << language.text(TextId::PdfPatient).arg(in.patientId.trimmed());
    }
    const TextId headings[] = {TextId::PdfEnteredValues, TextId::PdfResults};
    for (int i = 1; i < parts.size(); ++i) {
        ReportSection section;
        QStringList lines = parts.at(i);
        // The first two blocks after the header take fixed headings (entered values, results), and
        // any later block takes its own first line, stripped of its colon. In both cases that
        // first line is removed, so each block's first line is treated as its heading.
        section.heading = i - 1 < 2 ? language.text(headings[i - 1]) : withoutColon(lines.first());
        lines.removeFirst();
        section.lines = lines;
        report.sections << section;
    }

    ReportSection map;
    map.heading = language.text(TextId::PdfKdigoHeading);
    // A stage with a map marker gets the cell text (stage "3a A2" gives "G3a A2") and the map
    // figure; otherwise one line explains the missing stage, naming the gap when one was recorded.
    if (kdigoMarkerFor(in.texts.stage) > 0) {
        map.lines << language.text(TextId::PdfKdigoCell)
                         .arg(QLatin1Char('G') + in.texts.stage, language.text(riskText(kdigoRiskFor(in.texts.stage))));
        map.lines << language.text(in.texts.units == UnitSystem::Si ? TextId::PdfKdigoLimitsSi
                                                                    : TextId::PdfKdigoLimitsConventional);
        map.figure = ReportFigure::KdigoMap;
    } else {
        map.lines << (in.texts.stageGap != Gap::None ? language.text(TextId::ReportNoStage)
                                                           .arg(gapText(in.texts.stageGap, language))
                                                     : language.text(TextId::PdfNoStage));
    }
    report.sections << map;
    // Section order is fixed: the text blocks, the KDIGO map, the screening, then the organs when
    // any are marked.
    report.sections << screeningSection(in, language);

    if (!in.organs.isEmpty()) {
        ReportSection organs;
        organs.heading = language.text(TextId::PdfOrgansHeading);
        organs.lines << in.organs.join(QStringLiteral(", ")) + QLatin1Char('.');
        organs.lines << language.text(TextId::PdfOrgansNote);
        report.sections << organs;
    }
    return report;
}

PaperSize defaultPaper(const QLocale &locale)
{
    // Only the listed territories get Letter; any other territory, including an unknown one, gets
    // A4.
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::PuertoRico:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
    case QLocale::Honduras:
        return PaperSize::Letter;
    default:
        return PaperSize::A4;
    }
}

std::optional<PaperSize> paperFromWord(const QString &word, const QLocale &locale)
{
    // Matching ignores case and surrounding spaces, so " Letter " gives Letter; an unknown word
    // gives no value so the caller can reject it.
    const QString w = word.trimmed().toLower();
    if (w.isEmpty() || w == QLatin1String("auto"))
        return defaultPaper(locale);
    if (w == QLatin1String("a4"))
        return PaperSize::A4;
    if (w == QLatin1String("letter"))
        return PaperSize::Letter;
    return std::nullopt;
}

namespace {
ReportRenderer &rendererSlot()
{
    // One renderer for the process, built on first use; it stays an empty std::function until
    // setReportRenderer is called, so users of reportRenderer must test it before calling it.
    static ReportRenderer renderer;
    return renderer;
}
} // namespace

void setReportRenderer(ReportRenderer renderer)
{
    rendererSlot() = std::move(renderer);
}

const ReportRenderer &reportRenderer()
{
    return rendererSlot();
}

QString reportFileName(const QString &id, qint64 row, std::set<QString> &taken)
{
    QString name;
    // Any character outside ASCII letters, digits, '.', '-' and '_' becomes '_', non-ASCII letters
    // such as 'é' included.
    for (const QChar c : id.trimmed()) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                          || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
                          || c == QLatin1Char('-') || c == QLatin1Char('_');
        name += kept ? c : QLatin1Char('_');
    }
    // Leading dots go before the 80-character cut, so the name never starts with a dot.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name.truncate(80);
    // An id of nothing but marks tells nothing: the row names the file.
    bool telling = false;
    // Only kept letters and digits can pass isLetterOrNumber here, since everything else is
    // already '_' or a mark; ids "---" or "é" on row 7 give "row-7".
    for (const QChar c : name)
        telling = telling || c.isLetterOrNumber();
    if (!telling)
        name = QStringLiteral("row-%1").arg(row);
    QString candidate = name;
    // Names are compared lowercased against taken: a second "Ab" after "ab" becomes "Ab-2", a
    // third "Ab-3". The chosen name is stored lowercased, without ".pdf".
    for (int n = 2; taken.count(candidate.toLower()) > 0; ++n)
        candidate = name + QStringLiteral("-%1").arg(n);
    taken.insert(candidate.toLower());
    return candidate + QStringLiteral(".pdf");
}

} // namespace renal
