/*
 * Analyses a patient's follow-up visits. analyseSeries works out each visit's age, picks one
 * staging equation for the whole series with seriesEquation, and computes every visit's eGFR or
 * the reason it has none. analyseTrend then merges the visits into days, fits a least-squares
 * slope with a Student t 95 % interval and grades the progression, the G categories and the
 * albuminuria. countDays tallies the days left out, and seriesConflicts flags visits that cannot
 * belong to one person; any conflict withdraws the slope. FollowUpSeries keeps its visits sorted
 * by date with the options, reruns the whole analysis on every change and emits changed().
 */
#include "renal/core/followup.h"

#include "app/core/texts.h"
#include "renal/core/renalformat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace renal {

namespace {

constexpr double Pi = 3.14159265358979323846;

// P(-t < T < t) for Student's t with df degrees of freedom, by the finite
// series for a whole number of degrees of freedom (Abramowitz and Stegun
// 26.7.3 and 26.7.4), in theta = atan(t / sqrt(df)).
double centralProbability(double t, int df)
{
    // With tan(theta) = t / sqrt(df), df = 1 reduces to 2 theta / pi. For example t = 1 gives
    // theta = pi/4 and a probability of 0.5.
    const double theta = std::atan(t / std::sqrt(double(df)));
    const double c2 = std::cos(theta) * std::cos(theta);
    const double s = std::sin(theta);
    if (df % 2 == 1) {
        if (df == 1)
            return 2.0 * theta / Pi;
        // 1 + 2/3 c^2 + (2 4)/(3 5) c^4 + ... up to the power df - 3.
        double term = 1.0;
        double sum = 1.0;
        // For df = 3 the loop does not run, the sum stays 1 and the result is 2/pi (theta + sin
        // cos).
        for (int k = 2; k <= df - 3; k += 2) {
            term *= double(k) / double(k + 1) * c2;
            sum += term;
        }
        return 2.0 / Pi * (theta + s * std::cos(theta) * sum);
    }
    // 1 + 1/2 c^2 + (1 3)/(2 4) c^4 + ... up to the power df - 2.
    double term = 1.0;
    double sum = 1.0;
    // For df = 2 the loop does not run and the result is sin(theta) = t / sqrt(2 + t^2). For df =
    // 4 one pass adds c^2/2.
    for (int k = 1; k <= df - 3; k += 2) {
        term *= double(k) / double(k + 1) * c2;
        sum += term;
    }
    return s * sum;
}

// Finds the t whose central probability equals central, relying on centralProbability rising with
// t. high doubles from 1 until it brackets the target, stopping at 1e12 so that a central of 1 or
// more cannot loop forever. Bisection then runs for at most 200 halvings or until the bracket is
// within 1e-13 of high.
double solveQuantile(double central, int df)
{
    double low = 0.0;
    double high = 1.0;
    while (centralProbability(high, df) < central && high < 1e12)
        high *= 2.0;
    for (int i = 0; i < 200 && high - low > 1e-13 * high; ++i) {
        const double middle = 0.5 * (low + high);
        if (centralProbability(middle, df) < central)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

// The quantiles of the slope's 95 % interval for the few degrees of freedom
// a follow-up has, worked out once.
constexpr int CachedDegrees = 64;
const std::array<double, CachedDegrees> &quantiles95()
{
    // Built on the first call only. Entry 0 is left at zero because df starts at 1, and
    // studentTQuantile never reads it.
    static const std::array<double, CachedDegrees> table = [] {
        std::array<double, CachedDegrees> t{};
        for (int df = 1; df < CachedDegrees; ++df)
            t[std::size_t(df)] = solveQuantile(0.95, df);
        return t;
    }();
    return table;
}

// Whole hundredths of a value as shown with two decimals.
long long hundredths(double shown)
{
    // Rounds to the nearest whole hundredth, so a value shown as -1.01 becomes -101. The
    // comparisons that follow are then exact integer ones, free of binary fraction error.
    return std::llround(shown * 100.0);
}

QString number(double value, const Language &l)
{
    // twoDecimals writes a point, which Spanish texts turn into a decimal comma.
    QString text = QString::fromStdString(twoDecimals(value));
    if (l.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString join(const QStringList &parts)
{
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Returns whole years plus the share of the current birthday year that has gone by. No age is
// given for invalid dates or for a day before the birth.
std::optional<double> exactAge(QDate birth, QDate on)
{
    if (!birth.isValid() || !on.isValid() || on < birth)
        return std::nullopt;
    int years = on.year() - birth.year();
    // addYears() keeps 29 February as 28 February in other years.
    if (birth.addYears(years) > on)
        --years;
    const QDate last = birth.addYears(years);
    const QDate next = birth.addYears(years + 1);
    // The fraction is divided by the true length of that birthday year, 365 or 366 days. So 73
    // days into a 365-day year adds 0.2.
    return years + double(last.daysTo(on)) / double(last.daysTo(next));
}

std::optional<double> FollowUpVisit::exactAge() const
{
    // A stated age takes precedence over one worked out from the birth date.
    if (age)
        return age;
    return renal::exactAge(birthDate, date);
}

bool FollowUpVisit::operator==(const FollowUpVisit &o) const
{
    // Every field is compared, including the source line and the set-aside flags. Two visits alike
    // but read from different lines are therefore not equal.
    return date == o.date && age == o.age && birthDate == o.birthDate && sex == o.sex && creatinine == o.creatinine
           && cystatinC == o.cystatinC && albuminuria == o.albuminuria && urineCreatinine == o.urineCreatinine
           && height == o.height && line == o.line && setAside == o.setAside;
}

std::optional<double> FollowUpVisit::ratio() const
{
    // A ratio needs both the albuminuria and the urine creatinine to be positive. Otherwise the
    // visit has none.
    if (albuminuria <= 0 || urineCreatinine <= 0)
        return std::nullopt;
    RenalInput in;
    in.albuminuria = albuminuria;
    in.urineCreatinine = urineCreatinine;
    return albuminCreatinineRatio(in);
}

double studentTQuantile(double central, int df)
{
    if (df < 1)
        return std::nan("");
    // Only an exact 0.95 with df below 64 uses the cached table. Every other pair is solved
    // afresh.
    if (central == 0.95 && df < CachedDegrees)
        return quantiles95()[std::size_t(df)];
    return solveQuantile(central, df);
}

std::optional<SlopeFit> leastSquares(const std::vector<double> &x, const std::vector<double> &y)
{
    // Only the first min(x.size(), y.size()) pairs take part in the fit.
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2)
        return std::nullopt;
    double meanX = 0;
    double meanY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanX += x[i];
        meanY += y[i];
    }
    meanX /= double(n);
    meanY /= double(n);
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    // All x equal, or a NaN in x, gives no fit instead of dividing by zero.
    if (!(sxx > 0))
        return std::nullopt;
    SlopeFit fit;
    fit.slope = sxy / sxx;
    fit.intercept = meanY - fit.slope * meanX;
    // The interval needs at least one degree of freedom, n - 2, so three or more points. With
    // exactly two points low and high stay empty.
    if (n >= 3) {
        double sse = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double residual = y[i] - (fit.intercept + fit.slope * x[i]);
            sse += residual * residual;
        }
        const int df = int(n) - 2;
        // The half-width is t times the slope's standard error, sqrt(SSE / (n - 2) / Sxx). With n
        // = 3 it is df = 1, where t is about 12.71, so the interval is wide.
        const double half = studentTQuantile(0.95, df) * std::sqrt(sse / df / sxx);
        fit.low = fit.slope - half;
        fit.high = fit.slope + half;
    }
    return fit;
}

// The classes are slope >= -1 Stable, -3 <= slope < -1 FasterThanAgeing, -5 <= slope < -3 Fast,
// and anything lower Rapid. For example -2.5 gives FasterThanAgeing.
Progression progressionFor(double slopeShown)
{
    if (slopeShown >= -1.0)
        return Progression::Stable;
    if (slopeShown >= -3.0)
        return Progression::FasterThanAgeing;
    if (slopeShown >= -5.0)
        return Progression::Fast;
    return Progression::Rapid;
}

namespace {

// The range of each class in hundredths of mL/min/1.73 m2 a year, both ends
// included: [low, high]; none for an open end.
struct ClassRange
{
    std::optional<long long> low;
    std::optional<long long> high;
};

ClassRange rangeOf(Progression p)
{
    // These ranges restate the thresholds of progressionFor in whole hundredths. -1.00 is -100 and
    // Stable, while -1.01 is -101 and FasterThanAgeing, so two-decimal values leave no gap between
    // the classes.
    switch (p) {
    case Progression::Stable: return {-100, std::nullopt};
    case Progression::FasterThanAgeing: return {-300, -101};
    case Progression::Fast: return {-500, -301};
    case Progression::Rapid: return {std::nullopt, -501};
    case Progression::None:
    case Progression::Uncertain: break;
    }
    return {};
}

bool within(long long value, const ClassRange &range)
{
    return (!range.low || value >= *range.low) && (!range.high || value <= *range.high);
}

} // namespace

// The class of the slope holds only when both ends of its interval fall in that same class. For
// example, a slope of -2.00 with an interval from -4.10 to 0.10 has its low end at -410, outside
// [-300, -101], and so becomes Uncertain. Without an interval the slope's class stands.
Progression progressionFor(double slopeShown, std::optional<double> lowShown, std::optional<double> highShown)
{
    const Progression p = progressionFor(slopeShown);
    if (!lowShown || !highShown)
        return p;
    const ClassRange range = rangeOf(p);
    if (within(hundredths(*lowShown), range) && within(hundredths(*highShown), range))
        return p;
    return Progression::Uncertain;
}

AlbuminuriaCategory albuminuriaCategory(std::optional<double> ratio)
{
    // Ratios here are in conventional units. No ratio gives no category.
    return ratio ? albuminuriaCategory(*ratio, UnitSystem::Conventional) : AlbuminuriaCategory::None;
}

// True only when both G categories are known, the last one comes after the first in GfrCategory's
// order, and the eGFR fell by at least a quarter. Testing 4 x last against 3 x first in hundredths
// keeps a fall of exactly 25 % exact: from 60.00 to 45.00 gives 18000 <= 18000.
bool certainDrift(double firstShown, double lastShown)
{
    const GfrCategory first = gfrCategory(firstShown);
    const GfrCategory last = gfrCategory(lastShown);
    if (first == GfrCategory::None || last == GfrCategory::None || int(last) <= int(first))
        return false;
    // A fall of at least a quarter, in whole hundredths: last <= 3/4 first.
    return 4 * hundredths(lastShown) <= 3 * hundredths(firstShown);
}

TrendResult analyseTrend(std::vector<TrendPoint> points)
{
    TrendResult result;
    // Points without a valid date are dropped before sorting. The stable sort keeps the input
    // order within a day.
    points.erase(std::remove_if(points.begin(), points.end(), [](const TrendPoint &p) { return !p.date.isValid(); }),
                 points.end());
    std::stable_sort(points.begin(), points.end(),
                     [](const TrendPoint &a, const TrendPoint &b) { return a.date < b.date; });
    // One point per day: the means of the eGFRs and of the ratios given.
    std::vector<TrendPoint> days;
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i;
        double egfrSum = 0;
        int egfrCount = 0;
        double ratioSum = 0;
        int ratioCount = 0;
        // A day counts as graded only if every point on it is graded.
        bool graded = true;
        for (; end < points.size() && points[end].date == points[i].date; ++end) {
            if (points[end].egfr) {
                egfrSum += *points[end].egfr;
                ++egfrCount;
            }
            if (points[end].ratio) {
                ratioSum += *points[end].ratio;
                ++ratioCount;
            }
            graded = graded && points[end].graded;
        }
        TrendPoint day{points[i].date, std::nullopt, std::nullopt, graded};
        if (egfrCount > 0)
            day.egfr = egfrSum / egfrCount;
        if (ratioCount > 0)
            day.ratio = ratioSum / ratioCount;
        days.push_back(day);
        i = end;
    }
    // visits counts distinct days, not input points.
    result.visits = int(days.size());
    if (days.empty())
        return result;
    result.firstDate = days.front().date;
    result.lastDate = days.back().date;
    // spanDays covers every day, including days without an eGFR. The TooShort check below uses
    // only the eGFR days.
    result.spanDays = int(result.firstDate.daysTo(result.lastDate));

    for (const TrendPoint &day : days) {
        if (day.ratio) {
            // The categories are judged on the ratio rounded to two decimals, as it is shown.
            // aFirst and aLast come from the first and last days that have a ratio.
            const AlbuminuriaCategory a = albuminuriaCategory(shownTwoDecimals(*day.ratio));
            if (result.aFirst == AlbuminuriaCategory::None)
                result.aFirst = a;
            result.aLast = a;
        }
    }

    std::vector<double> years;
    std::vector<double> egfr;
    // These point into days, which is not changed after this point, so the pointers stay valid.
    const TrendPoint *first = nullptr;
    const TrendPoint *last = nullptr;
    for (const TrendPoint &day : days) {
        if (!day.egfr)
            continue;
        if (!first)
            first = &day;
        last = &day;
        // x is the time in years since the first day with an eGFR, so the intercept is the eGFR
        // fitted on that day.
        years.push_back(double(first->date.daysTo(day.date)) / DaysPerYear);
        egfr.push_back(*day.egfr);
    }
    result.egfrVisits = int(egfr.size());
    if (!first) {
        result.gap = TrendGap::NoEgfr;
        return result;
    }
    // Categories, change and drift use the two-decimal values, so they agree with the figures
    // shown.
    const double firstShown = shownTwoDecimals(*first->egfr);
    const double lastShown = shownTwoDecimals(*last->egfr);
    result.firstEgfr = *first->egfr;
    result.lastEgfr = *last->egfr;
    result.gFirst = first->graded ? gfrCategory(firstShown) : GfrCategory::None;
    result.gLast = last->graded ? gfrCategory(lastShown) : GfrCategory::None;
    // firstShown must be positive for the percentage. Below two eGFR days there is neither change
    // nor drift.
    if (result.egfrVisits >= 2 && firstShown > 0) {
        result.changePercent = (lastShown - firstShown) / firstShown * 100.0;
        result.certainDrift = first->graded && last->graded && certainDrift(firstShown, lastShown);
    }
    // The gaps are checked in this order: no eGFR, too few eGFR days, then too short a span
    // between the first and last eGFR days.
    if (result.egfrVisits < SlopeMinimumVisits) {
        result.gap = TrendGap::TooFewVisits;
        return result;
    }
    if (first->date.daysTo(last->date) < SlopeMinimumSpanDays) {
        result.gap = TrendGap::TooShort;
        return result;
    }
    const std::optional<SlopeFit> fit = leastSquares(years, egfr);
    if (!fit) { // not reached: the days differ
        result.gap = TrendGap::TooShort;
        return result;
    }
    result.gap = TrendGap::None;
    result.slope = fit->slope;
    result.slopeLow = fit->low;
    result.slopeHigh = fit->high;
    auto shown = [](const std::optional<double> &v) {
        return v ? std::optional<double>(shownTwoDecimals(*v)) : std::nullopt;
    };
    // The class is judged on the slope and interval rounded to two decimals, as they are shown.
    result.progression = progressionFor(shownTwoDecimals(fit->slope), shown(fit->low), shown(fit->high));
    return result;
}

// When EKFC is chosen it serves only if the youngest graded age reaches EkfcMinimumAge. Otherwise
// a series entirely at or below CkidU25MaximumAge with some visit under AdultAge takes CKiD U25,
// provided it reaches CkidU25MinimumAge. An all-adult series takes CKD-EPI 2021 when chosen and
// CKD-EPI 2009 otherwise. Any other mix gets no equation.
std::optional<StagingEquation> seriesEquation(double youngest, double oldest, AdultEquation chosen)
{
    if (chosen == AdultEquation::Ekfc) {
        if (youngest >= EkfcMinimumAge)
            return StagingEquation::Ekfc;
        return std::nullopt;
    }
    if (oldest <= CkidU25MaximumAge && youngest < AdultAge) {
        if (youngest >= CkidU25MinimumAge)
            return StagingEquation::CkidU25;
        return std::nullopt;
    }
    if (youngest >= AdultAge)
        return chosen == AdultEquation::CkdEpi2021 ? StagingEquation::CkdEpi2021 : StagingEquation::CkdEpi2009;
    return std::nullopt;
}

std::vector<SeriesConflict> seriesConflicts(const std::vector<FollowUpVisit> &visits, QDate today)
{
    // An invalid today means the current date, which is what the future-date check uses.
    if (!today.isValid())
        today = QDate::currentDate();
    std::vector<SeriesConflict> conflicts;
    auto add = [&conflicts](ConflictKind kind, std::vector<qint64> lines) {
        lines.erase(std::remove(lines.begin(), lines.end(), qint64(0)), lines.end());
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        conflicts.push_back({kind, std::move(lines)});
    };
    if (visits.empty())
        return conflicts;

    // The first visit of each sex, of each birth date.
    std::vector<qint64> sexLines;
    const FollowUpVisit *otherSex = nullptr;
    for (const FollowUpVisit &v : visits) {
        // Reports the first visit and the first one whose sex differs from it.
        if (v.sex != visits.front().sex) {
            otherSex = &v;
            break;
        }
    }
    if (otherSex)
        add(ConflictKind::SexDiffers, {visits.front().line, otherSex->line});

    const FollowUpVisit *firstBirth = nullptr;
    const FollowUpVisit *otherBirth = nullptr;
    // Visits without a valid birth date are skipped. The first two distinct birth dates are
    // reported.
    for (const FollowUpVisit &v : visits) {
        if (!v.birthDate.isValid())
            continue;
        if (!firstBirth)
            firstBirth = &v;
        else if (v.birthDate != firstBirth->birthDate) {
            otherBirth = &v;
            break;
        }
    }
    if (otherBirth)
        add(ConflictKind::BirthDateDiffers, {firstBirth->line, otherBirth->line});

    // An age given on a later day below one given on an earlier day.
    std::vector<const FollowUpVisit *> aged;
    for (const FollowUpVisit &v : visits) {
        if (v.age && v.date.isValid())
            aged.push_back(&v);
    }
    std::stable_sort(aged.begin(), aged.end(),
                     [](const FollowUpVisit *a, const FollowUpVisit *b) { return a->date < b->date; });
    const FollowUpVisit *oldestBefore = nullptr; // the highest age of the earlier days
    const FollowUpVisit *oldestToday = nullptr;
    for (std::size_t i = 0; i < aged.size(); ++i) {
        // When the day changes, oldestBefore becomes the highest age seen on any earlier day. Ages
        // on the same day are never compared with each other.
        if (i > 0 && aged[i]->date != aged[i - 1]->date) {
            if (!oldestBefore || (oldestToday && *oldestToday->age > *oldestBefore->age))
                oldestBefore = oldestToday;
            oldestToday = nullptr;
        }
        // Only the first drop is reported. For example, age 50 on one day and 49 on a later day
        // names both lines.
        if (oldestBefore && *aged[i]->age < *oldestBefore->age) {
            add(ConflictKind::AgeGoesDown, {oldestBefore->line, aged[i]->line});
            break;
        }
        if (!oldestToday || *aged[i]->age > *oldestToday->age)
            oldestToday = aged[i];
    }

    std::vector<qint64> disagreeing;
    std::vector<qint64> tooOld;
    std::vector<qint64> future;
    std::vector<qint64> early;
    const QDate year1900(1900, 1, 1);
    for (const FollowUpVisit &v : visits) {
        if (v.age && v.birthDate.isValid()) {
            const std::optional<double> fromBirth = exactAge(v.birthDate, v.date);
            // Age and birth date disagree when they differ by more than AgeBirthDateTolerance
            // years.
            if (fromBirth && std::abs(*v.age - *fromBirth) > AgeBirthDateTolerance)
                disagreeing.push_back(v.line);
        }
        // The visit falls more than MaximumAgeYears after the birth.
        if (v.birthDate.isValid() && v.date.isValid() && v.birthDate.addYears(MaximumAgeYears) < v.date)
            tooOld.push_back(v.line);
        if (v.date.isValid() && v.date > today)
            future.push_back(v.line);
        if (v.date.isValid() && v.date < year1900)
            early.push_back(v.line);
    }
    if (!disagreeing.empty())
        add(ConflictKind::AgeAgainstBirthDate, disagreeing);
    if (!tooOld.empty())
        add(ConflictKind::BornTooLongBefore, tooOld);
    if (!future.empty())
        add(ConflictKind::DateInFuture, future);
    if (!early.empty())
        add(ConflictKind::DateBefore1900, early);
    return conflicts;
}

namespace {

// Visit days (as the trend counts them): the days on which no visit has an
// eGFR, by the reason of the day's first visit; and the days with an
// optional value set aside.
void countDays(const std::vector<FollowUpVisit> &visits, SeriesResult &r)
{
    std::vector<std::size_t> order(visits.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&visits](std::size_t a, std::size_t b) { return visits[a].date < visits[b].date; });
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i;
        bool egfr = false;
        quint8 setAside = 0;
        // Groups the visit indices by date, as analyseTrend groups its points. A day has an eGFR
        // if any of its visits has one.
        while (end < order.size() && visits[order[end]].date == visits[order[i]].date) {
            egfr = egfr || r.egfr[order[end]].has_value();
            setAside |= visits[order[end]].setAside;
            ++end;
        }
        // A day with no eGFR is counted once, under the gap of its first visit in input order.
        // None and NoEquation are not counted here.
        if (!egfr) {
            switch (r.visitGaps[order[i]]) {
            case VisitGap::None:
            case VisitGap::NoEquation: break;
            case VisitGap::NoAge: ++r.daysWithoutAge; break;
            case VisitGap::HeightNeededForCkidU25: ++r.daysWithoutHeight; break;
            case VisitGap::NoValue: ++r.daysWithoutValue; break;
            case VisitGap::UnderTwo: ++r.daysUnderTwo; break;
            case VisitGap::UnderAdult: ++r.daysUnderAdult; break;
            }
        }
        // The set-aside flags are combined over the day, so each kind counts at most once per day.
        r.daysRatioSetAside += (setAside & SetAsideRatio) ? 1 : 0;
        r.daysCystatinSetAside += (setAside & SetAsideCystatinC) ? 1 : 0;
        r.daysHeightSetAside += (setAside & SetAsideHeight) ? 1 : 0;
        i = end;
    }
}

} // namespace

