#pragma once

#include "app/core/language.h"
#include "renal/core/renalcore.h"
#include "renal/core/units.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// The renal follow-up of one patient: the visits, each visit's eGFR with one
// equation for the whole series, and the decline over time (the least-squares
// slope in mL/min/1.73 m2 per year with its 95 % interval), the G and A
// categories at the first and last visit, a progression class and the
// certain-drift flag. Plain values in, plain values out; FollowUpSeries is
// the model a screen edits.
namespace renal {

// A year of the slope, in days.
constexpr double DaysPerYear = 365.25;
// A slope needs this many visit days with an eGFR, spanning this many days.
constexpr int SlopeMinimumVisits = 3;
constexpr int SlopeMinimumSpanDays = 365;

// Optional values of a visit that a file gave but that could not be used
// (unreadable, out of range, or a urine value without its pair): the visit
// keeps its eGFR, what depends on them stays empty, and the note says so.
enum VisitSetAside : quint8 {
    SetAsideNone = 0,
    SetAsideCystatinC = 1,
    SetAsideRatio = 2, // albuminuria or urine creatinine: no ratio
    SetAsideHeight = 4,
};

// The largest albuminuria a file may give, in mg/L: the nephrotic range of
// advanced Fabry nephropathy lies far above the screen slider's range.
constexpr double FileAlbuminuriaMaximum = 10000;

// One visit as given.
struct FollowUpVisit
{
    QDate date;
    std::optional<double> age; // the exact age at the visit, in years
    QDate birthDate;           // used when the age is not given
    Sex sex = Sex::Male;
    double creatinine = 0;      // serum, mg/dL
    double cystatinC = 0;       // mg/L; 0 when not measured
    double albuminuria = 0;     // mg/L; 0 when not measured
    double urineCreatinine = 0; // mg/dL; 0 when not measured
    double height = 0;          // m; 0 when not measured (CKiD U25 needs it)
    qint64 line = 0;            // the line of the file it came from; 0 for none
    quint8 setAside = SetAsideNone; // VisitSetAside flags

    // The given age, else the age on the visit's date from the birth date;
    // none without either, or with a birth date after the visit.
    std::optional<double> exactAge() const;
    // The albumin/creatinine ratio in mg/g when both urine values are above 0.
    std::optional<double> ratio() const;

