#pragma once

#include "renal/core/renalcore.h"
#include "renal/core/report.h"

#include <QByteArray>
#include <functional>
#include <QRectF>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>

// The patient report that is filed or printed: what it says, section by
// section, in one language. It is laid out on pages by the report painter;
// the same content serves the window's report and the batch's.
class QPainter;

namespace renal {

// A picture of the report, drawn by its painter.
enum class ReportFigure { None, KdigoMap, Drawing };

struct ReportSection
{
    QString heading;
    QStringList lines;
    ReportFigure figure = ReportFigure::None;
    // A Drawing paints itself in the rectangle it is given, whose height is
    // the width times drawingAspect (the follow-up chart, the family chart).
    std::function<void(QPainter &, const QRectF &)> drawing;
    double drawingAspect = 0.6;
    bool drawingFirst = false; // the drawing right under the heading, the lines after it
};

struct PatientReport
{
    bool spanish = false;
    QString title;             // "Renal function report"
    QStringList header;        // program, time, language, equation, units, patient
    QList<ReportSection> sections;
    QString stage;             // the stage text ("3a A2"), for the map's marker
    UnitSystem units = UnitSystem::Conventional;
    QString footer;            // the sentence under every page
    QString pageNumber;        // "Page %1 of %2"
};

// The longest patient identifier a user types (a record number or a code).
constexpr int PatientIdMaxLength = 64;

// What the report is made from.
struct PatientReportInput
{
    ReportTexts texts;         // the values as the calculator shows them
    Screening screening;       // the screening decided with them
    QStringList organs;        // the organs marked on the check list, in words
    QString patientId;         // typed by the user; empty: none
    bool spanish = false;
};

PatientReport buildPatientReport(const PatientReportInput &input);

// The paper a report is laid out on.
enum class PaperSize { A4, Letter };
// US Letter where the locale's territory uses it (the Americas north of the
// equator mostly, and the Philippines), A4 elsewhere.
PaperSize defaultPaper(const QLocale &locale);
// "a4" or "letter"; "auto" or empty: the locale's. No value for other words.
std::optional<PaperSize> paperFromWord(const QString &word, const QLocale &locale);

// Draws a report as the bytes of a PDF file; empty when it could not. The
// window's side sets it (drawing text needs the GUI toolkit); the batch's
// reports use it.
using ReportRenderer = std::function<QByteArray(const PatientReport &, PaperSize)>;
void setReportRenderer(ReportRenderer renderer);
const ReportRenderer &reportRenderer();

// The PDF file name of a batch row's report: its id made safe for a file name
// (letters, digits, '.', '-' and '_' kept, anything else '_', no leading dot,
// at most 80 characters) or "row-N" without an id; a name already taken in
// this run gets "-2", "-3"... so that no two rows share a file.
QString reportFileName(const QString &id, qint64 row, std::set<QString> &taken);

} // namespace renal