// This form always counts the equation as chosen and leaves today at the SeriesOptions default.
SeriesResult analyseSeries(const std::vector<FollowUpVisit> &visits, AdultEquation chosen, bool afro)
{
    SeriesOptions options;
    options.equation = chosen;
    options.equationChosen = true;
    options.afro = afro;
    return analyseSeries(visits, options);
}

SeriesResult analyseSeries(const std::vector<FollowUpVisit> &visits, const SeriesOptions &options)
{
    const AdultEquation chosen = options.equation;
    std::vector<std::optional<double>> ages;
    ages.reserve(visits.size());
    // The equation is decided on the visits from 2 years: younger ones are
    // left out of the slope and leave the others usable.
    std::optional<double> youngest;
    std::optional<double> oldest;
    for (const FollowUpVisit &visit : visits) {
        const std::optional<double> age = visit.exactAge();
        ages.push_back(age);
        // youngest and oldest come only from visits aged GradingMinimumAge or more. A visit with
        // no age leaves them unchanged.
        if (!age || *age < GradingMinimumAge)
            continue;
        youngest = youngest ? std::min(*youngest, *age) : *age;
        oldest = oldest ? std::max(*oldest, *age) : *age;
    }
    std::optional<StagingEquation> equation;
    bool crossingEkfc = false;
    bool adultsOnly = false;
    if (youngest) {
        equation = seriesEquation(*youngest, *oldest, chosen);
        if (!equation && *youngest < AdultAge && *oldest > CkidU25MaximumAge) {
            // Children followed into adult care: EKFC spans both unless an
            // adult equation was chosen, which then takes the adult visits.
            if (!options.equationChosen) {
                equation = StagingEquation::Ekfc;
                crossingEkfc = true;
            } else {
                // The series is re-staged as if its youngest visit were AdultAge, so the adult
                // equation is used. Visits under AdultAge are then marked UnderAdult below.
                equation = seriesEquation(AdultAge, *oldest, chosen);
                adultsOnly = true;
            }
        }
    }

    std::vector<TrendPoint> points;
    points.reserve(visits.size());
    std::vector<std::optional<double>> values(visits.size());
    std::vector<VisitGap> gaps(visits.size(), VisitGap::None);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const FollowUpVisit &visit = visits[i];
        std::optional<double> value;
        // The gaps are tested in a fixed order: no age, under the grading age, no equation, under
        // adult age, then the computation itself.
        if (!ages[i]) {
            gaps[i] = VisitGap::NoAge;
        } else if (*ages[i] < GradingMinimumAge) {
            gaps[i] = VisitGap::UnderTwo;
        } else if (!equation) {
            gaps[i] = VisitGap::NoEquation;
        } else if (adultsOnly && *ages[i] < AdultAge) {
            gaps[i] = VisitGap::UnderAdult;
        } else {
            RenalInput in;
            in.age = *ages[i];
            in.sex = visit.sex;
            in.afroAmerican = options.afro;
            in.serumCreatinine = visit.creatinine;
            in.cystatinC = visit.cystatinC;
            in.height = visit.height;
            switch (*equation) {
            case StagingEquation::CkdEpi2009: value = ckdEpi2009(in); break;
            case StagingEquation::CkdEpi2021: value = ckdEpi2021(in); break;
            case StagingEquation::CkidU25:
                // CKiD U25 needs a positive height; a missing or zero height gives the
                // HeightNeededForCkidU25 gap.
                if (!(visit.height > 0))
                    gaps[i] = VisitGap::HeightNeededForCkidU25;
                else
                    value = ckidU25Creatinine(in);
                break;
            case StagingEquation::Ekfc: value = ekfcCreatinine(in); break;
            }
            // A zero, negative or NaN result is discarded, and a visit with no other gap then gets
            // NoValue.
            if (value && !(*value > 0))
                value.reset();
            if (!value && gaps[i] == VisitGap::None)
                gaps[i] = VisitGap::NoValue;
        }
        values[i] = value;
        // A visit with no age stays graded. A visit under the grading age makes its day ungraded,
        // so that day gives no G category.
        points.push_back({visit.date, value, visit.ratio(), !ages[i] || *ages[i] >= GradingMinimumAge});
    }
    SeriesResult result;
    // Fills the TrendResult base of the result from the trend of these points.
    static_cast<TrendResult &>(result) = analyseTrend(std::move(points));
    // With no equation every value is empty, so the trend reports NoEgfr. When graded ages exist
    // this replaces that gap with NoSingleEquation.
    if (!equation && youngest && result.visits > 0)
        result.gap = TrendGap::NoSingleEquation;
    result.equation = equation;
    result.crossingEkfc = crossingEkfc;
    result.youngest = youngest;
    result.oldest = oldest;
    result.egfr = std::move(values);
    result.visitGaps = std::move(gaps);
    for (const VisitGap gap : result.visitGaps)
        result.visitsWithoutEgfr += gap != VisitGap::None && gap != VisitGap::NoEquation ? 1 : 0;
    // countDays reads result.egfr and result.visitGaps, so it must run after they are moved in.
    countDays(visits, result);

    // Visits that cannot be one person's give no slope.
    result.conflicts = seriesConflicts(visits, options.today);
    // A conflict keeps the counts, dates and categories but withdraws the slope, its interval, its
    // class and the drift.
    if (!result.conflicts.empty()) {
        result.gap = TrendGap::Conflict;
        result.slope.reset();
        result.slopeLow.reset();
        result.slopeHigh.reset();
        result.progression = Progression::None;
        result.certainDrift = false;
    }
    return result;
}

