// The whole family as a physician edits it: the family editor over the
// genetics screen's family (relatives added and removed, results set, the
// changes for the others said once), the family kept in its file, the PED
// exchange and the letter, and every question that would lose a result
// keeping it by default.

#include "windowtest.h"

#include "genetics/core/familyfile.h"
#include "genetics/core/pedigree.h"
#include "genetics/ui/familyeditor.h"
#include "genetics/ui/geneticsscreen.h"
#include "renal/ui/renalcalculator.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using genetics::Sex;
using genetics::TestResult;

void press(FamilyEditor &editor, const char *name)
{
    auto *button = editor.findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Sets the selected member's result through the field, as a user picks it.
void pickResult(FamilyEditor &editor, TestResult result)
{
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("FamilyTest"));
    QVERIFY(box);
    box->setCurrentIndex(int(result));
    emit box->activated(int(result));
}

// Mode 0600: read and write for the owner (Qt shows the owner's bits twice,
// as owner and as user), nothing for the group or others.
QFile::Permissions privateOnly()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

class TestFamilyEditor : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning fails the test, but the offscreen platform's own about
        // a dialog's size hints.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
    }
    void cleanup()
    {
        m_editor.reset(); // before the window it belongs to
        releaseWindow();
    }
    void relativesAreAddedAroundTheSelectedMember();
    void oneTabStopPerMemberInReadingOrder();
    void aResultAnnouncesTheOthersChangesOnce();
    void removingAMemberWithAResultKeepsItByDefault();
    void theFamilyIsSavedAndOpenedAgain();
    void aFileThatCannotBeReadChangesNothing_data();
    void aFileThatCannotBeReadChangesNothing();
    void pedExportAndImportKeepTheStructure();
    void theLetterIsRefusedForAnUncertainVariant();
    void chartRemovalsAskBeforeLosingAResult_data();
    void chartRemovalsAskBeforeLosingAResult();
    void aResultOnTheChartAnnouncesTheOthers();
    void exitAsksAboutAnUnsavedFamily_data();
    void exitAsksAboutAnUnsavedFamily();

private:
    // A window with a female patient on the genetics screen, and an editor
    // over its family.
    FamilyEditor &openEditor();
    std::unique_ptr<FamilyEditor> m_editor;
    QTemporaryDir m_dir;
};

FamilyEditor &TestFamilyEditor::openEditor()
{
    m_editor.reset();
    TVELNORA &w = start();
    w.renal().SEXClick(); // a woman; the chart starts again from her
    w.Pantalla(Screen::Genetics);
    m_editor = std::make_unique<FamilyEditor>(static_cast<Host &>(w), w.genetics().pedigree(), &w);
    m_editor->setWindowModality(Qt::NonModal);
    m_editor->show();
    return *m_editor;
}

void TestFamilyEditor::relativesAreAddedAroundTheSelectedMember()
{
    FamilyEditor &e = openEditor();
    const Pedigree &p = window().genetics().pedigree();
    const int patient = p.family().proband;
    e.select(patient);
    press(e, "FamilyAddSon");
    const int son = e.selected();
    QCOMPARE(p.family().at(son).mother, patient);
    const int partner = p.family().at(son).father;
    QVERIFY(partner >= 0);
    QCOMPARE(p.family().at(partner).sex, Sex::Male);
    // A second child has the same two parents; the chart shows both.
    e.select(patient);
    press(e, "FamilyAddDaughter");
    QCOMPARE(p.family().at(e.selected()).father, partner);
    QCOMPARE(p.childCount(), 2);
    QCOMPARE(p.partnerPicture(), Pedigree::Sex::Male);

    // Grandparents through the mother, an aunt through them.
    const int mother = p.family().at(patient).mother;
    e.select(mother);
    press(e, "FamilyAddParents");
    QVERIFY(p.family().at(mother).father >= 0 && p.family().at(mother).mother >= 0);
    e.select(mother);
    press(e, "FamilyAddSister");
    const int aunt = e.selected();
    QCOMPARE(p.family().at(aunt).mother, p.family().at(mother).mother);
    QCOMPARE(p.family().at(aunt).sex, Sex::Female);
    // Parents cannot be added twice; the patient and her parents stay.
    e.select(mother);
    platform().notices.clear();
    press(e, "FamilyAddParents");
    QCOMPARE(platform().notices.size(), 1);
    e.select(mother);
    press(e, "FamilyRemove");
    QCOMPARE(p.family().at(patient).mother, mother);
    QCOMPARE(platform().notices.size(), 2);
    QCOMPARE(p.family().size(), 9); // father, mother, patient, partner, 2 children, 2 grandparents, aunt
    QVERIFY(p.family().structureProblem().isEmpty());
    QVERIFY(p.modified());
}