    bool operator==(const FollowUpVisit &other) const;
    bool operator!=(const FollowUpVisit &other) const { return !(*this == other); }
};

// The exact age on a date: the whole years completed (someone born on 29
// February has a birthday on 28 February in other years) and the share of
// the year of life under way, in days. None when on is before birth.
std::optional<double> exactAge(QDate birth, QDate on);

// The two-sided quantile of Student's t with df degrees of freedom (df >= 1)
// for a central probability: 0.95 gives the 0.975 quantile (12.706 for 1 df).
double studentTQuantile(double central, int df);

// The least-squares line of y on x. The 95 % interval of the slope needs at
// least three points; none when the x do not vary.
struct SlopeFit
{
    double slope = 0;
    double intercept = 0;
    std::optional<double> low;
    std::optional<double> high;
};
std::optional<SlopeFit> leastSquares(const std::vector<double> &x, const std::vector<double> &y);

// The class of a slope rounded to two decimals: stable (-1 or above),
// faster than normal ageing (-3 to below -1), fast (-5 to below -3), rapid
// (below -5, KDIGO's rapid progression).
enum class Progression { None, Stable, FasterThanAgeing, Fast, Rapid, Uncertain };
Progression progressionFor(double slopeShown);
// The class of a slope with its 95 % interval, all rounded to two decimals:
// the slope's class when the whole interval lies within that class's range,
// else Uncertain. Without an interval, the slope's class.
Progression progressionFor(double slopeShown, std::optional<double> lowShown, std::optional<double> highShown);

// KDIGO albuminuria category of a ratio in mg/g, as the stage grades it in
// conventional units (on the whole mg/g: A1 up to 29, A2 30 to 299, A3 from
// 300); None when there is no ratio above 0.
AlbuminuriaCategory albuminuriaCategory(std::optional<double> ratio);

// Whether the decline is a certain drift (KDIGO): the G category worsened
// and the eGFR fell by at least 25 % of the first, on the values as shown.
bool certainDrift(double firstShown, double lastShown);

// One visit day of a trend: its eGFR (none when it has none) and ratio, and
// whether the age is graded (2 years or more).
struct TrendPoint
{
    QDate date;
    std::optional<double> egfr;
    std::optional<double> ratio;
    bool graded = true;
};

// Why a trend has no slope.
enum class TrendGap {
    None,
    NoVisits,         // no visit at all
    NoSingleEquation, // the ages need more than one equation
    Conflict,         // the visits do not describe one person (see SeriesConflict)
    NoEgfr,           // no visit with an eGFR
    TooFewVisits,     // fewer than three visit days with an eGFR
    TooShort,         // those span fewer than 365 days
};

struct TrendResult
{
    TrendGap gap = TrendGap::NoVisits;
    int visits = 0;     // visit days (visits on one day count as one)
    int egfrVisits = 0; // of which have an eGFR
    QDate firstDate;
    QDate lastDate;
    int spanDays = 0;
    std::optional<double> firstEgfr; // the first and last visit days with an eGFR
    std::optional<double> lastEgfr;
    std::optional<double> changePercent; // from the values as shown
    std::optional<double> slope;         // per year of 365.25 days
    std::optional<double> slopeLow;      // the 95 % interval
    std::optional<double> slopeHigh;
    Progression progression = Progression::None;
    bool certainDrift = false;
    GfrCategory gFirst = GfrCategory::None;
    GfrCategory gLast = GfrCategory::None;
    AlbuminuriaCategory aFirst = AlbuminuriaCategory::None; // first and last days with a ratio
    AlbuminuriaCategory aLast = AlbuminuriaCategory::None;

