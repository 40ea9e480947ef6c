#pragma once

#include "genetics/core/pedigree.h"

#include <QString>
#include <QStringList>

#include <vector>

class Language;

// The words of the genetics screen: the genetic information page (title and
// four-block text on X-linked inheritance), and what the family chart says
// of each member (state, risk, reason), the relatives to test and the family
// summary for the clipboard, in either language.
namespace GeneticText {

QString title(bool spanish);
QString body(bool spanish);
// The notice shown when the father of a male patient is given a variant.
QString fatherOfSonNotice(bool spanish);

// A percentage of a fraction, to one decimal where needed: "50", "12.5" ("12,5").
QString percent(double fraction, const Language &language);
// Who a member is: "Patient", "Mother", "Sister 2" (sisters counted apart).
QString memberName(const Pedigree &pedigree, int member, const Language &language);
// Who a member of the whole family is: their place's name when on the
// chart, else their label (or identifier).
QString familyMemberName(const Pedigree &pedigree, int index, const Language &language);
// The risk alone: "50 %", "up to 50 %", "50-100 %", "low: germline mosaicism";
// empty where there is none.
QString riskWords(const Pedigree::Status &status, const Language &language);
// The state with its risk: "affected (has the variant)", "untested, 25 %".
QString stateWords(const Pedigree::Status &status, Pedigree::Sex sex, const Language &language);
// The one-line reason; empty for a test result.
QString reasonWords(const Pedigree::Status &status, Pedigree::Sex sex, const Language &language);
// The short label the chart draws under a marker.
QString chartLabel(const Pedigree::Status &status, const Language &language);
// What a screen reader says of a member: who, state and risk, reason.
QString spokenMember(const Pedigree &pedigree, int member, const Language &language);
// What a screen reader says of any member of the whole family.
QString spokenFamilyMember(const Pedigree &pedigree, int index, const Language &language);
// The whole family in reading order (family indices): the chart's members,
// then the rest generation by generation.
QList<int> familyReadingOrder(const Pedigree &pedigree);
// The test that fits an untested member.
QString fittingTest(const Pedigree &pedigree, int member, const Language &language);
// Whether a member belongs on the list of relatives to test.
bool toTest(const Pedigree &pedigree, int member);
// The members in reading order: patient, parents, partner, siblings, children.
QList<int> readingOrder();
// One line per relative to test (empty when none).
QStringList relativesToTest(const Pedigree &pedigree, const Language &language);
// Every member's status, by family index (what changesSentence compares).
std::vector<Pedigree::Status> allStatuses(const Pedigree &pedigree);
// After one member's result changed: the others whose state or risk changed,
// in one sentence ("Now Mother 100 %; Sister 1 50 %."); empty for none.
QString changesSentence(const Pedigree &pedigree, const std::vector<Pedigree::Status> &before, int changed,
                        const Language &language);
// The notes of the chart (a new variant, a suspicion to confirm).
QStringList notes(const Pedigree &pedigree, const Language &language);
// Title, every member, the notes, and the relatives to test with the tests'
// footnote: the text copied to the clipboard.
QString familySummary(const Pedigree &pedigree, const Language &language);
// The relatives to test as a page: the lines and the tests' footnote.
QString relativesPage(const Pedigree &pedigree, const Language &language);

} // namespace GeneticText