void TestFamilyEditor::oneTabStopPerMemberInReadingOrder()
{
    FamilyEditor &e = openEditor();
    const Pedigree &p = window().genetics().pedigree();
    const int patient = p.family().proband;
    e.select(p.family().at(patient).father);
    press(e, "FamilyAddParents");
    e.select(patient);
    press(e, "FamilyAddBrother");
    e.select(patient);
    press(e, "FamilyAddSon");
    const auto &buttons = e.view()->memberButtons();
    QCOMPARE(int(buttons.size()), p.family().size());
    // Generation by generation from the top, left to right within one, and
    // Tab goes from each to the next.
    for (std::size_t k = 1; k < buttons.size(); ++k) {
        const QRect a = buttons[k - 1]->geometry();
        const QRect b = buttons[k]->geometry();
        QVERIFY2(a.center().y() < b.center().y() - 5 ||
                     (std::abs(a.center().y() - b.center().y()) <= 5 && a.center().x() < b.center().x()),
                 qPrintable(QStringLiteral("stop %1").arg(k)));
        QCOMPARE(buttons[k - 1]->nextInFocusChain(), buttons[k]);
        QCOMPARE(buttons[k]->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    // Each stop names its place in the pedigree and what the chart says.
    QVERIFY(buttons.front()->accessibleName().startsWith(QStringLiteral("I-1, ")));
    bool patientNamed = false;
    for (QPushButton *b : buttons)
        patientNamed = patientNamed || b->accessibleName().contains(QStringLiteral(", Patient: Patient: "));
    QVERIFY(patientNamed);
    // A click on a stop selects its member.
    QTest::mouseClick(buttons.back(), Qt::LeftButton);
    QCOMPARE(e.selected(), e.view()->readingOrder().back());
}

void TestFamilyEditor::aResultAnnouncesTheOthersChangesOnce()
{
    FamilyEditor &e = openEditor();
    const Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    press(e, "FamilyAddSon");
    const int son = e.selected();
    pickResult(e, TestResult::VariantFound);
    QCOMPARE(p.family().at(son).test, TestResult::VariantFound);
    // Her son's variant came from her (unless new): 100 %; her parents are
    // each a possible source; the son's father is not.
    const QString said = e.lastAnnouncement();
    QVERIFY2(said.startsWith(QStringLiteral("Now ")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Patient 100 %")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Mother 0-100 %")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Father 0-100 %")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("Son 1")), qPrintable(said)); // not the member changed
    // The same result again changes nobody: nothing new is said.
    pickResult(e, TestResult::VariantFound);
    QCOMPARE(e.lastAnnouncement(), said);
}

void TestFamilyEditor::removingAMemberWithAResultKeepsItByDefault()
{
    FamilyEditor &e = openEditor();
    const Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    press(e, "FamilyAddBrother");
    const int brother = e.selected();
    pickResult(e, TestResult::NoVariant);
    platform().answers = {false};
    press(e, "FamilyRemove");
    QCOMPARE(platform().discardQuestions.size(), 1);
    QVERIFY(platform().discardQuestions.at(0).contains(QStringLiteral("Their test result is lost.")));
    QCOMPARE(p.family().at(brother).test, TestResult::NoVariant);
    platform().answers = {true};
    e.select(brother);
    press(e, "FamilyRemove");
    QCOMPARE(p.family().size(), 3);
}

void TestFamilyEditor::theFamilyIsSavedAndOpenedAgain()
{
    FamilyEditor &e = openEditor();
    Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    press(e, "FamilyAddSon");
    pickResult(e, TestResult::VariantFound);
    p.setVariant(QStringLiteral("GLA c.644A>G (p.Asn215Ser)"), genetics::VariantClass::LikelyPathogenic);
    const genetics::Family before = p.family();
    QVERIFY(p.modified());

    // Saved without an extension: the family's extension is added.
    const QString path = m_dir.filePath(QStringLiteral("smith"));
    platform().saveNames = {path};
    press(e, "FamilySave");
    QVERIFY(QFile::exists(path + QStringLiteral(".json")));
    QCOMPARE(QFile::permissions(path + QStringLiteral(".json")), privateOnly());
    QVERIFY(!p.modified());
    QCOMPARE(e.filePath(), path + QStringLiteral(".json"));

    // A new patient clears the family; opening the file brings it back.
    p.LimpiaFabryGen();
    QCOMPARE(p.family().size(), 3);
    platform().openNames = {path + QStringLiteral(".json")};
    press(e, "FamilyOpen");
    QCOMPARE(p.family().size(), before.size());
    QCOMPARE(p.family().variantName, before.variantName);
    QCOMPARE(p.family().variantClass, genetics::VariantClass::LikelyPathogenic);
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(p.family().at(i).id, before.at(i).id);
        QCOMPARE(p.family().at(i).test, before.at(i).test);
        QCOMPARE(p.family().at(i).father, before.at(i).father);
    }
    QVERIFY(!p.modified());
    // The patient's risk follows from the reopened results.
    QCOMPARE(p.status(Pedigree::Patient).high, 1.0);
}

void TestFamilyEditor::aFileThatCannotBeReadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer format")
        << QByteArray(R"({"format": "velnora-family", "version": 3, "members": []})") << "format 3";
    QTest::newRow("not JSON") << QByteArray("father mother") << "";
}

void TestFamilyEditor::aFileThatCannotBeReadChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    FamilyEditor &e = openEditor();
    Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    press(e, "FamilyAddSister");
    p.markSaved();
    const QString path = m_dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    platform().openNames = {path};
    platform().notices.clear();
    press(e, "FamilyOpen");
    QCOMPARE(platform().notices.size(), 1);
    QVERIFY(platform().notices.at(0).startsWith(QStringLiteral("The family could not be opened.")));
    QVERIFY2(platform().notices.at(0).contains(reason), qPrintable(platform().notices.at(0)));
    QCOMPARE(p.family().size(), 4);
}

