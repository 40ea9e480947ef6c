/*
 * Turns each member's Pedigree::Status (state, low and high figures, reason, test advice) into
 * phrases in the chosen language, each phrase taken from Language::text by a TextId and filled
 * with arg(). Members on the chart are addressed by place (patient, father, mother, partner,
 * sibling and child slots), and members of the whole family by index; placeOf maps an index to its
 * place, or to a negative value when the member is not on the chart. riskWords, stateWords and
 * reasonWords build the parts, and the spoken, relatives and summary functions combine them. No
 * state is kept between calls: every function reads the Pedigree afresh.
 */
#include "genetics/core/genetictext.h"

#include "app/core/texts.h"
#include "genetics/core/pedigreelayout.h"

#include <algorithm>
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
    // The general notice and the father's own line are joined with one space.
    return language.text(TextId::GeneticsFatherOfSon) + QLatin1Char(' ') + language.text(TextId::GenFatherOwnLine);
}

QString percent(double fraction, const Language &language)
{
    // Tenths of a percent, exact for the halvings the chart makes.
    const double tenths = std::round(fraction * 1000.0);
    // Whole percents drop the decimal and others keep one: 0.5 gives 500 tenths, printed "50";
    // 0.125 gives 125 tenths, printed "12.5".
    QString text = std::fmod(tenths, 10.0) == 0 ? QString::number(tenths / 10.0, 'f', 0)
                                                : QString::number(tenths / 10.0, 'f', 1);
    // QString::number always writes a point, so only Spanish needs the comma ("12,5").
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
    // A place below FirstChild that is not one of the four fixed places counts as a sibling; the
    // number counts only siblings (or children) of the same sex.
    const bool sibling = member < Pedigree::FirstChild;
    const int first = sibling ? Pedigree::FirstSibling : Pedigree::FirstChild;
    const Sex sex = pedigree.sexOf(member);
    // The count runs from the first slot of the group up to and including the member, so it starts
    // at 1. Brother, Sister, Brother in the sibling slots make the third one "Brother 2".
    int n = 0;
    for (int m = first; m <= member; ++m)
        n += pedigree.sexOf(m) == sex;
    if (sibling)
        return language.text(sex == Sex::Male ? TextId::MemberBrother : TextId::MemberSister).arg(n);
    return language.text(sex == Sex::Male ? TextId::MemberSon : TextId::MemberDaughter).arg(n);
}

QString familyMemberName(const Pedigree &pedigree, int index, const Language &language)
{
    const genetics::FamilyMember &m = pedigree.family().at(index);
    // A member on the chart keeps the chart's name, with the label in parentheses when there is
    // one.
    const int place = pedigree.placeOf(index);
    if (place >= 0)
        return m.label.isEmpty() ? memberName(pedigree, place, language)
                                 : QStringLiteral("%1 (%2)").arg(memberName(pedigree, place, language), m.label);
    if (!m.label.isEmpty())
        return m.label;
    // The pedigree's own numbering: generation and place in it ("II-3").
    const genetics::PedigreeLayout layout = genetics::layOutPedigree(pedigree.family());
    const auto &at = layout.members.at(std::size_t(index));
    // generation is counted from zero, so the first generation reads "I".
    return genetics::romanNumeral(at.generation + 1) + QLatin1Char('-') + QString::number(at.number);
}

QString riskWords(const Status &status, const Language &language)
{
    // A positive high gives one figure when low equals high. It reads "up to" only for germline
    // mosaicism with a low of 0; any other pair is a range, e.g. 0.25 and 0.5 give 25 to 50.
    if (status.high > 0) {
        if (status.low == status.high)
            return language.text(TextId::GenRiskPercent).arg(percent(status.high, language));
        if (status.low == 0 && status.reason == Reason::GermlineMosaicism)
            return language.text(TextId::GenRiskUpTo).arg(percent(status.high, language));
        return language.text(TextId::GenRiskRange).arg(percent(status.low, language), percent(status.high, language));
    }
    // With no positive figure, a low but not zero risk has its own words ahead of any 0.
    if (status.lowButNotZero)
        return language.text(TextId::GenRiskLow);
    // A figure of 0 the family decides (not merely no path to the variant).
    if (status.state == State::NoKnownRisk &&
        (status.reason == Reason::FatherGivesNoSon || status.reason == Reason::ExcludedByResults ||
         status.reason == Reason::NotSourceOfSon))
        return language.text(TextId::GenRiskPercent).arg(percent(0, language));
    return {};
}

