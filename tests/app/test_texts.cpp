/*
 * Checks the table of texts and lookups into it. rows() copies the table into a vector, and each
 * slot walks that copy: ids stay in range with exactly one row each, every language has a
 * non-empty text, wording matches English only where the row is flagged, and every English
 * placeholder appears in each other language. lookUpByLanguage checks that setting EnEspanol
 * switches both the language index and the texts returned.
 */
#include "app/core/texts.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <vector>

// The table of texts: one row per identifier, a text in every language, and
// the languages agreeing on their placeholders.
class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every slot; the pattern matches any message, so any warning, such as a failed
    // arg(), fails that slot.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void everyIdentifierHasOneRow();
    void everyLanguageHasAText();
    void sameWordingOnlyWhereFlagged();
    void placeholdersInEveryLanguage();
    void lookUpByLanguage();
};

namespace {

std::vector<Texts::Row> rows()
{
    int count = 0;
    // table() reports its length through count, so the pointer and count together bound the copy.
    const Texts::Row *table = Texts::table(&count);
    return std::vector<Texts::Row>(table, table + count);
}

QString name(const Texts::Row &row)
{
    // Failure messages name a row by its numeric id and its text at index 0.
    return QStringLiteral("row of identifier %1 (\"%2\")").arg(int(row.id)).arg(QString::fromUtf8(row.text[0]));
}

} // namespace

void TestTexts::everyIdentifierHasOneRow()
{
    QSet<int> seen;
    for (const Texts::Row &row : rows()) {
        const int id = int(row.id);
        // Any id outside 0 to Count - 1 fails here, before it is used as a set key.
        QVERIFY2(id >= 0 && id < int(TextId::Count), qPrintable(name(row)));
        QVERIFY2(!seen.contains(id), qPrintable(name(row) + QStringLiteral(": the identifier has two rows")));
        seen.insert(id);
    }
    // Together with the duplicate check above, this second pass proves the ids cover 0 to Count -
    // 1, each exactly once.
    for (int id = 0; id < int(TextId::Count); ++id)
        QVERIFY2(seen.contains(id), qPrintable(QStringLiteral("identifier %1 has no row").arg(id)));
}

void TestTexts::everyLanguageHasAText()
{
    for (const Texts::Row &row : rows())
        for (int language = 0; language < Language::Count; ++language)
            QVERIFY2(row.text[language] && *row.text[language],
                     qPrintable(name(row) + QStringLiteral(": no text in language %1").arg(language)));
}

void TestTexts::sameWordingOnlyWhereFlagged()
{
    for (const Texts::Row &row : rows()) {
        const bool flagged = row.flags & Texts::SameInEveryLanguage;
        for (int language = 1; language < Language::Count; ++language) {
            // Both sides are copied into QByteArray so the texts' contents are compared, not their
            // pointers.
            const bool same = QByteArray(row.text[language]) == QByteArray(row.text[Language::English]);
            if (flagged)
                QVERIFY2(same, qPrintable(name(row) + QStringLiteral(": flagged as the same in every language, "
                                                                     "but language %1 differs")
                                                          .arg(language)));
            else
                QVERIFY2(!same, qPrintable(name(row) + QStringLiteral(": language %1 has the English text; "
                                                                      "translate it or flag the row")
                                                           .arg(language)));
        }
    }
}

void TestTexts::placeholdersInEveryLanguage()
{
    // The match includes the percent sign, so a set holds entries like "%1"; \d+ is greedy, so
    // "%12" is one placeholder, not "%1".
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+)"));
    auto placeholders = [](const char *text) {
        QSet<QString> found;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(QString::fromUtf8(text)))
            found.insert(match.captured(0));
        return found;
    };
    for (const Texts::Row &row : rows()) {
        const QSet<QString> english = placeholders(row.text[Language::English]);
        for (int language = 1; language < Language::Count; ++language) {
            const QSet<QString> other = placeholders(row.text[language]);
            // Only English placeholders are required elsewhere; an extra placeholder in another
            // language passes.
            for (const QString &p : english)
                QVERIFY2(other.contains(p),
                         qPrintable(name(row) + QStringLiteral(": %1 is missing in language %2").arg(p).arg(language)));
        }
    }
}

void TestTexts::lookUpByLanguage()
{
    // A default-constructed Language looks up English.
    Language language;
    QCOMPARE(language.index(), int(Language::English));
    QCOMPARE(language.text(TextId::ShellExitQuestion), QStringLiteral("Exit the program?"));
    language.EnEspanol = true;
    QCOMPARE(language.index(), int(Language::Spanish));
    QCOMPARE(language.text(TextId::ShellExitQuestion), QString::fromUtf8("¿Salir de la aplicación?"));
    QCOMPARE(Texts::text(TextId::LanguageName, Language::Spanish), QString::fromUtf8("Español"));
    // Leading blanks are part of a text.
    QCOMPARE(Language{true}.text(TextId::FollowUpReferencesCaption), QStringLiteral("        REFERENCIAS"));
    // Each arg() fills the lowest-numbered placeholder left: %1 gets 3, %2 gets 4, %3 gets "x".
    QCOMPARE(language.text(TextId::BatchRowProblem).arg(3).arg(4).arg(QStringLiteral("x")),
             QString::fromUtf8("fila 3 (línea 4): x"));
}

QTEST_MAIN(TestTexts)
#include "test_texts.moc"
