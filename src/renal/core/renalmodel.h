#pragma once

#include "renal/core/renalcore.h"

#include <QDateTime>
#include <QObject>

namespace renal {

// One patient on the renal calculator: the ten inputs (held as the data entry
// shows them: the age in whole years, the others with two decimals), sex and
// origin, the albumin/creatinine ratio set by hand, the adult staging
// equation and the last calculation with its stage and screening. The screens
// show it and edit it; the stage and the screening come from the renal core,
// as in a batch run.
class RenalModel : public QObject
{
    Q_OBJECT
public:
    explicit RenalModel(QObject *parent = nullptr);

    const RenalInput &input() const { return m_input; }
    double field(int n) const { return m_input.field(n); }
    Sex sex() const { return m_input.sex; }
    bool isMale() const { return m_input.sex == Sex::Male; }
    bool afroAmerican() const { return m_input.afroAmerican; }
    PatientFactors factors() const { return PatientFactors::forPatient(m_input.sex, m_input.afroAmerican); }

    // Field n (1..10) as the data entry would show the value.
    void setField(int n, double value);

    // The units the data entry shows the values in. The inputs stay
    // conventional and unrounded, so that switching back and forth never
    // changes them; the A category and the albuminuria alert follow the
    // units' own limits.
    UnitSystem units() const { return m_units; }
    void setUnits(UnitSystem units);
    // Field n in the units shown, unrounded.
    double shownField(int n) const { return toUnits(n, m_input.field(n), m_units); }
    // Field n set to a value in the units shown, rounded as that field shows
    // it; held in conventional units without rounding again.
    void setShownField(int n, double value);
    void setSex(Sex sex);
    void setAfroAmerican(bool on);
    // All inputs 0 (or the example patient's), a man, not Afro-American; the
    // ratio set by hand belonged to the patient whose data are gone.
    void reset(bool defaults);

    AdultEquation adultEquation() const { return m_adult; }
    // The staging equation family of the next calculation.
    void setAdultEquation(AdultEquation equation);
    KfreRegion kfreRegion() const { return m_kfreRegion; }
    // The baseline risks of the kidney failure risk of the next calculation.
    void setKfreRegion(KfreRegion region);

    // Calculates the results, the stage and the screening from the inputs; at
    // is when (the report names it).
    void calculate(const QDateTime &at = QDateTime());
    bool calculated() const { return m_calculated; }
    // When the last calculation was made (invalid when its caller did not say).
    const QDateTime &calculatedAt() const { return m_calculatedAt; }
    const RenalResult &result() const { return m_result; }
    // The inputs the last calculation was made with.
    const RenalInput &calculationInput() const { return m_calculationInput; }
    QString stage() const { return m_result.stage; }
    const Screening &screening() const { return m_result.screening; }

    // CocienteAC: the ratio of the last calculation (0 after clear all).
    double computedRatio() const { return m_computedRatio; }
    void clearComputedRatio();
    // CocienteManual: the ratio last set on the slider; taken by a calculation
    // when both urine inputs are 0.
    double handRatio() const { return m_handRatio; }
    void setHandRatio(double ratio);
    // A ratio set by hand that differs from the calculated one replaces the
    // urine inputs (they become 0) and restages the patient with it.
    void applyHandRatio(double ratio);
    // The same with a ratio in the unit of the units shown (mg/g or
    // mg/mmol): one set in mg/mmol is compared with the SI limits as set.
    void setShownHandRatio(double ratio);
    void applyShownHandRatio(double ratio);
    bool ratioSetByHand() const { return m_ratioSetByHand; }

signals:
    void changed();

private:
    // The hand-set ratio was set in mg/mmol and is still the one held.
    bool typedHandRatio() const;
    void applyHeldHandRatio();

    RenalInput m_input;
    AdultEquation m_adult = AdultEquation::CkdEpi2009;
    KfreRegion m_kfreRegion = KfreRegion::Other;
    UnitSystem m_units = UnitSystem::Conventional;
    bool m_calculated = false;
    QDateTime m_calculatedAt;
    RenalInput m_calculationInput;
    RenalResult m_result;
    double m_computedRatio = 0;
    double m_handRatio = 0;
    double m_handRatioSi = 0; // the hand-set ratio as set in mg/mmol; 0: set in mg/g
    bool m_ratioSetByHand = false;
};

} // namespace renal
