// The pedigree in the standard notation: where the layout puts symbols and
// lines (no overlaps, parents over children, partners side by side, members
// numbered from the left), what the drawing shows in its pixels (filled
// square, dot, slash), and the SVG and PNG files it writes.

#include "app/core/texts.h"
#include "genetics/core/pedigreelayout.h"
#include "genetics/ui/pedigreedrawing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <map>

using namespace genetics;

namespace {

// A family written by ids, with each member's generation as a person
// drawing it by hand would put it (0 for I).
struct Written
{
    Family family;
    std::vector<int> generation;
    std::vector<std::pair<QString, QString>> parents;

    int add(const QString &id, Sex sex, int generation, const QString &father = {}, const QString &mother = {},
            int birthYear = 0)
    {
        FamilyMember m;
        m.id = id;
        m.label = id;
        m.sex = sex;
        m.birthYear = birthYear;
        family.members.push_back(m);
        this->generation.push_back(generation);
        parents.emplace_back(father, mother);
        return family.size() - 1;
    }
    // Resolves the parents' ids once every member is in.
    Family done()
    {
        for (int i = 0; i < family.size(); ++i) {
            family.at(i).father = parents[std::size_t(i)].first.isEmpty() ? -1 : family.indexOf(parents[std::size_t(i)].first);
            family.at(i).mother = parents[std::size_t(i)].second.isEmpty() ? -1 : family.indexOf(parents[std::size_t(i)].second);
        }
        return family;
    }
};

constexpr Sex M = Sex::Male;
constexpr Sex F = Sex::Female;

// Father, mother and three children born out of family order.
Written nuclear()
{
    Written w;
    w.add("father", M, 0);
    w.add("mother", F, 0);
    w.add("second", F, 1, "father", "mother", 1988);
    w.add("third", M, 1, "father", "mother", 1990);
    w.add("first", M, 1, "father", "mother", 1985);
    w.family.proband = 3;
    return w;
}

// Both sets of grandparents; the father's sister and the mother's brother
// with their partners and children; the proband with a sister, her husband
// and their children, and the proband's own child.
Written threeGenerations()
{
    Written w;
    w.add("pgf", M, 0);
    w.add("pgm", F, 0);
    w.add("mgf", M, 0);
    w.add("mgm", F, 0);
    w.add("dad", M, 1, "pgf", "pgm", 1958);
    w.add("aunt", F, 1, "pgf", "pgm", 1955);
    w.add("auntHusband", M, 1);
    w.add("mum", F, 1, "mgf", "mgm", 1960);
    w.add("uncle", M, 1, "mgf", "mgm", 1963);
    w.add("uncleWife", F, 1);
    w.add("cousin1", F, 2, "auntHusband", "aunt", 1980);
    w.add("cousin2", M, 2, "auntHusband", "aunt", 1982);
    w.add("proband", M, 2, "dad", "mum", 1984);
    w.add("sister", F, 2, "dad", "mum", 1986);
    w.add("sisterHusband", M, 2);
    w.add("cousin3", M, 2, "uncle", "uncleWife", 1990);
    w.add("niece", F, 3, "sisterHusband", "sister", 2012);
    w.add("nephew", M, 3, "sisterHusband", "sister", 2014);
    w.add("probandWife", F, 2);
    w.add("son", M, 3, "proband", "probandWife", 2015);
    w.family.proband = w.family.indexOf("proband");
    return w;
}

// Forty members over four generations, written youngest first, so that the
// family order says nothing about where anyone goes.
Written forty()
{
    Written w;
    const auto kid = [&w](const QString &id, Sex sex, int generation, const QString &father, const QString &mother,
                          int year) { w.add(id, sex, generation, father, mother, year); };
    // IV
    kid("g1", M, 3, "p", "pw", 2010);
    kid("g2", F, 3, "p", "pw", 2012);
    kid("g3", F, 3, "p", "pw", 2008);
    kid("n1", F, 3, "s1h", "s1", 2011);
    kid("n2", M, 3, "s1h", "s1", 2013);
    kid("k1", M, 3, "c1", "c1p", 2005);
    kid("k2", F, 3, "c1", "c1p", 2007);
    kid("k3", F, 3, "c4p", "c4", 2009);
    kid("k4", M, 3, "c4p", "c4", 0);
    kid("k5", F, 3, "c4p", "c4", 2014);
    kid("k6", M, 3, "s2", "s2p", 2016);
    kid("k7", F, 3, "s2", "s2p", 2018);
    kid("k8", M, 3, "c3", "c3p", 2017);
    // III
    kid("p", M, 2, "dad", "mum", 1982);
    w.add("pw", F, 2);
    kid("s1", F, 2, "dad", "mum", 1980);
    w.add("s1h", M, 2);
    kid("s2", M, 2, "dad", "mum", 1986);
    w.add("s2p", F, 2);
    kid("c1", M, 2, "h1", "a1", 1975);
    w.add("c1p", F, 2);
    kid("c2", F, 2, "h1", "a1", 1978);
    kid("c3", M, 2, "a2", "w2", 1979);
    w.add("c3p", F, 2);
    kid("c4", F, 2, "u1", "w3", 1985);
    w.add("c4p", M, 2);
    kid("c5", M, 2, "u1", "w3", 1988);
    // II
    kid("a2", M, 1, "pgf", "pgm", 1952);
    w.add("w2", F, 1);
    kid("a1", F, 1, "pgf", "pgm", 1950);
    w.add("h1", M, 1);
    kid("dad", M, 1, "pgf", "pgm", 1955);
    kid("u2", M, 1, "mgf", "mgm", 1962);
    kid("u1", M, 1, "mgf", "mgm", 1958);
    w.add("w3", F, 1);
    kid("mum", F, 1, "mgf", "mgm", 1957);
    // I
    w.add("mgm", F, 0);
    w.add("mgf", M, 0);
    w.add("pgm", F, 0);
    w.add("pgf", M, 0);
    w.family.proband = w.family.indexOf("p");
    return w;
}

// Whether the segment a-b passes through the inside of rect (Liang-Barsky).
bool crosses(QPointF a, QPointF b, const QRectF &rect)
{
    const QRectF inside = rect.adjusted(0.02, 0.02, -0.02, -0.02);
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - inside.left(), inside.right() - a.x(), a.y() - inside.top(), inside.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

bool overlap(const QRectF &a, const QRectF &b)
{
    return a.intersected(b).width() > 1e-9 && a.intersected(b).height() > 1e-9;
}

double luminance(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// The darkest pixel within r pixels of p.
double darkestNear(const QImage &image, QPointF p, int r = 1)
{
    double best = 255;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            best = std::min(best, luminance(image.pixel(int(p.x()) + dx, int(p.y()) + dy)));
    return best;
}

Family noted()
{
    // I: a deceased grandfather with the variant and his wife; II: their
    // daughters, one with organ involvement, one without; the first one's
    // husband; III: her sons, the proband tested and a brother untested.
    Written w;
    w.add("gf", M, 0);
    w.add("gm", F, 0);
    w.add("d1", F, 1, "gf", "gm", 1961);
    w.add("d2", F, 1, "gf", "gm", 1964);
    w.add("h", M, 1);
    w.add("proband", M, 2, "h", "d1", 1990);
    w.add("brother", M, 2, "h", "d1", 1993);
    Family family = w.done();
    family.at(0).deceased = true;
    family.at(0).ageAtDeath = 62;
    family.at(0).test = TestResult::VariantFound;
    family.at(2).test = TestResult::VariantFound;
    family.at(2).organInvolvement = true;
    family.at(3).test = TestResult::VariantFound;
    family.at(4).test = TestResult::NoVariant;
    family.at(5).test = TestResult::VariantFound;
    family.proband = 5;
    return family;
}

// The risks the engine would give, written by hand: the untested
// grandmother could be anything from 0 to 100 %, the untested brother 50 %,
// and (only to see the decimal mark) the grandmother 12.5 % in one case.
FamilyRisk notedRisk(const Family &family, double grandmotherLow, double grandmotherHigh)
{
    FamilyRisk risk;
    risk.variantFound = true;
    risk.members.resize(std::size_t(family.size()));
    for (int i = 0; i < family.size(); ++i)
        risk.members[std::size_t(i)].tested = family.at(i).test != TestResult::Untested;
    risk.members[1].low = grandmotherLow;
    risk.members[1].high = grandmotherHigh;
    risk.members[6].low = risk.members[6].high = 0.5;
    return risk;
}

// Every text of an SVG file, after checking the whole file parses.
bool svgTexts(const QString &path, QStringList &texts)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    bool sawSvg = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg"))
            sawSvg = true;
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return sawSvg && !xml.hasError();
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

class TestPedigreeDrawing : public QObject
{
    Q_OBJECT

private slots:
    void romanNumerals_data();
    void romanNumerals();
    void layout_data();
    void layout();
    void siblingsInBirthOrder();
    void notation();
    void svgExport_data();
    void svgExport();
    void pngExport();
    void exportFailure_data();
    void exportFailure();
};

void TestPedigreeDrawing::romanNumerals_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("numeral");
    QTest::newRow("1") << 1 << "I";
    QTest::newRow("2") << 2 << "II";
    QTest::newRow("4") << 4 << "IV";
    QTest::newRow("9") << 9 << "IX";
    QTest::newRow("14") << 14 << "XIV";
    QTest::newRow("40") << 40 << "XL";
}

void TestPedigreeDrawing::romanNumerals()
{
    QFETCH(int, n);
    QFETCH(QString, numeral);
    QCOMPARE(romanNumeral(n), numeral);
}

void TestPedigreeDrawing::layout_data()
{
    QTest::addColumn<std::function<Written()>>("make");
    QTest::newRow("nuclear family") << std::function<Written()>(nuclear);
    QTest::newRow("three generations with lateral relatives") << std::function<Written()>(threeGenerations);
    QTest::newRow("forty members") << std::function<Written()>(forty);
}

void TestPedigreeDrawing::layout()
{
    QFETCH(std::function<Written()>, make);
    Written w = make();
    const Family family = w.done();
    QVERIFY2(family.structureProblem().isEmpty(), qPrintable(family.structureProblem()));
    const PedigreeLayout layout = layOutPedigree(family);
    const int n = family.size();
    QCOMPARE(int(layout.members.size()), n);
    const QRectF whole(QPointF(0, 0), layout.size);

    int rows = 0;
    for (int g : w.generation)
        rows = std::max(rows, g + 1);
    QCOMPARE(int(layout.generations.size()), rows);
    for (int g = 0; g < rows; ++g)
        QCOMPARE(layout.generations[std::size_t(g)].numeral, romanNumeral(g + 1));

    for (int a = 0; a < n; ++a) {
        const PedigreeLayout::Member &ma = layout.members[std::size_t(a)];
        const QString who = family.at(a).id;
        QVERIFY2(ma.generation == w.generation[std::size_t(a)], qPrintable(who));
        QVERIFY2(whole.contains(ma.symbol) && whole.contains(ma.text), qPrintable(who));
        QCOMPARE(ma.symbol.size(), QSizeF(1, 1));
        // Level with the generation's numeral.
        QCOMPARE(ma.symbol.center().y(), layout.generations[std::size_t(ma.generation)].centre.y());
        for (int b = a + 1; b < n; ++b) {
            const PedigreeLayout::Member &mb = layout.members[std::size_t(b)];
            const QString pair = who + QLatin1Char('/') + family.at(b).id;
            QVERIFY2(!overlap(ma.symbol, mb.symbol), qPrintable(pair));
            QVERIFY2(!overlap(ma.text, mb.text), qPrintable(pair));
            QVERIFY2(!overlap(ma.symbol, mb.text) && !overlap(ma.text, mb.symbol), qPrintable(pair));
            if (ma.generation == mb.generation) {
                // Numbered from the left, and a slot's width apart at least.
                QVERIFY2((ma.number < mb.number) == (ma.symbol.center().x() < mb.symbol.center().x()), qPrintable(pair));
                QVERIFY2(std::abs(ma.symbol.center().x() - mb.symbol.center().x()) >= PedigreeLayout::SlotWidth - 1e-9,
                         qPrintable(pair));
            }
        }
    }
    // Numbers 1..k in each generation.
    std::map<int, std::vector<int>> numbers;
    for (const PedigreeLayout::Member &m : layout.members)
        numbers[m.generation].push_back(m.number);
    for (auto &[g, list] : numbers) {
        std::sort(list.begin(), list.end());
        for (std::size_t k = 0; k < list.size(); ++k)
            QCOMPARE(list[k], int(k) + 1);
    }

    for (int c = 0; c < n; ++c) {
        const FamilyMember &child = family.at(c);
        const QRectF cs = layout.members[std::size_t(c)].symbol;
        for (int parent : {child.father, child.mother})
            if (parent >= 0)
                QVERIFY2(layout.members[std::size_t(parent)].text.bottom() < cs.top(), qPrintable(child.id));
        if (child.father < 0 || child.mother < 0)
            continue;
        // Partners side by side: same generation, nobody between them.
        const PedigreeLayout::Member &fa = layout.members[std::size_t(child.father)];
        const PedigreeLayout::Member &mo = layout.members[std::size_t(child.mother)];
        QCOMPARE(fa.generation, mo.generation);
        QCOMPARE(std::abs(fa.number - mo.number), 1);
        // The child hangs from a line that starts between the parents.
        const double left = std::min(fa.symbol.right(), mo.symbol.right());
        const double right = std::max(fa.symbol.left(), mo.symbol.left());
        bool hangs = false;
        for (const PedigreeLayout::Line &descent : layout.lines) {
            if (descent.kind != PedigreeLayout::LineKind::Descent)
                continue;
            const QPointF top = descent.points.front();
            const QPointF bottom = descent.points.back();
            if (top.x() < left || top.x() > right || std::abs(top.y() - fa.symbol.center().y()) > 1e-9)
                continue;
            // ... down to the sibship line over the child, then the child's own line.
            for (const PedigreeLayout::Line &own : layout.lines)
                if (own.kind == PedigreeLayout::LineKind::Individual && own.points.back() == QPointF(cs.center().x(), cs.top())
                    && std::abs(own.points.front().y() - bottom.y()) < 1e-9) {
                    const double sibLeft = std::min(bottom.x(), cs.center().x());
                    const double sibRight = std::max(bottom.x(), cs.center().x());
                    if (sibLeft == sibRight)
                        hangs = true;
                    for (const PedigreeLayout::Line &sib : layout.lines)
                        if (sib.kind == PedigreeLayout::LineKind::Sibship
                            && std::abs(sib.points.front().y() - bottom.y()) < 1e-9
                            && sib.points.front().x() <= sibLeft + 1e-9 && sib.points.back().x() >= sibRight - 1e-9)
                            hangs = true;
                }
        }
        QVERIFY2(hangs, qPrintable(child.id));
    }

    // No line runs through a symbol or the words under one.
    for (const PedigreeLayout::Line &line : layout.lines)
        for (std::size_t k = 1; k < line.points.size(); ++k)
            for (int m = 0; m < n; ++m) {
                const PedigreeLayout::Member &place = layout.members[std::size_t(m)];
                QVERIFY2(!crosses(line.points[k - 1], line.points[k], place.symbol), qPrintable(family.at(m).id));
                QVERIFY2(!crosses(line.points[k - 1], line.points[k], place.text), qPrintable(family.at(m).id));
            }
}

void TestPedigreeDrawing::siblingsInBirthOrder()
{
    // Born 1988, 1990, 1985 in family order; one more with no year keeps
    // its place after them.
    Written w = nuclear();
    w.add("unknownYear", F, 1, "father", "mother");
    const Family family = w.done();
    const PedigreeLayout layout = layOutPedigree(family);
    const auto x = [&](const char *id) { return layout.members[std::size_t(family.indexOf(id))].symbol.center().x(); };
    QVERIFY(x("first") < x("second"));
    QVERIFY(x("second") < x("third"));
    QVERIFY(x("third") < x("unknownYear"));
    QCOMPARE(layout.members[std::size_t(family.indexOf("first"))].number, 1);
    QCOMPARE(layout.members[std::size_t(family.indexOf("unknownYear"))].number, 4);
}

void TestPedigreeDrawing::notation()
{
    const Family family = noted();
    const FamilyRisk risk = notedRisk(family, 0, 1);
    const Language language;
    QImage image(1400, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF target(20, 30, 1360, 1040);
    {
        QPainter painter(&image);
        drawPedigree(painter, target, family, risk, language);
    }
    const auto box = [&](int m) { return pedigreeSymbolRect(target, family, risk, language, m); };
    const auto at = [](const QRectF &r, double fx, double fy) {
        return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height());
    };
    for (int m = 0; m < family.size(); ++m)
        QVERIFY2(target.contains(box(m)) && box(m).width() > 20, qPrintable(family.at(m).id));
    const double dark = 100, light = 200;

    // The grandfather: a man with the variant, a filled square (dark to its
    // corners), with a slash that runs on beyond the square.
    const QRectF gf = box(0);
    QVERIFY(darkestNear(image, gf.center()) < dark);
    QVERIFY(luminance(image.pixel(at(gf, 0.12, 0.12).toPoint())) < dark);
    QVERIFY(darkestNear(image, at(gf, 1.14, -0.14), 2) < dark);
    QVERIFY(darkestNear(image, at(gf, -0.14, 1.14), 2) < dark);
    // The proband is a living man: no slash beyond his square.
    QVERIFY(darkestNear(image, at(box(5), 1.14, -0.14), 2) > light);
    // The daughter with organ involvement: a filled circle, light at the
    // corner of its box (outside the circle).
    const QRectF d1 = box(2);
    QVERIFY(luminance(image.pixel(at(d1, 0.5, 0.22).toPoint())) < dark);
    QVERIFY(luminance(image.pixel(at(d1, 0.06, 0.06).toPoint())) > light);
    // The daughter without recorded involvement: a light circle with a dark
    // centre.
    const QRectF d2 = box(3);
    QVERIFY(luminance(image.pixel(d2.center().toPoint())) < dark);
    QVERIFY(luminance(image.pixel(at(d2, 0.5, 0.22).toPoint())) > light);
    QVERIFY(luminance(image.pixel(at(d2, 0.22, 0.5).toPoint())) > light);
    // Her untested mother: a light circle, light in the middle too.
    QVERIFY(luminance(image.pixel(box(1).center().toPoint())) > light);
    // The husband tested negative: an open square.
    QVERIFY(luminance(image.pixel(box(4).center().toPoint())) > light);
    QVERIFY(darkestNear(image, at(box(4), 0.0, 0.5), 2) < dark); // its outline
    // The proband's arrow comes in at his lower left corner.
    QVERIFY(darkestNear(image, at(box(5), -0.25, 1.25), 2) < dark);
    QVERIFY(darkestNear(image, at(box(6), -0.25, 1.25), 2) > light);
    // Generations top to bottom.
    QVERIFY(box(0).bottom() < box(2).top() && box(2).bottom() < box(5).top());
}

void TestPedigreeDrawing::svgExport_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English")
        << false << 0.0 << 1.0
        << QStringList{"E+", "E-", "P", "I", "II", "III", "b. 1961", "d. 62 y", "50 %", "0-100 %", "proband"};
    QTest::newRow("Spanish, a decimal comma")
        << true << 0.125 << 0.125 << QStringList{"E+", "E-", "P", "I", "II", "III", "n. 1961", "f. 62 a", "50 %", "12,5 %"};
    QTest::newRow("English, a decimal point") << false << 0.125 << 0.125 << QStringList{"12.5 %"};
}

void TestPedigreeDrawing::svgExport()
{
    QFETCH(bool, spanish);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("pedigree.svg");
    // A file already there, readable by all, is replaced by one for its owner.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));

    const Family family = noted();
    QString error;
    QVERIFY2(exportPedigreeSvg(path, family, notedRisk(family, low, high), Language{spanish}, &error), qPrintable(error));
    QCOMPARE(modeOf(path), mode_t(0600));
    QStringList texts;
    QVERIFY(svgTexts(path, texts));
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(QLatin1Char('|'))));
    // A size that pastes into a letter: at most about 17 by 24 cm.
    const QSize size = pedigreeSvgSize(family, notedRisk(family, low, high), Language{spanish});
    QVERIFY(size.width() <= 640 && size.height() <= 900);
}