QString progressionName(Progression progression, const Language &l)
{
    // None has no name and gives an empty text.
    switch (progression) {
    case Progression::None: break;
    case Progression::Stable: return l.text(TextId::FollowUpStable);
    case Progression::FasterThanAgeing: return l.text(TextId::FollowUpFasterThanAgeing);
    case Progression::Fast: return l.text(TextId::FollowUpFast);
    case Progression::Rapid: return l.text(TextId::FollowUpRapid);
    case Progression::Uncertain: return l.text(TextId::FollowUpUncertain);
    }
    return {};
}

QString conflictText(ConflictKind kind, const Language &l)
{
    switch (kind) {
    case ConflictKind::SexDiffers: return l.text(TextId::FollowUpConflictSex);
    case ConflictKind::BirthDateDiffers: return l.text(TextId::FollowUpConflictBirthDate);
    case ConflictKind::AgeGoesDown: return l.text(TextId::FollowUpConflictAgeDown);
    case ConflictKind::AgeAgainstBirthDate: return l.text(TextId::FollowUpConflictAgeBirth);
    // The too-old text takes MaximumAgeYears as its argument.
    case ConflictKind::BornTooLongBefore: return l.text(TextId::FollowUpConflictTooOld).arg(MaximumAgeYears);
    case ConflictKind::DateInFuture: return l.text(TextId::FollowUpConflictFuture);
    case ConflictKind::DateBefore1900: return l.text(TextId::FollowUpConflictBefore1900);
    }
    return {};
}

