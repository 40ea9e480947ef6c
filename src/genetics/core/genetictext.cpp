#include "genetics/core/genetictext.h"

#include "app/core/texts.h"

#include <cmath>

namespace GeneticText {

using Sex = Pedigree::Sex;
using State = Pedigree::State;
using Reason = Pedigree::Reason;
using Status = Pedigree::Status;

QString title(bool spanish)
{
    return Language{spanish}.text(TextId::GeneticsTitle);
}

QString body(bool spanish)
{
    // Four blocks separated by one empty line: the disease, a father with the
    // variant, a mother with it, and families without a known history.
    return Language{spanish}.text(TextId::GeneticsBody);
}

QString fatherOfSonNotice(bool spanish)
{
    const Language language{spanish};
    return language.text(TextId::GeneticsFatherOfSon) + QLatin1Char(' ') + language.text(TextId::GenFatherOwnLine);
}

QString percent(double fraction, const Language &language)
{
    // Tenths of a percent, exact for the halvings the chart makes.
    const double tenths = std::round(fraction * 1000.0);
    QString text = std::fmod(tenths, 10.0) == 0 ? QString::number(tenths / 10.0, 'f', 0)
                                                : QString::number(tenths / 10.0, 'f', 1);
    if (language.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString memberName(const Pedigree &pedigree, int member, const Language &language)
{
    switch (member) {
    case Pedigree::Patient: return language.text(TextId::SpotPatient);
    case Pedigree::Father: return language.text(TextId::SpotFather);
    case Pedigree::Mother: return language.text(TextId::SpotMother);
    case Pedigree::Partner: return language.text(TextId::MemberPartner);
    default: break;
    }
    const bool sibling = member < Pedigree::FirstChild;
    const int first = sibling ? Pedigree::FirstSibling : Pedigree::FirstChild;
    const Sex sex = pedigree.sexOf(member);
    int n = 0;
    for (int m = first; m <= member; ++m)
        n += pedigree.sexOf(m) == sex;
    if (sibling)
        return language.text(sex == Sex::Male ? TextId::MemberBrother : TextId::MemberSister).arg(n);
    return language.text(sex == Sex::Male ? TextId::MemberSon : TextId::MemberDaughter).arg(n);
}

QString riskWords(const Status &status, const Language &language)
{
    if (status.reason == Reason::FatherGivesNoSon && status.high == 0 && !status.lowButNotZero)
        return language.text(TextId::GenRiskPercent).arg(percent(0, language));
    if (status.high > 0) {
        if (status.low == status.high)
            return language.text(TextId::GenRiskPercent).arg(percent(status.high, language));
        if (status.low == 0 && status.reason != Reason::EitherParentSon)
            return language.text(TextId::GenRiskUpTo).arg(percent(status.high, language));
        return language.text(TextId::GenRiskRange).arg(percent(status.low, language), percent(status.high, language));
    }
    if (status.lowButNotZero)
        return language.text(TextId::GenRiskLow);
    return {};
}

QString stateWords(const Status &status, Sex sex, const Language &language)
{
    const QString untested = language.text(TextId::GenStateUntested);
    const QString withRisk = language.text(TextId::GenStateWithRisk);
    switch (status.state) {
    case State::Absent: return {};
    case State::VariantFound:
        return language.text(sex == Sex::Male ? TextId::GenStateAffectedMan : TextId::GenStateHeterozygousWoman);
    case State::NoVariant: return language.text(TextId::GenStateNoVariant);
    case State::Suspected: {
        const QString risk = riskWords(status, language);
        const QString words = language.text(TextId::GenStateSuspected);
        return risk.isEmpty() ? words : withRisk.arg(words, risk);
    }
    case State::AtRisk: return withRisk.arg(untested, riskWords(status, language));
    case State::LikelySource:
        return withRisk.arg(untested, language.text(sex == Sex::Male ? TextId::GenStateLikelySourceHim
                                                                     : TextId::GenStateLikelySourceHer));
    case State::PossibleSource: return withRisk.arg(untested, language.text(TextId::GenStatePossibleSource));
    case State::NoKnownRisk: {
        const QString risk = riskWords(status, language);
        return withRisk.arg(untested, risk.isEmpty() ? language.text(TextId::GenStateNoKnownRisk) : risk);
    }
    }
    return {};
}

QString reasonWords(const Status &status, Sex sex, const Language &language)
{
    Q_UNUSED(sex);
    switch (status.reason) {
    case Reason::None:
    case Reason::Tested: return {};
    case Reason::SuspectedByOrgans: return language.text(TextId::GenReasonSuspected);
    case Reason::SonHasVariant: return language.text(TextId::GenReasonSonHasVariant);
    case Reason::EitherParent: return language.text(TextId::GenReasonEitherParent);
    case Reason::OtherParentNegative: return language.text(TextId::GenReasonOtherParentNegative);
    case Reason::OtherParentIsSource: return language.text(TextId::GenReasonOtherParentIsSource);
    case Reason::FatherOfSon: return language.text(TextId::GenReasonFatherOfSon);
    case Reason::MotherHasVariant: return language.text(TextId::GenReasonMotherHasVariant);
    case Reason::MotherAtRisk: {
        // The mother's own risk is twice what she passes on.
        Status mother = status;
        mother.low *= 2;
        mother.high *= 2;
        return language.text(TextId::GenReasonMotherAtRisk).arg(riskWords(mother, language));
    }
    case Reason::MotherMayBeSource: return language.text(TextId::GenReasonMotherMayBeSource);
    case Reason::FatherHasVariant: return language.text(TextId::GenReasonFatherHasVariant);
    case Reason::FatherAtRisk: return language.text(TextId::GenReasonFatherAtRisk).arg(riskWords(status, language));
    case Reason::FatherMayBeSource: return language.text(TextId::GenReasonFatherMayBeSource);
    case Reason::FatherGivesNoSon: return language.text(TextId::GenReasonFatherGivesNoSon);
    case Reason::EitherParentDaughter: return language.text(TextId::GenReasonEitherParentDaughter);
    case Reason::EitherParentSon: return language.text(TextId::GenReasonEitherParentSon);
    case Reason::GermlineMosaicism: return language.text(TextId::GenReasonMosaicism);
    case Reason::BothLines:
        return language.text(TextId::GenReasonBothLines)
            .arg(language.text(TextId::GenRiskPercent).arg(percent(status.motherLine, language)),
                 language.text(TextId::GenRiskPercent).arg(percent(status.fatherLine, language)));
    case Reason::NoPath: return language.text(TextId::GenReasonNoPath);
    case Reason::PartnerUnrelated: return language.text(TextId::GenReasonPartnerUnrelated);
    }
    return {};
}

QString chartLabel(const Status &status, const Language &language)
{
    switch (status.state) {
    case State::Absent:
    case State::VariantFound:
    case State::NoVariant: return {};
    case State::Suspected: return language.text(TextId::GenShortSuspected);
    case State::LikelySource: return language.text(TextId::GenShortLikely);
    case State::PossibleSource: return language.text(TextId::GenShortPossible);
    case State::AtRisk:
    case State::NoKnownRisk:
        if (status.high == 0 && status.lowButNotZero)
            return language.text(TextId::GenShortLow);
        return status.high > 0 ? riskWords(status, language) : QString();
    }
    return {};
}

QString spokenMember(const Pedigree &pedigree, int member, const Language &language)
{
    const Status status = pedigree.status(member);
    const Sex sex = pedigree.sexOf(member);
    const QString who = memberName(pedigree, member, language);
    const QString state = stateWords(status, sex, language);
    QString reason = reasonWords(status, sex, language);
    if (status.state == State::VariantFound && member != Pedigree::Partner && member < Pedigree::FirstChild &&
        member >= Pedigree::Patient && pedigree.newVariantOrMosaicism())
        reason = language.text(TextId::GenNoteNewVariant);
    if (reason.isEmpty())
        return language.text(TextId::MemberState).arg(who, state) + QLatin1Char('.');
    return language.text(TextId::GenSpokenMember).arg(who, state, reason);
}

bool toTest(const Pedigree &pedigree, int member)
{
    if (pedigree.sexOf(member) == Sex::None || pedigree.test(member) != Pedigree::Test::Untested)
        return false;
    const Status status = pedigree.status(member);
    switch (status.state) {
    case State::Suspected:
    case State::LikelySource:
    case State::PossibleSource: return true;
    case State::AtRisk: return status.high > 0 || status.lowButNotZero;
    default: break;
    }
    return false;
}

QString fittingTest(const Pedigree &pedigree, int member, const Language &language)
{
    const bool man = pedigree.sexOf(member) == Sex::Male;
    if (pedigree.variantKnown())
        return language.text(man ? TextId::GenTestTargetedMan : TextId::GenTestTargetedWoman);
    return language.text(man ? TextId::GenTestUnknownMan : TextId::GenTestUnknownWoman);
}

QList<int> readingOrder()
{
    QList<int> order{Pedigree::Patient, Pedigree::Father, Pedigree::Mother, Pedigree::Partner};
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        order << Pedigree::siblingMember(i);
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        order << Pedigree::childMember(i);
    return order;
}

QStringList relativesToTest(const Pedigree &pedigree, const Language &language)
{
    QStringList lines;
    for (int member : readingOrder()) {
        if (!toTest(pedigree, member))
            continue;
        const Status status = pedigree.status(member);
        const Sex sex = pedigree.sexOf(member);
        lines << language.text(TextId::GenRelativeLine)
                     .arg(memberName(pedigree, member, language), stateWords(status, sex, language),
                          reasonWords(status, sex, language), fittingTest(pedigree, member, language));
    }
    return lines;
}

QStringList notes(const Pedigree &pedigree, const Language &language)
{
    QStringList out;
    if (pedigree.newVariantOrMosaicism())
        out << language.text(TextId::GenNoteNewVariant);
    if (pedigree.status(Pedigree::Patient).state == State::Suspected)
        out << language.text(TextId::GenNoteConfirm);
    return out;
}

QString relativesPage(const Pedigree &pedigree, const Language &language)
{
    const QStringList lines = relativesToTest(pedigree, language);
    if (lines.isEmpty())
        return language.text(TextId::GenRelativesNone);
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + language.text(TextId::GenTestsFootnote);
}

QString familySummary(const Pedigree &pedigree, const Language &language)
{
    QStringList out{language.text(TextId::GenSummaryTitle)};
    for (int member : readingOrder())
        if (pedigree.sexOf(member) != Sex::None)
            out << spokenMember(pedigree, member, language);
    out << notes(pedigree, language);
    out << QString() << language.text(TextId::GenRelativesTitle) << relativesPage(pedigree, language);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace GeneticText