void TestFamilyEditor::pedExportAndImportKeepTheStructure()
{
    FamilyEditor &e = openEditor();
    Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    press(e, "FamilyAddDaughter");
    pickResult(e, TestResult::VariantFound);
    e.select(p.family().proband);
    press(e, "FamilyAddBrother");
    pickResult(e, TestResult::NoVariant);
    const genetics::Family before = p.family();
    const QString path = m_dir.filePath(QStringLiteral("family.ped"));
    platform().answers = {true}; // the PED file keeps less: export anyway
    platform().saveNames = {path};
    press(e, "FamilyExportPed");
    QCOMPARE(QFile::permissions(path), privateOnly());
    p.markSaved();
    p.LimpiaFabryGen();
    platform().openNames = {path};
    press(e, "FamilyImportPed");
    QCOMPARE(p.family().size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        const int j = p.family().indexOf(before.at(i).id);
        QVERIFY(j >= 0);
        QCOMPARE(p.family().at(j).sex, before.at(i).sex);
        QCOMPARE(p.family().at(j).test, before.at(i).test);
        const int father = p.family().at(j).father;
        QCOMPARE(father < 0 ? QString() : p.family().at(father).id,
                 before.at(i).father < 0 ? QString() : before.at(before.at(i).father).id);
    }
    // An imported family is kept nowhere yet.
    QVERIFY(p.modified());
}