QString stateWords(const Status &status, Sex sex, const Language &language)
{
    // withRisk takes two arguments, the state and the risk, and is shared by every untested state
    // below.
    const QString untested = language.text(TextId::GenStateUntested);
    const QString withRisk = language.text(TextId::GenStateWithRisk);
    switch (status.state) {
    case State::Absent: return {};
    case State::VariantFound:
        return language.text(sex == Sex::Male ? TextId::GenStateAffectedMan : TextId::GenStateHeterozygousWoman);
    case State::NoVariant: return language.text(TextId::GenStateNoVariant);
    // A suspicion shows its risk when riskWords has one; otherwise the bare suspicion words stand.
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
    // An untested member with no figure reads "no known risk", unless riskWords writes a 0 the
    // family decides.
    case State::NoKnownRisk: {
        const QString risk = riskWords(status, language);
        return withRisk.arg(untested, risk.isEmpty() ? language.text(TextId::GenStateNoKnownRisk) : risk);
    }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString reasonWords(const Status &status, Sex sex, const Language &language)
{
    Q_UNUSED(sex);
    switch (status.reason) {
    case Reason::Tested: return {};
    case Reason::SuspectedByOrgans: return language.text(TextId::GenReasonSuspected);
    case Reason::NoVariantInFamily: return language.text(TextId::GenReasonNoVariantInFamily);
    case Reason::ObligateCarrier: return language.text(TextId::GenReasonObligate);
    case Reason::FatherHasVariant: return language.text(TextId::GenReasonFatherHasVariant);
    case Reason::FatherGivesNoSon: return language.text(TextId::GenReasonFatherGivesNoSon);
    case Reason::NotSourceOfSon: return language.text(TextId::GenReasonFatherOfSon);
    case Reason::OtherSource: return language.text(TextId::GenReasonOtherParentIsSource);
    case Reason::MotherHasVariant: return language.text(TextId::GenReasonMotherHasVariant);
    case Reason::DependsOnSource: return language.text(TextId::GenReasonDependsOnSource);
    case Reason::InheritedRisk: return language.text(TextId::GenReasonInherited);
    // The lowered and raised reasons quote the figure by descent alone, e.g. a byDescent of 0.5
    // puts "50 %" into the reason.
    case Reason::LoweredByResults:
        return language.text(TextId::GenReasonLowered)
            .arg(language.text(TextId::GenRiskPercent).arg(percent(status.byDescent, language)));
    case Reason::RaisedByResults:
        return language.text(TextId::GenReasonRaised)
            .arg(language.text(TextId::GenRiskPercent).arg(percent(status.byDescent, language)));
    case Reason::ExcludedByResults: return language.text(TextId::GenReasonExcluded);
    case Reason::NoPath: return language.text(TextId::GenReasonNoPath);
    case Reason::NewVariantLow: return language.text(TextId::GenReasonMosaicism);
    case Reason::GermlineMosaicism: return language.text(TextId::GenReasonMosaicParent);
    case Reason::RetestParent: return language.text(TextId::GenReasonRetestParent);
    }
    return {};
}

QString chartLabel(const Status &status, const Language &language)
{
    switch (status.state) {
    case State::Absent:
    case State::VariantFound: return {};
    case State::NoVariant:
        // A negative result carries a label only when the parent should be retested.
        return status.reason == Reason::RetestParent ? language.text(TextId::GenShortRetest) : QString();
    case State::Suspected: return language.text(TextId::GenShortSuspected);
    case State::LikelySource: return language.text(TextId::GenShortLikely);
    case State::PossibleSource: return language.text(TextId::GenShortPossible);
    case State::AtRisk:
    case State::NoKnownRisk:
        // At-risk and no-known-risk members show the low words, or a positive figure, under the
        // marker. A 0 decided by the results, which riskWords would print, is left off the chart.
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
    // A new variant in this member replaces the reason. An unrelated partner gets partner wording
    // instead of the plain no-path reason.
    if (status.newVariant)
        reason = language.text(TextId::GenNoteNewVariant);
    else if (member == Pedigree::Partner && status.reason == Reason::NoPath)
        reason = language.text(TextId::GenReasonPartnerUnrelated);
    // Without a reason, the shorter template is used and its sentence is closed with a period.
    if (reason.isEmpty())
        return language.text(TextId::MemberState).arg(who, state) + QLatin1Char('.');
    return language.text(TextId::GenSpokenMember).arg(who, state, reason);
}

QString spokenFamilyMember(const Pedigree &pedigree, int index, const Language &language)
{
    const int place = pedigree.placeOf(index);
    // Members on the chart go through spokenMember, so the partner wording applies only to them.
    if (place >= 0)
        return spokenMember(pedigree, place, language);
    const Status status = pedigree.memberStatus(index);
    // Any sex other than male is spoken of as a woman.
    const Sex sex = pedigree.family().at(index).sex == genetics::Sex::Male ? Sex::Male : Sex::Female;
    const QString who = familyMemberName(pedigree, index, language);
    const QString state = stateWords(status, sex, language);
    const QString reason = status.newVariant ? language.text(TextId::GenNoteNewVariant)
                                             : reasonWords(status, sex, language);
    if (reason.isEmpty())
        return language.text(TextId::MemberState).arg(who, state) + QLatin1Char('.');
    return language.text(TextId::GenSpokenMember).arg(who, state, reason);
}

bool toTest(const Pedigree &pedigree, int member)
{
    // A place whose sex is None is never listed, whatever its status holds.
    return pedigree.sexOf(member) != Sex::None && pedigree.status(member).toTest;
}

QString fittingTest(const Pedigree &pedigree, int member, const Language &language)
{
    const bool man = pedigree.sexOf(member) == Sex::Male;
    switch (pedigree.status(member).advice) {
    case genetics::TestAdvice::Retest: return language.text(TextId::GenTestRetest);
    case genetics::TestAdvice::Targeted:
        return language.text(man ? TextId::GenTestTargetedMan : TextId::GenTestTargetedWoman);
    // Sequencing and enzyme advice fall through to the same "unknown variant" texts as no advice.
    case genetics::TestAdvice::None:
    case genetics::TestAdvice::Sequencing:
    case genetics::TestAdvice::EnzymeAndSequencing: break;
    }
    // No usable family variant for this member (none found, or only in a
    // partner, who is not of the member's blood).
    return language.text(man ? TextId::GenTestUnknownMan : TextId::GenTestUnknownWoman);
}

QList<int> readingOrder()
{
    // Every place is listed, used or not; callers drop the places without a member.
    QList<int> order{Pedigree::Patient, Pedigree::Father, Pedigree::Mother, Pedigree::Partner};
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        order << Pedigree::siblingMember(i);
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        order << Pedigree::childMember(i);
    return order;
}

QList<int> familyReadingOrder(const Pedigree &pedigree)
{
    QList<int> order;
    // indexOf turns each chart place into a family index and gives a negative value for an empty
    // place, which is skipped.
    for (int member : readingOrder())
        if (const int i = pedigree.indexOf(member); i >= 0)
            order << i;
    // The rest of the whole family, generation by generation.
    const genetics::Family &family = pedigree.family();
    const std::vector<int> generations = family.generations();
    QList<int> rest;
    for (int i = 0; i < family.size(); ++i)
        if (!order.contains(i))
            rest << i;
    // stable_sort keeps family order within a generation. The generations vector is indexed by
    // family index.
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) {
        return generations[std::size_t(a)] < generations[std::size_t(b)];
    });
    return order + rest;
}

QStringList relativesToTest(const Pedigree &pedigree, const Language &language)
{
    QStringList lines;
    const genetics::Family &family = pedigree.family();
    for (int i : familyReadingOrder(pedigree)) {
        const Status status = pedigree.memberStatus(i);
        if (!status.toTest)
            continue;
        const Sex sex = family.at(i).sex == genetics::Sex::Male ? Sex::Male : Sex::Female;
        const bool man = sex == Sex::Male;
        QString test;
        // The same choice of test as fittingTest, but by family index and with the family's own
        // sex.
        switch (status.advice) {
        case genetics::TestAdvice::Retest: test = language.text(TextId::GenTestRetest); break;
        case genetics::TestAdvice::Targeted:
            test = language.text(man ? TextId::GenTestTargetedMan : TextId::GenTestTargetedWoman);
            break;
        default: test = language.text(man ? TextId::GenTestUnknownMan : TextId::GenTestUnknownWoman); break;
        }
        // Each line fills four slots: the name, state with risk, reason and test.
        lines << language.text(TextId::GenRelativeLine)
                     .arg(familyMemberName(pedigree, i, language), stateWords(status, sex, language),
                          reasonWords(status, sex, language), test);
    }
    return lines;
}

std::vector<Status> allStatuses(const Pedigree &pedigree)
{
    // A snapshot of every member's status, taken before an edit so that changesSentence can
    // compare against it afterwards.
    std::vector<Status> out;
    for (int k = 0; k < pedigree.family().size(); ++k)
        out.push_back(pedigree.memberStatus(k));
    return out;
}

QString changesSentence(const Pedigree &pedigree, const std::vector<Status> &before, int changed,
                        const Language &language)
{
    QStringList changes;
    const genetics::Family &family = pedigree.family();
    // The bound also stops at the snapshot's size, so members added since the snapshot are not
    // reported.
    for (int k = 0; k < family.size() && k < int(before.size()); ++k) {
        if (k == changed)
            continue;
        const Status now = pedigree.memberStatus(k);
        const Status &was = before[std::size_t(k)];
        // Only state, figures, the low flag and toTest count as a change. A change of reason or
        // advice alone is not reported.
        if (now.state == was.state && now.low == was.low && now.high == was.high &&
            now.lowButNotZero == was.lowButNotZero && now.toTest == was.toTest)
            continue;
        // The risk figure is preferred; a member with none is described by state words.
        QString words = riskWords(now, language);
        if (words.isEmpty())
            words = stateWords(now, family.at(k).sex == genetics::Sex::Male ? Sex::Male : Sex::Female, language);
        changes << language.text(TextId::FamEdChangeItem).arg(familyMemberName(pedigree, k, language), words);
    }
    return changes.isEmpty() ? QString()
                             : language.text(TextId::FamEdChanges).arg(changes.join(QStringLiteral("; ")));
}

QStringList notes(const Pedigree &pedigree, const Language &language)
{
    QStringList out;
    const genetics::FamilyRisk &risk = pedigree.risk();
    auto names = [&](const std::vector<int> &members) {
        QStringList list;
        for (int i : members)
            list << familyMemberName(pedigree, i, language);
        return list.join(QStringLiteral(", "));
    };
    // With mosaic parents, the conflicting members who are not themselves those parents are named
    // as the children. The impossible note is written only when there are no mosaic parents.
    if (!risk.mosaicParents.empty()) {
        std::vector<int> children;
        for (int i : risk.conflicting)
            if (std::find(risk.mosaicParents.begin(), risk.mosaicParents.end(), i) == risk.mosaicParents.end())
                children.push_back(i);
        out << language.text(TextId::GenNoteMosaicParent).arg(names(children), names(risk.mosaicParents));
    } else if (risk.impossible) {
        out << language.text(TextId::GenNoteImpossible).arg(names(risk.conflicting));
    }
    if (risk.newVariantMember >= 0)
        out << language.text(TextId::GenNoteNewVariant);
    // The confirmation note depends only on the patient's own state.
    if (pedigree.status(Pedigree::Patient).state == State::Suspected)
        out << language.text(TextId::GenNoteConfirm);
    return out;
}

QString relativesPage(const Pedigree &pedigree, const Language &language)
{
    const QStringList lines = relativesToTest(pedigree, language);
    // The tests' footnote is added only when at least one relative is listed.
    if (lines.isEmpty())
        return language.text(TextId::GenRelativesNone);
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + language.text(TextId::GenTestsFootnote);
}

QString familySummary(const Pedigree &pedigree, const Language &language)
{
    QStringList out{language.text(TextId::GenSummaryTitle)};
    for (int i : familyReadingOrder(pedigree))
        out << spokenFamilyMember(pedigree, i, language);
    out << notes(pedigree, language);
    // An empty line separates the members and notes from the relatives section, and the whole text
    // ends with a newline.
    out << QString() << language.text(TextId::GenRelativesTitle) << relativesPage(pedigree, language);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace GeneticText