    double spanYears() const { return spanDays / DaysPerYear; }
};

// The trend of points in any order: visits on one day become one whose eGFR
// and ratio are the means of theirs; the days are taken in date order.
TrendResult analyseTrend(std::vector<TrendPoint> points);

// Why one visit has no eGFR.
enum class VisitGap {
    None,
    NoAge,
    NoEquation,
    HeightNeededForCkidU25,
    NoValue,
    UnderTwo,  // under 2 years: left out of the slope (KDIGO grades from 2)
    UnderAdult // under 18 with an adult equation chosen for a series that crosses into adult care
};

// Visits of one id that cannot be one person's.
enum class ConflictKind {
    SexDiffers,          // the visits give both sexes
    BirthDateDiffers,    // the visits give different birth dates
    AgeGoesDown,         // a later visit gives a lower age
    AgeAgainstBirthDate, // an age and the birth date differ by more than a year
    BornTooLongBefore,   // a birth date over 120 years before a visit
    DateInFuture,        // a visit after today
    DateBefore1900,      // a visit before 1900
};
struct SeriesConflict
{
    ConflictKind kind;
    std::vector<qint64> lines; // the file's lines of the visits involved (those known)
};
// The most years between a birth date and a visit.
constexpr int MaximumAgeYears = 120;
// An age given beside a birth date may differ from it by this much.
constexpr double AgeBirthDateTolerance = 1.0;

// What a series is analysed with.
struct SeriesOptions
{
    AdultEquation equation = AdultEquation::CkdEpi2009;
    // Whether --equation or a setting chose the equation. With the default, a
    // series with visits under 18 and over 25 years gets EKFC creatinine (valid
    // from 2 years across the whole span); with 2009 or 2021 chosen, its slope
    // uses the visits at 18 or over.
    bool equationChosen = false;
    bool afro = false;
    // Visits after this day are in the future; invalid: the current date.
    QDate today;
};

// The conflicts of a patient's visits, in the order of ConflictKind.
std::vector<SeriesConflict> seriesConflicts(const std::vector<FollowUpVisit> &visits, QDate today);

struct SeriesResult : TrendResult
{
    // The one equation of the series; none when no single one is valid (or
    // no visit has an age).
    std::optional<StagingEquation> equation;
    // The youngest and oldest exact ages of the visits.
    std::optional<double> youngest;
    std::optional<double> oldest;
    // Per visit, in the order given: its eGFR, or why it has none.
    std::vector<std::optional<double>> egfr;
    std::vector<VisitGap> visitGaps;
    int visitsWithoutEgfr = 0;
    // EKFC given to a series crossing from childhood into adult care because
    // no equation was chosen.
    bool crossingEkfc = false;
    // Visits that are not one person's: no slope.
    std::vector<SeriesConflict> conflicts;
    // Visit days (as the visits column counts them) left out or short of a
    // value, for the notes: without an eGFR for each reason, under 2 years,
    // under 18 (adult equation chosen), and with an optional value set aside.
    int daysWithoutAge = 0;
    int daysWithoutHeight = 0;
    int daysWithoutValue = 0;
    int daysUnderTwo = 0;
    int daysUnderAdult = 0;
    int daysRatioSetAside = 0;
    int daysCystatinSetAside = 0;
    int daysHeightSetAside = 0;
};

// The one equation valid for visits of these exact ages: with EKFC chosen,
// EKFC when every visit is from 2 years; else CKiD U25 when every visit is
// from 1 to 25 years and one is under 18; else the adult equation when every
// visit is 18 or over. None otherwise.
std::optional<StagingEquation> seriesEquation(double youngest, double oldest, AdultEquation chosen);

// The eGFR of every visit with the series' one equation, and the trend.
// afro feeds CKD-EPI 2009. Visits under 2 years are left out of the slope.
SeriesResult analyseSeries(const std::vector<FollowUpVisit> &visits, const SeriesOptions &options);
// The same with the equation chosen explicitly, judged today.
SeriesResult analyseSeries(const std::vector<FollowUpVisit> &visits, AdultEquation chosen, bool afro);

// What the trend's reasons say, in a language: the progression class with
// its slope, why there is no slope, the certain drift, visits without an eGFR.
QString progressionName(Progression progression, const Language &language);
QString progressionReason(const TrendResult &result, const Language &language);
QString seriesNotes(const SeriesResult &result, const Language &language);
// A conflict in words ("the visits give both sexes"), without its lines.
QString conflictText(ConflictKind kind, const Language &language);

// The follow-up of one patient as a screen edits it: the visits in date
// order (visits on one day in the order they were added), the origin flag,
// the equation, and the result, computed again after every change.
class FollowUpSeries : public QObject
{
    Q_OBJECT

public:
    explicit FollowUpSeries(QObject *parent = nullptr);

    const QString &patientId() const { return m_patientId; }
    void setPatientId(const QString &id);
    bool afro() const { return m_afro; }
    void setAfro(bool afro);
    AdultEquation equation() const { return m_equation; }
    void setEquation(AdultEquation equation);
    // Whether the equation was chosen (a setting) rather than the default.
    bool equationChosen() const { return m_equationChosen; }
    void setEquationChosen(bool chosen);

    const std::vector<FollowUpVisit> &visits() const { return m_visits; }
    int visitCount() const { return int(m_visits.size()); }
    // Adds a visit in its place by date; returns its index.
    int addVisit(const FollowUpVisit &visit);
    // Replaces visit index (it may move to another place); returns its new index, -1 for a bad index.
    int replaceVisit(int index, const FollowUpVisit &visit);
    bool removeVisit(int index);
    void setVisits(std::vector<FollowUpVisit> visits);
    void clear();

    // The result for the visits as they are; its per-visit values follow visits().
    const SeriesResult &result() const { return m_result; }
    // Computes the result again (every change does it already).
    void recompute();

signals:
    void changed();

private:
    void update();
    SeriesOptions options() const;

    QString m_patientId;
    bool m_afro = false;
    AdultEquation m_equation = AdultEquation::CkdEpi2009;
    bool m_equationChosen = false;
    std::vector<FollowUpVisit> m_visits;
    SeriesResult m_result;
};

} // namespace renal