void TestFamilyEditor::theLetterIsRefusedForAnUncertainVariant()
{
    FamilyEditor &e = openEditor();
    Pedigree &p = window().genetics().pedigree();
    e.select(p.family().proband);
    pickResult(e, TestResult::VariantFound);
    p.setVariant(QStringLiteral("GLA c.937G>T"), genetics::VariantClass::UncertainSignificance);
    platform().notices.clear();
    platform().saveNames = {m_dir.filePath(QStringLiteral("letter.pdf"))};
    press(e, "FamilyLetter");
    QCOMPARE(platform().notices.size(), 1);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("letter.pdf"))));
    // Nobody is listed for predictive testing, and the list says why.
    for (int m = 0; m < Pedigree::MemberCount; ++m)
        QVERIFY(!p.status(m).toTest);

    p.setVariant(QStringLiteral("GLA c.937G>T"), genetics::VariantClass::Pathogenic);
    platform().notices.clear();
    platform().saveNames = {m_dir.filePath(QStringLiteral("letter"))};
    press(e, "FamilyLetter");
    QVERIFY2(platform().notices.isEmpty(), qPrintable(platform().notices.join(QLatin1Char('\n'))));
    QCOMPARE(QFile::permissions(m_dir.filePath(QStringLiteral("letter.pdf"))), privateOnly());
}

void TestFamilyEditor::chartRemovalsAskBeforeLosingAResult_data()
{
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<bool>("answer");
    QTest::newRow("sibling, kept") << "Circle85" << "gfh1" << "Circle87" << false;
    QTest::newRow("sibling, removed") << "Circle85" << "gfh1" << "Circle87" << true;
    QTest::newRow("child, kept") << "Circle84" << "gmhj1" << "Circle88" << false;
    QTest::newRow("child, removed") << "Circle84" << "gmhj1" << "Circle88" << true;
}

void TestFamilyEditor::chartRemovalsAskBeforeLosingAResult()
{
    QFETCH(QString, add);
    QFETCH(QString, member);
    QFETCH(QString, remove);
    QFETCH(bool, answer);
    TVELNORA &w = start();
    w.Pantalla(Screen::Genetics);
    clickControl(w, add);
    clickControl(w, member); // variant found
    const int before = w.genetics().pedigree().family().size();
    platform().answers = {answer};
    clickControl(w, remove);
    // The question's default keeps the result: only an explicit Yes removes.
    QCOMPARE(platform().discardQuestions.size(), 1);
    QCOMPARE(platform().questions.size(), 1);
    QCOMPARE(w.genetics().pedigree().family().size() < before, answer);
}

void TestFamilyEditor::aResultOnTheChartAnnouncesTheOthers()
{
    TVELNORA &w = start();
    w.genetics().LimpiaFabryGen(); // a man
    w.Pantalla(Screen::Genetics);
    clickControl(w, QStringLiteral("Circle85")); // a sister
    clickControl(w, QStringLiteral("gmyo"));     // he has the variant
    // His mother is its source unless it is new; his sister 50 %; the
    // father's 0 % was his before and is not news.
    QCOMPARE(w.genetics().lastChanges(), QStringLiteral("Now Mother 100 %; Sister 1 50 %."));
    clickControl(w, QStringLiteral("gfh1")); // the sister: variant found
    QCOMPARE(w.genetics().lastChanges(), QString());
}

void TestFamilyEditor::exitAsksAboutAnUnsavedFamily_data()
{
    QTest::addColumn<bool>("withResult");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("answer");
    QTest::newRow("nothing on the chart") << false << false << true;
    QTest::newRow("a result, kept") << true << false << false;
    QTest::newRow("a result, discarded") << true << false << true;
    QTest::newRow("a result, saved") << true << true << true;
}

void TestFamilyEditor::exitAsksAboutAnUnsavedFamily()
{
    QFETCH(bool, withResult);
    QFETCH(bool, saved);
    QFETCH(bool, answer);
    TVELNORA &w = start();
    w.Pantalla(Screen::Genetics);
    if (withResult)
        clickControl(w, QStringLiteral("gmyo"));
    if (saved)
        w.genetics().pedigree().markSaved();
    platform().answers = {answer};
    w.SalirClick();
    const bool unsaved = withResult && !saved;
    QCOMPARE(platform().questions.size(), 1);
    QCOMPARE(platform().discardQuestions.size(), unsaved ? 1 : 0);
    if (unsaved)
        QCOMPARE(platform().questions.at(0),
                 QStringLiteral("The family has changes that are not saved. Exit and lose them?"));
    else
        QCOMPARE(platform().questions.at(0), QStringLiteral("Exit the program?"));
    QCOMPARE(platform().exitCode.has_value(), answer);
}

QTEST_MAIN(TestFamilyEditor)
#include "tst_familyeditor.moc"