QString progressionReason(const TrendResult &result, const Language &l)
{
    // When there is a slope, the reason follows its class. Uncertain also gives the interval, and
    // None or an Uncertain without both ends gives an empty text. Without a slope, for example
    // after a conflict, the reason follows the gap.
    if (result.slope) {
        const QString slope = number(*result.slope, l);
        switch (result.progression) {
        case Progression::None: break;
        case Progression::Stable: return l.text(TextId::FollowUpReasonStable).arg(slope);
        case Progression::FasterThanAgeing: return l.text(TextId::FollowUpReasonFasterThanAgeing).arg(slope);
        case Progression::Fast: return l.text(TextId::FollowUpReasonFast).arg(slope);
        case Progression::Rapid: return l.text(TextId::FollowUpReasonRapid).arg(slope);
        case Progression::Uncertain:
            if (result.slopeLow && result.slopeHigh)
                return l.text(TextId::FollowUpReasonUncertain)
                    .arg(slope, number(*result.slopeLow, l), number(*result.slopeHigh, l));
            break;
        }
        return {};
    }
    switch (result.gap) {
    case TrendGap::None: break;
    case TrendGap::Conflict: return l.text(TextId::FollowUpNoSlopeConflict);
    case TrendGap::NoVisits: return l.text(TextId::FollowUpNoVisits);
    case TrendGap::NoSingleEquation: return l.text(TextId::FollowUpNoSingleEquation);
    case TrendGap::NoEgfr: return l.text(TextId::FollowUpNoEgfr);
    case TrendGap::TooFewVisits:
        // Gives the number of eGFR days, worded as a count, followed by the minimum the slope
        // needs.
        return l.text(TextId::FollowUpTooFewVisits)
            .arg(l.counted(result.egfrVisits, TextId::FollowUpDay, TextId::FollowUpDays))
            .arg(SlopeMinimumVisits);
    case TrendGap::TooShort: return l.text(TextId::FollowUpTooShort).arg(SlopeMinimumSpanDays);
    }
    return {};
}

