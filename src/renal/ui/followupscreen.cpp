/*
 * Drives the renal follow-up screen: a patient identifier box, a chart view and a table of visits,
 * all showing one FollowUpSeries held by value in RenalFollowUpScreen. Visits enter through
 * addCalculation, which takes the calculator's last result on a date the user gives, or through a
 * CSV file opened with Circle124Click. The series' changed signal calls showSeries, which refills
 * the table, the spoken description and the chart. m_unsaved, m_path and m_fileDigest track what
 * is on disk: markSaved and rememberFile run after each load or save, and before saving over a
 * file fileChangedOnDisk compares its SHA-256 with the one remembered. The chart view holds a
 * reference to the same series and draws it afresh on each paint event.
 */
#include "renal/ui/followupscreen.h"

#include "app/core/language.h"
#include "app/core/platform.h"
#include "app/core/safefile.h"
#include "app/ui/host.h"
#include "app/ui/screenkit.h"
#include "renal/core/followupcsv.h"
#include "renal/core/patientreport.h"
#include "renal/core/renalformat.h"
#include "renal/core/renalmodel.h"
#include "renal/core/units.h"
#include "renal/ui/followupchart.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <cmath>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

using renal::FollowUpVisit;

namespace {

// A follow-up file larger than this is not compared for changes on disk.
constexpr qint64 FileDigestLimit = 512 * 1024 * 1024;

// Column order of the table: showSeries fills its cells array and its header labels in this order,
// and ColumnCount, last, sizes both the table and that array.
enum Column { DateColumn, AgeColumn, EgfrColumn, GColumn, RatioColumn, AColumn, ColumnCount };

// Two decimals as twoDecimals writes them, with the point turned into a comma in Spanish, so a
// "7.50" from twoDecimals shows as "7,50".
QString shownNumber(double value, const Language &language)
{
    QString text = QString::fromStdString(renal::twoDecimals(value));
    if (language.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString shownAge(double age, const Language &language)
{
    // Whole years as a whole number; an exact age from a file with one decimal.
    if (age == std::floor(age))
        return QString::number(int(age));
    // Other ages are cut to one decimal, not rounded: 45.67 gives floor(456.7) / 10 = 45.6, shown
    // as "45.6", or "45,6" in Spanish.
    QString text = QString::number(std::floor(age * 10) / 10, 'f', 1);
    if (language.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

// Keeps references only, to the host for its language and to the series the screen object owns, so
// the view draws whatever that series holds at each repaint.
FollowUpChartView::FollowUpChartView(Host &host, const renal::FollowUpSeries &series, QWidget *parent)
    : QWidget(parent), m_host(host), m_series(series)
{
    // No Tab stop: the screen's keyboard order leaves the chart out, and showSeries gives it a
    // spoken description instead.
    setFocusPolicy(Qt::NoFocus);
}

void FollowUpChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole widget rectangle goes to paintFollowUpChart, whose sizes follow the rect, so
    // resizing the view only rescales the drawing.
    renal::paintFollowUpChart(painter, QRectF(rect()), m_series, m_host.language());
}

RenalFollowUpScreen::RenalFollowUpScreen(Host &host, QObject *parent) : QObject(parent), m_host(host)
{
    setObjectName(QStringLiteral("RenalFollowUpScreen"));
    ScreenBuilder m16 = host.builder(Screen::RenalFollowUp);
    ScreenKit &kit = host.kit();

    m_patientId = new QLineEdit(m16.panel());
    m_patientId->setObjectName(QStringLiteral("PacienteSeguimiento"));
    // The identifier box takes no more characters than PatientIdMaxLength, the same limit the
    // calculator's report question uses.
    m_patientId->setMaxLength(renal::PatientIdMaxLength);
    kit.place(m_patientId, {78, 62, 222, 22});
    kit.setFontSize(m_patientId, 11);
    kit.describe(m_patientId, TextId::RenalFollowUpPatientId);

    // The view gets m_series by reference, so no copy has to be refreshed when visits change.
    m_chart = new FollowUpChartView(host, m_series, m16.panel());
    m_chart->setObjectName(QStringLiteral("GraficoSeguimiento"));
    kit.place(m_chart, {4, 88, 298, 248});
    kit.describe(m_chart, TextId::RenalFollowUpChart);

    m_visits = new QTableWidget(0, ColumnCount, m16.panel());
    m_visits->setObjectName(QStringLiteral("ListaVisitas"));
    // Whole rows, one at a time and read only, with Tab leaving the table instead of walking its
    // cells; selectedVisit relies on there being at most one selected row.
    m_visits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_visits->setSelectionMode(QAbstractItemView::SingleSelection);
    m_visits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_visits->setTabKeyNavigation(false);
    m_visits->verticalHeader()->hide();
    m_visits->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_visits->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_visits->horizontalHeader()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    m_visits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kit.place(m_visits, {4, 340, 298, 136});
    kit.setFontSize(m_visits, 9.5);
    kit.describe(m_visits, TextId::RenalFollowUpVisits);
    KeyboardUse::addRing(m_visits);
    KeyboardUse::addRing(m_patientId);

    // Typed text goes into the series trimmed. showSeries compares the trimmed box text with the
    // series' identifier, so it does not rewrite the box and move the caret while the user types,
    // and textEdited fires only for user edits, so its setText does not come back here.
    connect(m_patientId, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_series.setPatientId(text.trimmed());
        m_unsaved = true;
    });
    connect(&m_series, &renal::FollowUpSeries::changed, this, &RenalFollowUpScreen::showSeries);

    const struct { const char *name; void (RenalFollowUpScreen::*handler)(); } buttons[] = {
        {"Circle121", &RenalFollowUpScreen::Circle121Click}, {"Circle122", &RenalFollowUpScreen::Circle122Click},
        {"Circle124", &RenalFollowUpScreen::Circle124Click}, {"Circle125", &RenalFollowUpScreen::Circle125Click},
        {"Circle126", &RenalFollowUpScreen::Circle126Click}, {"Circle127", &RenalFollowUpScreen::Circle127Click},
        {"Circle128", &RenalFollowUpScreen::Circle128Click}};
    for (const auto &button : buttons)
        connect(host.hotSpot(QLatin1String(button.name)), &HotSpot::clicked, this, button.handler);
    // Reading order: the header, the identifier, the list, then the buttons under it.
    ScreenKit::setKeyboardOrder(m16.panel(),
                                {QStringLiteral("Circle121"), QStringLiteral("Circle122"), QStringLiteral("Circle123"),
                                 QStringLiteral("PacienteSeguimiento"), QStringLiteral("ListaVisitas"),
                                 QStringLiteral("Circle124"), QStringLiteral("Circle125"), QStringLiteral("Circle126"),
                                 QStringLiteral("Circle127"), QStringLiteral("Circle128")});
    // Fills the headers and rows once, in the current language, before any change signal arrives.
    showSeries();
}

bool RenalFollowUpScreen::hasUnsavedChanges() const
{
    // An empty series with no identifier never asks, even with m_unsaved set: deleting the only
    // visit of an unnamed series leaves nothing to lose.
    return m_unsaved && (m_series.visitCount() > 0 || !m_series.patientId().isEmpty());
}

QString RenalFollowUpScreen::heading() const
{
    return renal::followUpHeading(m_series, m_host.language());
}

int RenalFollowUpScreen::selectedVisit() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_visits->selectedRanges();
    // With single selection there is at most one range, and its top row is the visit's index in
    // the series, since showSeries lays the rows out in series order.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void RenalFollowUpScreen::selectVisit(int index)
{
    // Any index outside the rows, such as -1 for an emptied series, clears the selection.
    if (index < 0 || index >= m_visits->rowCount())
        m_visits->clearSelection();
    else
        m_visits->selectRow(index);
}

void RenalFollowUpScreen::open(Screen from)
{
    // Circle122Click goes back to this screen.
    m_returnScreen = from;
    m_host.Pantalla(Screen::RenalFollowUp);
}

void RenalFollowUpScreen::addCalculation(const renal::RenalModel &model)
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    if (!model.calculated()) {
        platform.notify(language.text(TextId::RenalFollowUpNoCalculation));
        return;
    }
    const std::optional<QDate> date =
        platform.askDate(language.text(TextId::RenalFollowUpVisitDate), platform.now().date());
    // A cancelled question gives no date and an invalid date is treated the same way; either
    // leaves the series untouched.
    if (!date || !date->isValid())
        return;
    // The visit copies the inputs the calculation used, from calculationInput, not the fields
    // shown on the data entry.
    const renal::RenalInput &input = model.calculationInput();
    FollowUpVisit visit;
    visit.date = *date;
    visit.age = input.age;
    visit.sex = input.sex;
    visit.creatinine = input.serumCreatinine;
    visit.cystatinC = input.cystatinC;
    visit.albuminuria = input.albuminuria;
    visit.urineCreatinine = input.urineCreatinine;
    visit.height = input.height;
    // One origin for the series, as a file with visits that differ takes it.
    if (m_series.visitCount() == 0 || input.afroAmerican)
        m_series.setAfro(input.afroAmerican);
    // The calculator's adult equation replaces the series' equation each time a visit is added.
    m_series.setEquation(model.adultEquation());
    // addVisit gives the index where the visit landed, which is selected once the screen is shown.
    const int index = m_series.addVisit(visit);
    m_unsaved = true;
    // The back button then returns to the results screen.
    open(Screen::Results);
    selectVisit(index);
}

void RenalFollowUpScreen::Circle121Click()
{
    leave(Screen::MainMenu);
}

void RenalFollowUpScreen::Circle122Click()
{
    // The series stays open behind the screen that opened this one, so that
    // the next calculation can be added to it.
    m_host.Pantalla(m_returnScreen);
}

void RenalFollowUpScreen::leave(Screen target)
{
    if (!mayDiscard(TextId::RenalFollowUpLeaveUnsaved))
        return;
    // Leaving for the menu closes the series: nothing of it stays behind.
    m_series.clear();
    m_series.setPatientId(QString());
    m_path.clear();
    m_fileDigest.clear();
    markSaved();
    m_host.Pantalla(target);
}

bool RenalFollowUpScreen::mayDiscard(TextId question)
{
    return !hasUnsavedChanges() || m_host.platform().askToDiscard(m_host.language().text(question));
}

bool RenalFollowUpScreen::mayQuit()
{
    return mayDiscard(TextId::RenalFollowUpQuitUnsaved);
}

void RenalFollowUpScreen::Circle124Click()
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    // Asked before the file dialog, so refusing the question never shows it.
    if (!mayDiscard(TextId::RenalFollowUpOpenUnsaved))
        return;
    const QString path = platform.openFileName(language.text(TextId::RenalFollowUpOpenCaption),
                                               language.text(TextId::RenalFollowUpFileFilter));
    if (path.isEmpty())
        return;
    renal::FollowUpFileContent content;
    QString error;
    // A failed load only notifies: the current series and its file stay as they were.
    if (!renal::loadFollowUpFile(path, content, &error, language)) {
        platform.notify(language.text(TextId::RenalFollowUpCannotOpen).arg(error));
        return;
    }
    m_series.setPatientId(content.patientId);
    m_series.setAfro(content.afro);
    // The identifier and origin are set before the visits, then the path, digest and saved state,
    // and showSeries runs explicitly after them.
    m_series.setVisits(std::move(content.visits));
    m_path = path;
    rememberFile();
    markSaved();
    showSeries();
    // Rows the loader left out are reported after the series is shown, one problem per line.
    if (!content.problems.isEmpty())
        platform.notify(language.text(TextId::RenalFollowUpRowsLeftOut).arg(content.problems.join(QLatin1Char('\n'))));
}

void RenalFollowUpScreen::Circle125Click()
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    // Someone else (another window, another program) saved the file since
    // it was opened here: reload it, or keep both by saving under another
    // name, which is what the question's default does.
    bool chooseName = m_path.isEmpty();
    // Only a series that has a file is checked; a new series goes straight to choosing a name.
    if (!chooseName && fileChangedOnDisk()) {
        // Agreeing reloads the file from disk and drops the changes made here; refusing falls
        // through to choosing a new name.
        if (platform.askToDiscard(language.text(TextId::RenalFollowUpChangedOnDisk))) {
            renal::FollowUpFileContent content;
            QString error;
            if (!renal::loadFollowUpFile(m_path, content, &error, language)) {
                platform.notify(language.text(TextId::RenalFollowUpCannotOpen).arg(error));
                return;
            }
            m_series.setPatientId(content.patientId);
            m_series.setAfro(content.afro);
            m_series.setVisits(std::move(content.visits));
            rememberFile();
            markSaved();
            showSeries();
            return;
        }
        chooseName = true;
    }
    // A name from the patient's identifier and the day, safe for any file
    // system, unless the series keeps its file.
    QString base = m_series.patientId().isEmpty() ? QStringLiteral("follow-up") : m_series.patientId();
    // An identifier "ID 42/7" becomes "ID_42_7", and the suggestion is that, a hyphen, today's
    // date in ISO form and ".csv"; with Unicode properties, accented letters count as \w and are
    // kept.
    base.replace(QRegularExpression(QStringLiteral("[^\\w.-]+"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("_"));
    // A series that keeps its file is offered its own path, so even a plain save goes through the
    // dialog.
    const QString suggested = chooseName
                                  ? QStringLiteral("%1-%2.csv").arg(base, platform.now().date().toString(Qt::ISODate))
                                  : m_path;
    QString path = platform.saveFileName(language.text(TextId::RenalFollowUpSaveCaption),
                                         language.text(TextId::RenalFollowUpFileFilter), suggested);
    if (path.isEmpty())
        return;
    // Saved without an extension, the series would not show in the open
    // dialog's list of follow-up files.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    saveTo(path);
}

bool RenalFollowUpScreen::saveTo(QString path)
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The file the link points to is written, whole; the link stays.
        const QString target = info.canonicalFilePath();
        // canonicalFilePath is empty when the link's target does not exist, and a target that is a
        // folder or device fails isFile, so both are refused.
        if (target.isEmpty() || !QFileInfo(target).isFile()) {
            platform.notify(language.text(TextId::RenalFollowUpCannotSave)
                                .arg(language.text(TextId::RenalFollowUpBrokenLink).arg(path)));
            return false;
        }
        path = target;
    }
    QString error;
    if (!renal::saveFollowUpFile(path, m_series, &error)) {
        platform.notify(language.text(TextId::RenalFollowUpCannotSave).arg(error));
        return false;
    }
    // info was taken from the path as given, so m_path keeps the link itself and the next save
    // goes through it again; rememberFile reads with Links::Follow, so the digest is of the
    // target's content.
    m_path = info.isSymLink() ? info.absoluteFilePath() : path;
    rememberFile();
    markSaved();
    return true;
}

