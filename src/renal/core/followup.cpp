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
    const double theta = std::atan(t / std::sqrt(double(df)));
    const double c2 = std::cos(theta) * std::cos(theta);
    const double s = std::sin(theta);
    if (df % 2 == 1) {
        if (df == 1)
            return 2.0 * theta / Pi;
        // 1 + 2/3 c^2 + (2 4)/(3 5) c^4 + ... up to the power df - 3.
        double term = 1.0;
        double sum = 1.0;
        for (int k = 2; k <= df - 3; k += 2) {
            term *= double(k) / double(k + 1) * c2;
            sum += term;
        }
        return 2.0 / Pi * (theta + s * std::cos(theta) * sum);
    }
    // 1 + 1/2 c^2 + (1 3)/(2 4) c^4 + ... up to the power df - 2.
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= df - 3; k += 2) {
        term *= double(k) / double(k + 1) * c2;
        sum += term;
    }
    return s * sum;
}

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
    return std::llround(shown * 100.0);
}

QString number(double value, const Language &l)
{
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
    return years + double(last.daysTo(on)) / double(last.daysTo(next));
}

std::optional<double> FollowUpVisit::exactAge() const
{
    if (age)
        return age;
    return renal::exactAge(birthDate, date);
}

bool FollowUpVisit::operator==(const FollowUpVisit &o) const
{
    return date == o.date && age == o.age && birthDate == o.birthDate && sex == o.sex && creatinine == o.creatinine
           && cystatinC == o.cystatinC && albuminuria == o.albuminuria && urineCreatinine == o.urineCreatinine
           && height == o.height && line == o.line;
}

std::optional<double> FollowUpVisit::ratio() const
{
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
    if (central == 0.95 && df < CachedDegrees)
        return quantiles95()[std::size_t(df)];
    return solveQuantile(central, df);
}

std::optional<SlopeFit> leastSquares(const std::vector<double> &x, const std::vector<double> &y)
{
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
    if (!(sxx > 0))
        return std::nullopt;
    SlopeFit fit;
    fit.slope = sxy / sxx;
    fit.intercept = meanY - fit.slope * meanX;
    if (n >= 3) {
        double sse = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double residual = y[i] - (fit.intercept + fit.slope * x[i]);
            sse += residual * residual;
        }
        const int df = int(n) - 2;
        const double half = studentTQuantile(0.95, df) * std::sqrt(sse / df / sxx);
        fit.low = fit.slope - half;
        fit.high = fit.slope + half;
    }
    return fit;
}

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

AlbuminuriaCategory albuminuriaCategory(std::optional<double> ratio)
{
    return ratio ? albuminuriaCategory(*ratio, UnitSystem::Conventional) : AlbuminuriaCategory::None;
}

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
    result.visits = int(days.size());
    if (days.empty())
        return result;
    result.firstDate = days.front().date;
    result.lastDate = days.back().date;
    result.spanDays = int(result.firstDate.daysTo(result.lastDate));

    for (const TrendPoint &day : days) {
        if (day.ratio) {
            const AlbuminuriaCategory a = albuminuriaCategory(shownTwoDecimals(*day.ratio));
            if (result.aFirst == AlbuminuriaCategory::None)
                result.aFirst = a;
            result.aLast = a;
        }
    }

    std::vector<double> years;
    std::vector<double> egfr;
    const TrendPoint *first = nullptr;
    const TrendPoint *last = nullptr;
    for (const TrendPoint &day : days) {
        if (!day.egfr)
            continue;
        if (!first)
            first = &day;
        last = &day;
        years.push_back(double(first->date.daysTo(day.date)) / DaysPerYear);
        egfr.push_back(*day.egfr);
    }
    result.egfrVisits = int(egfr.size());
    if (!first) {
        result.gap = TrendGap::NoEgfr;
        return result;
    }
    const double firstShown = shownTwoDecimals(*first->egfr);
    const double lastShown = shownTwoDecimals(*last->egfr);
    result.firstEgfr = *first->egfr;
    result.lastEgfr = *last->egfr;
    result.gFirst = first->graded ? gfrCategory(firstShown) : GfrCategory::None;
    result.gLast = last->graded ? gfrCategory(lastShown) : GfrCategory::None;
    if (result.egfrVisits >= 2 && firstShown > 0) {
        result.changePercent = (lastShown - firstShown) / firstShown * 100.0;
        result.certainDrift = first->graded && last->graded && certainDrift(firstShown, lastShown);
    }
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
    result.progression = progressionFor(shownTwoDecimals(fit->slope));
    return result;
}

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