QString seriesNotes(const SeriesResult &result, const Language &l)
{
    QStringList notes;
    QString reason = progressionReason(result, l);
    // With no single equation, the ages that could not be covered are added to the reason.
    if (result.gap == TrendGap::NoSingleEquation && result.youngest)
        reason += l.text(TextId::FollowUpAges).arg(number(*result.youngest, l), number(*result.oldest, l));
    if (result.gap == TrendGap::Conflict) {
        QStringList kinds;
        for (const SeriesConflict &conflict : result.conflicts)
            kinds << conflictText(conflict.kind, l);
        reason += QStringLiteral(" (") + kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    notes << reason;
    if (result.certainDrift && result.changePercent) {
        // The change is negated so that a fall reads as a positive percentage.
        notes << l.text(TextId::FollowUpCertainDrift)
                     .arg(gfrCategoryName(result.gFirst), gfrCategoryName(result.gLast),
                          number(-*result.changePercent, l));
    }
    if (result.crossingEkfc && result.youngest)
        notes << l.text(TextId::FollowUpCrossingEkfc).arg(number(*result.youngest, l), number(*result.oldest, l));
    // Counted in visit days, as the visits column counts them.
    auto days = [&l](int n) { return l.counted(n, TextId::FollowUpVisitDay, TextId::FollowUpVisitDays); };
    if (result.daysUnderAdult > 0)
        notes << l.text(TextId::FollowUpUnderAdultLeftOut).arg(days(result.daysUnderAdult));
    if (result.daysUnderTwo > 0)
        notes << l.text(TextId::FollowUpUnderTwoLeftOut).arg(days(result.daysUnderTwo));
    if (result.daysWithoutAge > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutAge).arg(days(result.daysWithoutAge));
    if (result.daysWithoutHeight > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutHeight).arg(days(result.daysWithoutHeight));
    if (result.daysWithoutValue > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutValue).arg(days(result.daysWithoutValue));
    if (result.daysRatioSetAside > 0)
        notes << l.text(TextId::FollowUpRatioSetAside).arg(days(result.daysRatioSetAside));
    if (result.daysCystatinSetAside > 0)
        notes << l.text(TextId::FollowUpCystatinSetAside).arg(days(result.daysCystatinSetAside));
    if (result.daysHeightSetAside > 0)
        notes << l.text(TextId::FollowUpHeightSetAside).arg(days(result.daysHeightSetAside));
    // Notes that came out empty, such as an empty reason, are removed before joining with "; ".
    notes.removeAll(QString());
    return join(notes);
}

FollowUpSeries::FollowUpSeries(QObject *parent) : QObject(parent)
{
    // The result is filled for an empty series, so it is valid before any visit is added.
    m_result = analyseSeries(m_visits, options());
}

void FollowUpSeries::setPatientId(const QString &id)
{
    // The patient id plays no part in the analysis, so a new id only emits changed.
    if (id == m_patientId)
        return;
    m_patientId = id;
    emit changed();
}

void FollowUpSeries::setAfro(bool afro)
{
    if (afro == m_afro)
        return;
    m_afro = afro;
    update();
}

void FollowUpSeries::setEquationChosen(bool chosen)
{
    if (chosen == m_equationChosen)
        return;
    m_equationChosen = chosen;
    update();
}

void FollowUpSeries::setEquation(AdultEquation equation)
{
    if (equation == m_equation)
        return;
    m_equation = equation;
    update();
}

int FollowUpSeries::addVisit(const FollowUpVisit &visit)
{
    // After the visits of the same day: they keep the order they came in.
    const auto place = std::upper_bound(m_visits.begin(), m_visits.end(), visit,
                                        [](const FollowUpVisit &a, const FollowUpVisit &b) { return a.date < b.date; });
    const int index = int(place - m_visits.begin());
    m_visits.insert(place, visit);
    update();
    return index;
}

int FollowUpSeries::replaceVisit(int index, const FollowUpVisit &visit)
{
    // An index out of range gives -1 and changes nothing.
    if (index < 0 || index >= visitCount())
        return -1;
    // Removing the visit and adding it again places it by its possibly new date. The returned
    // index can therefore differ from the one given, and update runs only once.
    m_visits.erase(m_visits.begin() + index);
    return addVisit(visit);
}

bool FollowUpSeries::removeVisit(int index)
{
    if (index < 0 || index >= visitCount())
        return false;
    m_visits.erase(m_visits.begin() + index);
    update();
    return true;
}

void FollowUpSeries::setVisits(std::vector<FollowUpVisit> visits)
{
    // The stable sort keeps the input order among visits on the same day.
    std::stable_sort(visits.begin(), visits.end(),
                     [](const FollowUpVisit &a, const FollowUpVisit &b) { return a.date < b.date; });
    m_visits = std::move(visits);
    update();
}

void FollowUpSeries::clear()
{
    m_visits.clear();
    update();
}

void FollowUpSeries::recompute()
{
    // Reruns the analysis with the same visits and options.
    update();
}

SeriesOptions FollowUpSeries::options() const
{
    // today is not set here, so the SeriesOptions default applies.
    SeriesOptions o;
    o.equation = m_equation;
    o.equationChosen = m_equationChosen;
    o.afro = m_afro;
    return o;
}

void FollowUpSeries::update()
{
    // Every change reruns the whole analysis and then notifies listeners.
    m_result = analyseSeries(m_visits, options());
    emit changed();
}

} // namespace renal
