#pragma once

#include "app/core/screen.h"
#include "renal/core/followup.h"

#include <QObject>
#include <QWidget>

class Host;
class QLineEdit;
class QTableWidget;

namespace renal {
class RenalModel;
}

// The follow-up chart on the screen: paintFollowUpChart over the whole widget.
class FollowUpChartView : public QWidget
{
    Q_OBJECT
public:
    FollowUpChartView(Host &host, const renal::FollowUpSeries &series, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Host &m_host;
    const renal::FollowUpSeries &m_series;
};

// The renal follow-up screen (M16): one patient's visits in a list, the eGFR
// chart with its slope, the patient identifier, and the series file. Visits
// come from the results screen (the calculation of the day, with the visit's
// date asked) or from a file the user opens; nothing is written anywhere but
// where the user saves it, and leaving or quitting with visits not saved asks
// first.
class RenalFollowUpScreen : public QObject
{
    Q_OBJECT
public:
    explicit RenalFollowUpScreen(Host &host, QObject *parent = nullptr);

    renal::FollowUpSeries &series() { return m_series; }
    const renal::FollowUpSeries &series() const { return m_series; }
    // Visits or an identifier changed since the series was last opened or saved.
    bool hasUnsavedChanges() const;
    // The file the series was last opened from or saved to; empty for none.
    const QString &filePath() const { return m_path; }
    // The words over the chart in the current language.
    QString heading() const;
    // The follow-up for a report: one line per visit (the chart under them
    // writes the slope and its class); empty without visits.
    QStringList reportLines(const Language &language) const;
    // The visit selected in the list; -1 for none.
    int selectedVisit() const;
    void selectVisit(int index);

    // Shows the screen; its back button returns to from.
    void open(Screen from);
    // Adds the last calculation of the renal calculator as a visit, on the
    // date the user gives (today offered), and shows the screen. Nothing
    // when the user cancels or there is no calculation.
    void addCalculation(const renal::RenalModel &model);

    void Circle121Click(); // home
    void Circle122Click(); // back
    void Circle124Click(); // open a file
    void Circle125Click(); // save to a file
    void Circle126Click(); // delete the selected visit
    void Circle127Click(); // copy the chart
    void Circle128Click(); // save the chart as PNG or SVG

    // Writes the chart to path: SVG for a name ending in .svg, PNG otherwise.
    bool saveChartPicture(const QString &path, QString *error = nullptr) const;
    // Before the program ends: true when nothing is unsaved or the user
    // agrees to lose it. The question is the exit question itself.
    bool mayQuit();

    // The chart's picture size for the clipboard and the files, in pixels.
    static constexpr int PictureWidth = 1200;
    static constexpr int PictureHeight = 856;

    void retranslate();

private:
    // True when there is nothing to lose or the user agrees to lose it.
    bool mayDiscard(TextId question);
    void leave(Screen target);
    void showSeries();
    void markSaved();
    // Remembers what the file holds now, to tell later whether someone else
    // changed it.
    void rememberFile();
    // The file changed on disk since it was opened or saved here.
    bool fileChangedOnDisk() const;
    // Writes the series to path (a link: to the file it points to, whole);
    // false with the notice shown when it cannot.
    bool saveTo(QString path);

    Host &m_host;
    renal::FollowUpSeries m_series;
    QString m_path;
    QByteArray m_fileDigest; // of the file at m_path as last read or written here
    bool m_unsaved = false;
    Screen m_returnScreen = Screen::Results;

    QLineEdit *m_patientId = nullptr;
    QTableWidget *m_visits = nullptr;
    FollowUpChartView *m_chart = nullptr;
};