void RenalFollowUpScreen::rememberFile()
{
    QByteArray bytes;
    m_fileDigest.clear();
    // A file that cannot be read whole under FileDigestLimit leaves the digest empty, and
    // fileChangedOnDisk then never reports a change for it.
    if (!m_path.isEmpty() &&
        safefile::readSmallFile(m_path, FileDigestLimit, bytes, nullptr, safefile::Links::Follow) ==
            safefile::ReadStatus::Ok)
        m_fileDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool RenalFollowUpScreen::fileChangedOnDisk() const
{
    if (m_path.isEmpty() || m_fileDigest.isEmpty())
        return false;
    QByteArray bytes;
    switch (safefile::readSmallFile(m_path, FileDigestLimit, bytes, nullptr, safefile::Links::Follow)) {
    case safefile::ReadStatus::Ok: return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != m_fileDigest;
    case safefile::ReadStatus::Missing: return false; // gone: saving makes it again
    // A file that now reads as damaged, or fails to read, counts as changed, so the user is asked
    // before it is written over.
    case safefile::ReadStatus::Damaged:
    case safefile::ReadStatus::Failed: break;
    }
    return true;
}

void RenalFollowUpScreen::Circle126Click()
{
    const Language &language = m_host.language();
    const int index = selectedVisit();
    // The index is checked against the series as well as the table.
    if (index < 0 || index >= m_series.visitCount()) {
        m_host.platform().notify(language.text(TextId::RenalFollowUpSelectVisit));
        return;
    }
    const QDate date = m_series.visits()[size_t(index)].date;
    // The question names the visit by its ISO date.
    if (!m_host.platform().askToDiscard(language.text(TextId::RenalFollowUpDeleteQuestion).arg(date.toString(Qt::ISODate))))
        return;
    m_series.removeVisit(index);
    m_unsaved = true;
    // The same index stays selected, which is now the next visit; removing the last row selects
    // the new last, and an emptied series gives -1, which clears the selection.
    selectVisit(std::min(index, m_series.visitCount() - 1));
}

void RenalFollowUpScreen::Circle127Click()
{
    // A 1200 by 856 pixel PNG, the same size as the saved pictures.
    m_host.platform().copyPictureToClipboard(
        renal::followUpChartPng(m_series, m_host.language(), QSize(PictureWidth, PictureHeight)));
}

void RenalFollowUpScreen::Circle128Click()
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    QString path = platform.saveFileName(language.text(TextId::RenalFollowUpPictureCaption),
                                         language.text(TextId::RenalFollowUpPictureFilter), QString());
    if (path.isEmpty())
        return;
    // Any other ending, including another extension, gets ".png" appended: "chart.jpg" becomes
    // "chart.jpg.png".
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QLatin1String(".png");
    QString error;
    if (!saveChartPicture(path, &error))
        platform.notify(language.text(TextId::RenalFollowUpCannotSavePicture).arg(error));
}