void TestPedigreeDrawing::pngExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("pedigree.png");
    Written w = threeGenerations();
    const Family family = w.done();
    FamilyRisk risk;
    QString error;
    QVERIFY2(exportPedigreePng(path, family, risk, Language{true}, &error), qPrintable(error));
    QCOMPARE(modeOf(path), mode_t(0600));
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), pedigreePngSize(family, risk, Language{true}));
    QVERIFY(image.width() >= 1200);
    // Drawn, not blank: the proband's square outline is dark.
    const QRectF proband = pedigreeSymbolRect(QRectF(QPointF(0, 0), QSizeF(image.size())), family, risk,
                                              Language{true}, family.proband);
    QVERIFY(darkestNear(image, QPointF(proband.left(), proband.center().y()), 2) < 100);
}

void TestPedigreeDrawing::exportFailure_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("svg");
    QTest::newRow("missing folder, SVG") << "missing/pedigree.svg" << true;
    QTest::newRow("folder is a file, PNG") << "plain/pedigree.png" << false;
    QTest::newRow("path is a folder, SVG") << "folder" << true;
    QTest::newRow("path is a folder, PNG") << "folder" << false;
}

void TestPedigreeDrawing::exportFailure()
{
    QFETCH(QString, relative);
    QFETCH(bool, svg);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString path = dir.filePath(relative);
    const Family family = noted();
    const FamilyRisk risk = notedRisk(family, 0, 1);
    QString error;
    const bool written = svg ? exportPedigreeSvg(path, family, risk, Language{}, &error)
                             : exportPedigreePng(path, family, risk, Language{}, &error);
    QVERIFY(!written);
    QVERIFY2(error.startsWith(QStringLiteral("The pedigree could not be saved to ") + path), qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
}

QTEST_MAIN(TestPedigreeDrawing)
#include "tst_pedigreedrawing.moc"