SeriesResult analyseSeries(const std::vector<FollowUpVisit> &visits, AdultEquation chosen, bool afro)
{
    std::vector<std::optional<double>> ages;
    ages.reserve(visits.size());
    std::optional<double> youngest;
    std::optional<double> oldest;
    for (const FollowUpVisit &visit : visits) {
        const std::optional<double> age = visit.exactAge();
        ages.push_back(age);
        if (!age)
            continue;
        youngest = youngest ? std::min(*youngest, *age) : *age;
        oldest = oldest ? std::max(*oldest, *age) : *age;
    }
    std::optional<StagingEquation> equation;
    if (youngest)
        equation = seriesEquation(*youngest, *oldest, chosen);

    std::vector<TrendPoint> points;
    points.reserve(visits.size());
    std::vector<std::optional<double>> values(visits.size());
    std::vector<VisitGap> gaps(visits.size(), VisitGap::None);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const FollowUpVisit &visit = visits[i];
        std::optional<double> value;
        if (!ages[i]) {
            gaps[i] = VisitGap::NoAge;
        } else if (!equation) {
            gaps[i] = VisitGap::NoEquation;
        } else {
            RenalInput in;
            in.age = *ages[i];
            in.sex = visit.sex;
            in.afroAmerican = afro;
            in.serumCreatinine = visit.creatinine;
            in.cystatinC = visit.cystatinC;
            in.height = visit.height;
            switch (*equation) {
            case StagingEquation::CkdEpi2009: value = ckdEpi2009(in); break;
            case StagingEquation::CkdEpi2021: value = ckdEpi2021(in); break;
            case StagingEquation::CkidU25:
                if (!(visit.height > 0))
                    gaps[i] = VisitGap::HeightNeededForCkidU25;
                else
                    value = ckidU25Creatinine(in);
                break;
            case StagingEquation::Ekfc: value = ekfcCreatinine(in); break;
            }
            if (value && !(*value > 0))
                value.reset();
            if (!value && gaps[i] == VisitGap::None)
                gaps[i] = VisitGap::NoValue;
        }
        values[i] = value;
        points.push_back({visit.date, value, visit.ratio(), !ages[i] || *ages[i] >= GradingMinimumAge});
    }
    SeriesResult result;
    static_cast<TrendResult &>(result) = analyseTrend(std::move(points));
    if (!equation && youngest && result.visits > 0)
        result.gap = TrendGap::NoSingleEquation;
    result.equation = equation;
    result.youngest = youngest;
    result.oldest = oldest;
    result.egfr = std::move(values);
    result.visitGaps = std::move(gaps);
    for (const VisitGap gap : result.visitGaps)
        result.visitsWithoutEgfr += gap != VisitGap::None && gap != VisitGap::NoEquation ? 1 : 0;
    return result;
}

QString progressionName(Progression progression, const Language &l)
{
    switch (progression) {
    case Progression::None: break;
    case Progression::Stable: return l.text(TextId::FollowUpStable);
    case Progression::FasterThanAgeing: return l.text(TextId::FollowUpFasterThanAgeing);
    case Progression::Fast: return l.text(TextId::FollowUpFast);
    case Progression::Rapid: return l.text(TextId::FollowUpRapid);
    }
    return {};
}

QString progressionReason(const TrendResult &result, const Language &l)
{
    if (result.slope) {
        const QString slope = number(*result.slope, l);
        switch (result.progression) {
        case Progression::None: break;
        case Progression::Stable: return l.text(TextId::FollowUpReasonStable).arg(slope);
        case Progression::FasterThanAgeing: return l.text(TextId::FollowUpReasonFasterThanAgeing).arg(slope);
        case Progression::Fast: return l.text(TextId::FollowUpReasonFast).arg(slope);
        case Progression::Rapid: return l.text(TextId::FollowUpReasonRapid).arg(slope);
        }
        return {};
    }
    switch (result.gap) {
    case TrendGap::None: break;
    case TrendGap::NoVisits: return l.text(TextId::FollowUpNoVisits);
    case TrendGap::NoSingleEquation: return l.text(TextId::FollowUpNoSingleEquation);
    case TrendGap::NoEgfr: return l.text(TextId::FollowUpNoEgfr);
    case TrendGap::TooFewVisits:
        return l.text(TextId::FollowUpTooFewVisits).arg(result.egfrVisits).arg(SlopeMinimumVisits);
    case TrendGap::TooShort: return l.text(TextId::FollowUpTooShort).arg(SlopeMinimumSpanDays);
    }
    return {};
}

QString seriesNotes(const SeriesResult &result, const Language &l)
{
    QStringList notes;
    QString reason = progressionReason(result, l);
    if (result.gap == TrendGap::NoSingleEquation && result.youngest)
        reason += l.text(TextId::FollowUpAges).arg(number(*result.youngest, l), number(*result.oldest, l));
    notes << reason;
    if (result.certainDrift && result.changePercent) {
        notes << l.text(TextId::FollowUpCertainDrift)
                     .arg(gfrCategoryName(result.gFirst), gfrCategoryName(result.gLast),
                          number(-*result.changePercent, l));
    }
    int noAge = 0;
    int noHeight = 0;
    int noValue = 0;
    for (const VisitGap gap : result.visitGaps) {
        noAge += gap == VisitGap::NoAge;
        noHeight += gap == VisitGap::HeightNeededForCkidU25;
        noValue += gap == VisitGap::NoValue;
    }
    if (noAge > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutAge).arg(noAge);
    if (noHeight > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutHeight).arg(noHeight);
    if (noValue > 0)
        notes << l.text(TextId::FollowUpVisitsWithoutValue).arg(noValue);
    notes.removeAll(QString());
    return join(notes);
}

FollowUpSeries::FollowUpSeries(QObject *parent) : QObject(parent)
{
    m_result = analyseSeries(m_visits, m_equation, m_afro);
}

void FollowUpSeries::setPatientId(const QString &id)
{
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
    if (index < 0 || index >= visitCount())
        return -1;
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
    update();
}

void FollowUpSeries::update()
{
    m_result = analyseSeries(m_visits, m_equation, m_afro);
    emit changed();
}

} // namespace renal