bool RenalFollowUpScreen::saveChartPicture(const QString &path, QString *error) const
{
    const QSize size(PictureWidth, PictureHeight);
    const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const QByteArray bytes = svg ? renal::followUpChartSvg(m_series, m_host.language(), size)
                                 : renal::followUpChartPng(m_series, m_host.language(), size);
    // An empty picture is reported with the path as the error text.
    if (bytes.isEmpty()) {
        if (error)
            *error = path;
        return false;
    }
    return safefile::writeFile(path, bytes, error);
}

QStringList RenalFollowUpScreen::reportLines(const Language &language) const
{
    QStringList lines;
    const std::vector<FollowUpVisit> &visits = m_series.visits();
    if (visits.empty())
        return lines;
    // (the chart under them writes the slope and its class)
    const renal::SeriesResult &result = m_series.result();
    for (size_t row = 0; row < visits.size(); ++row) {
        const FollowUpVisit &visit = visits[row];
        const std::optional<double> age = visit.exactAge();
        // result.egfr is indexed like the visits; a row past its end has no eGFR.
        const std::optional<double> egfr = row < result.egfr.size() ? result.egfr[row] : std::nullopt;
        const std::optional<double> ratio = visit.ratio();
        // Unlike the table, a missing age, eGFR or ratio is written as "-", and trimmed() cuts any
        // blanks left at either end of the line.
        lines << language.text(TextId::RenalFollowUpVisitRow)
                     .arg(visit.date.toString(Qt::ISODate), age ? shownAge(*age, language) : QStringLiteral("-"),
                          egfr ? shownNumber(*egfr, language) : QStringLiteral("-"),
                          egfr ? renal::gfrCategoryName(renal::gfrCategory(egfr)) : QString(),
                          ratio ? shownNumber(*ratio, language) : QStringLiteral("-"),
                          renal::albuminuriaCategoryName(renal::albuminuriaCategory(ratio)))
                     .trimmed();
    }
    return lines;
}

void RenalFollowUpScreen::markSaved()
{
    m_unsaved = false;
}

void RenalFollowUpScreen::showSeries()
{
    const Language &language = m_host.language();
    if (m_patientId->text().trimmed() != m_series.patientId())
        m_patientId->setText(m_series.patientId());

    // The selection is read before the rows are rebuilt, then put back clamped to the new row
    // count.
    const int selected = selectedVisit();
    // The labels are set on every call, so retranslate changes them.
    m_visits->setHorizontalHeaderLabels({language.text(TextId::RenalFollowUpDate), language.text(TextId::RenalFollowUpAge),
                                         language.text(TextId::RenalFollowUpEgfr), QStringLiteral("G"),
                                         language.text(TextId::RenalFollowUpRatio), QStringLiteral("A")});
    const renal::SeriesResult &result = m_series.result();
    const std::vector<FollowUpVisit> &visits = m_series.visits();
    // setRowCount drops surplus rows or adds empty ones, and every cell then gets a new item.
    m_visits->setRowCount(int(visits.size()));
    for (int row = 0; row < int(visits.size()); ++row) {
        const FollowUpVisit &visit = visits[size_t(row)];
        const std::optional<double> age = visit.exactAge();
        const std::optional<double> egfr = size_t(row) < result.egfr.size() ? result.egfr[size_t(row)] : std::nullopt;
        const std::optional<double> ratio = visit.ratio();
        // A missing age or ratio leaves its cell empty, while a missing eGFR shows "-" with an
        // empty G cell.
        const QString cells[ColumnCount] = {
            visit.date.toString(Qt::ISODate),
            age ? shownAge(*age, language) : QString(),
            egfr ? shownNumber(*egfr, language) : QStringLiteral("-"),
            egfr ? renal::gfrCategoryName(renal::gfrCategory(egfr)) : QString(),
            ratio ? shownNumber(*ratio, language) : QString(),
            renal::albuminuriaCategoryName(renal::albuminuriaCategory(ratio)),
        };
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == DateColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
            m_visits->setItem(row, column, item);
        }
    }
    if (selected >= 0)
        selectVisit(std::min(selected, int(visits.size()) - 1));
    // The chart's spoken description is the same heading text drawn over it.
    spoken::setDescription(m_chart, heading());
    m_chart->update();
}

void RenalFollowUpScreen::retranslate()
{
    showSeries();
}
