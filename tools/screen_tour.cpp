// Development tool: opens the real window, shows every screen in turn (in
// English, then in Spanish) and saves a picture of each into a folder, so the
// artwork and the controls on it can be looked at together. The pictures are
// taken from the display (what the window server shows), so run it under a
// real or virtual display:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" screen_tour <folder> [screen ...]
//   ... screen_tour <folder> --states       screens in use: selected values,
//                                           results with alerts, marked organs,
//                                           a pedigree with members, text pages
//   ... screen_tour <folder> --animations   frames taken every 40 ms while the
//                                           blinks and the update label run
//   ... screen_tour <folder> --family       the family editor over a family of
//                                           three generations
//   ... screen_tour <folder> --alert        the results with the screening
//                                           alert, a frame every 250 ms for
//                                           seven seconds after calculating

#include "unattended.h"
#include "app/ui/languageswitch.h"
#include "app/ui/screenkit.h"
#include "app/ui/tvelnora.h"
#include "genetics/core/pedigree.h"
#include "genetics/ui/familyeditor.h"
#include "genetics/ui/geneticsscreen.h"
#include "renal/ui/renalcalculator.h"
#include "renal/ui/reportpainter.h"
#include "renal/core/followup.h"
#include "renal/ui/followupscreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QSlider>
#include <QThread>
#include <QTimer>

namespace {

QPixmap shot(TVELNORA &window)
{
    // What the display shows; the window's own rendering where there is no
    // display to read back.
    QPixmap pixmap;
    if (QScreen *screen = window.QWidget::screen())
        pixmap = screen->grabWindow(window.winId());
    return pixmap.isNull() ? window.grab() : pixmap;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void click(TVELNORA &window, const char *name)
{
    QWidget *control = window.control(QLatin1String(name));
    if (auto *spot = qobject_cast<HotSpot *>(control))
        emit spot->clicked();
    else if (auto *label = qobject_cast<TextLabel *>(control))
        emit label->clicked();
    else if (auto *picture = qobject_cast<ClickableWidget *>(control))
        emit picture->clicked();
    else
        qWarning("no control %s", name);
    settle();
}

// The platform of the animation run: pauses keep the window painting, as in
// the program; questions are answered Yes, links and the exit do nothing.
class AnimatedPlatform : public QtPlatform
{
public:
    bool ask(const QString &) override { return true; }
    bool askToDiscard(const QString &) override { return true; }
    void notify(const QString &) override {}
    void openUrl(const QUrl &) override {}
    void endProcess(int) override {}
};

// The platform of the states run: every question is answered Yes (default
// values, clear all), nothing leaves the window.
class YesPlatform : public QuietPlatform
{
public:
    bool ask(const QString &) override { return true; }
    bool askToDiscard(const QString &) override { return true; }
};

int screens(TVELNORA &window, const QString &out, QList<int> list)
{
    if (list.isEmpty())
        for (int n = 0; n < kScreenCount; ++n)
            list << n;
    auto shoot = [&](const QString &tag) {
        for (int n : list) {
            window.Pantalla(n);
            settle();
            shot(window).save(QStringLiteral("%1/m%2-%3.png").arg(out).arg(n, 2, 10, QLatin1Char('0')).arg(tag));
        }
    };
    shoot(QStringLiteral("en"));
    window.languageSwitch().TRADUCE_IMG(false);
    shoot(QStringLiteral("es"));
    return 0;
}

int states(TVELNORA &window, const QString &out)
{
    for (const QString tag : {QStringLiteral("en"), QStringLiteral("es")}) {
        auto save = [&](const QString &name) {
            settle();
            shot(window).save(QStringLiteral("%1/%2-%3.png").arg(out, name, tag));
        };
        // M01: each value selected in turn, then the default patient
        window.Pantalla(Screen::MainMenu);
        click(window, "Circle53"); // clinical manifestations
        click(window, "Circle51"); // renal calculator
        for (const char *field : {"CA01", "CA02", "CA06", "CA08", "CA10", "CA07"}) {
            click(window, field);
            save(QStringLiteral("m01-%1").arg(QString::fromLatin1(field).toLower()));
        }
        const bool first = tag == QLatin1String("en"); // toggles stay from the first round
        click(window, "Circle18"); // default values
        if (first) {
            click(window, "Circle34"); // female
            click(window, "Circle45"); // Afro-American
        }
        // a serum creatinine of 3.45 mg/dL: a low eGFR beside the albuminuria
        click(window, "CA04");
        if (auto *whole = window.control<QSlider>(QStringLiteral("Entero")))
            whole->setValue(3);
        save(QStringLiteral("m01-defaults"));
        click(window, "Circle20"); // calculate
        save(QStringLiteral("m02-results"));
        click(window, "Circle38"); // the KDIGO map
        save(QStringLiteral("m02-map"));
        click(window, "Circle38");
        click(window, "Circle54"); // screening algorithm
        save(QStringLiteral("m07-path"));
        window.Pantalla(Screen::Results);
        click(window, "Circle3"); // formulas
        save(QStringLiteral("m05-page1"));
        click(window, "PaginaFormulas");
        save(QStringLiteral("m05-page2"));
        click(window, "PaginaFormulas");
        save(QStringLiteral("m05-page3"));
        window.Pantalla(Screen::Results);
        click(window, "VerDetalles"); // the details of the calculation
        save(QStringLiteral("m02-details"));
        // the same patient in SI units, then back
        window.Pantalla(Screen::PatientData);
        click(window, "Unidades");
        save(QStringLiteral("m01-si"));
        click(window, "Circle20");
        save(QStringLiteral("m02-si"));
        click(window, "Circle38");
        save(QStringLiteral("m02-map-si"));
        click(window, "Circle38");
        window.Pantalla(Screen::PatientData);
        click(window, "Unidades");

        // M03: every organ marked (the default values above cleared the
        // marks of the first round), and the organ results
        window.Pantalla(Screen::MainMenu);
        click(window, "Circle52");
        for (const char *organ : {"Circle8", "Circle19", "Circle23", "Circle25", "Circle26", "Circle28", "Circle29",
                                  "Circle30"})
            click(window, organ);
        save(QStringLiteral("m03-marked"));
        click(window, "Circle93"); // the woman (the man again in the second round)
        save(QStringLiteral("m03-marked-female"));
        click(window, "Circle35");
        save(QStringLiteral("m06-results"));

        // M14: a pedigree with members
        window.Pantalla(Screen::MainMenu);
        click(window, "Circle77");
        for (const char *member : {"Circle83", "Circle85", "Circle83", "Circle85", "Circle84", "Circle86",
                                   "Circle84", "Circle86", "Circle84"})
            click(window, member);
        save(QStringLiteral("m14-family"));

        // M16: a follow-up of five visits over four years, its eGFR falling
        // into G3b and the ratio rising into A3
        {
            const struct { QDate date; double age; double creatinine; double albuminuria; } rows[] = {
                {QDate(2021, 3, 10), 44, 1.05, 5}, {QDate(2022, 2, 20), 45, 1.20, 12},
                {QDate(2023, 4, 2), 46, 1.38, 25}, {QDate(2024, 3, 15), 47, 1.61, 40},
                {QDate(2025, 1, 30), 48, 1.95, 60}};
            std::vector<renal::FollowUpVisit> visits;
            for (const auto &row : rows) {
                renal::FollowUpVisit visit;
                visit.date = row.date;
                visit.age = row.age;
                visit.creatinine = row.creatinine;
                visit.albuminuria = row.albuminuria;
                visit.urineCreatinine = 100;
                visit.height = 1.75;
                visits.push_back(visit);
            }
            renal::FollowUpSeries &series = window.renalFollowUp().series();
            series.setPatientId(QStringLiteral("TOUR-0016"));
            series.setVisits(visits);
            window.renalFollowUp().open(Screen::Results);
            save(QStringLiteral("m16-follow-up"));
            // the patient report with all of it: the results, the map, the
            // path, the organs, the follow-up and the family chart
            window.genetics().pedigree().setTest(Pedigree::Patient, Pedigree::Test::VariantFound);
            const QByteArray pdf = renal::patientReportPdf(window.renal().patientReport(), renal::PaperSize::A4);
            QFile report(QStringLiteral("%1/report-%2.pdf").arg(out, tag));
            if (!report.open(QIODevice::WriteOnly) || report.write(pdf) != pdf.size() || !report.flush())
                qWarning("the report was not written");
        }

        // M13: rows marked
        window.Pantalla(Screen::ClinicalManifestations);
        click(window, "Circle71");
        for (const char *row : {"Circle80", "Circle76", "Circle81"})
            if (first)
                click(window, row);
        save(QStringLiteral("m13-marked"));

        // M12: a follow-up page with its references button, before and after
        // the highlight has faded, and the longest guide titles
        window.Pantalla(Screen::FollowUp);
        click(window, "CLK5");
        save(QStringLiteral("m12-followup"));
        if (QWidget *frame = window.control(QStringLiteral("BLinkRef")))
            frame->hide();
        save(QStringLiteral("m12-followup-faded"));
        click(window, "Circle68");
        window.Pantalla(Screen::DetectionSteps);
        for (const char *step : {"Circle44", "Circle57", "Circle58"}) {
            click(window, step);
            save(QStringLiteral("m12-step-%1").arg(QLatin1String(step)));
            click(window, "Circle68");
        }

        // M08: the refusal
        window.Pantalla(Screen::Terms);
        save(QStringLiteral("m08-terms"));
        window.showRefusal();
        save(QStringLiteral("m08-refused"));
        window.hideRefusal();

        window.languageSwitch().TRADUCE_IMG(false);
    }
    return 0;
}

int animations(TVELNORA &window, const QString &out)
{
    // Frames every 40 ms: the pauses of the blinks run the event loop, so the
    // timer fires in them as it would repaint the window.
    QElapsedTimer clock;
    QString scene;
    int frame = 0;
    QTimer grabber;
    grabber.setTimerType(Qt::PreciseTimer);
    grabber.setInterval(40);
    QObject::connect(&grabber, &QTimer::timeout, [&] {
        shot(window).save(QStringLiteral("%1/%2-%3-%4ms.png")
                              .arg(out, scene)
                              .arg(frame++, 3, 10, QLatin1Char('0'))
                              .arg(clock.elapsed()));
    });
    auto run = [&](const QString &name, const std::function<void()> &action) {
        scene = name;
        frame = 0;
        clock.start();
        grabber.start();
        action();
        grabber.stop();
        settle();
    };

    // The update label: shown while the report runs (here: a report that
    // takes 300 ms and fails, so no ring follows).
    window.setUsageExchange([&](const QString &, std::function<void(bool)> whenDone) {
        for (int i = 0; i < 3; ++i) {
            shot(window).save(QStringLiteral("%1/updates-%2-%3ms.png").arg(out).arg(frame++, 3, 10, QLatin1Char('0'))
                                  .arg(clock.elapsed()));
            QThread::msleep(100);
        }
        whenDone(false);
    });
    window.Pantalla(Screen::MainMenu);
    settle();
    run(QStringLiteral("updates"), [&] { window.Timer1Timer(); });
    // The logo button: the ring around the terms button blinks three times.
    window.Pantalla(Screen::MainMenu);
    run(QStringLiteral("logo"), [&] { click(window, "Circle7"); });
    // ACCEPT at the first acceptance: its ring, the about screen and five
    // blinks of the ring around the terms button.
    QFile::remove(window.licensePath());
    window.Pantalla(Screen::Terms);
    settle();
    run(QStringLiteral("accept"), [&] { click(window, "Circle47"); });
    return 0;
}

int alert(TVELNORA &window, const QString &out)
{
    // The default patient with a serum creatinine of 3.45 mg/dL: a low eGFR
    // beside the albuminuria, so both alerts are raised.
    for (const QString tag : {QStringLiteral("en"), QStringLiteral("es")}) {
        window.Pantalla(Screen::PatientData);
        click(window, "Circle18");
        click(window, "CA04");
        if (auto *whole = window.control<QSlider>(QStringLiteral("Entero")))
            whole->setValue(3);
        click(window, "Circle20");
        QElapsedTimer clock;
        clock.start();
        for (int frame = 0; frame <= 28; ++frame) {
            while (clock.elapsed() < frame * 250)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            shot(window).save(QStringLiteral("%1/m02-alert-%2-%3-%4ms.png")
                                  .arg(out, tag)
                                  .arg(frame, 2, 10, QLatin1Char('0'))
                                  .arg(clock.elapsed()));
        }
        click(window, "Circle38"); // the KDIGO map
        shot(window).save(QStringLiteral("%1/m02-alert-%2-map.png").arg(out, tag));
        click(window, "Circle38");
        window.languageSwitch().TRADUCE_IMG(false);
    }
    return 0;
}

} // namespace

// The family editor over a three-generation family with both sets of
// grandparents, an aunt and an uncle with their partners, cousins, the
// patient's partner and children, a sister with hers: the editor as the
// screen shows it (the whole display, so its place and size show too).
int family(TVELNORA &window, const QString &out)
{
    window.Pantalla(Screen::MainMenu);
    click(window, "Circle77");
    Pedigree &p = window.genetics().pedigree();
    using genetics::FamilyMember;
    auto add = [&](const char *label, genetics::Sex sex, int father, int mother, int year,
                   genetics::TestResult test = genetics::TestResult::Untested) {
        FamilyMember m;
        m.label = QString::fromUtf8(label);
        m.sex = sex;
        m.father = father;
        m.mother = mother;
        m.birthYear = year;
        m.test = test;
        return p.addMember(m);
    };
    const auto man = genetics::Sex::Male;
    const auto woman = genetics::Sex::Female;
    const int patient = p.family().proband;
    const int father = p.family().at(patient).father;
    const int mother = p.family().at(patient).mother;
    p.addParents(father);
    p.addParents(mother);
    const genetics::Family &f = p.family();
    const int gmm = f.at(mother).mother;
    add("Aunt R.", woman, f.at(father).father, f.at(father).mother, 1952);
    const int uncle = add("Uncle J.", man, f.at(mother).father, gmm, 1957);
    const int aunt = add("Aunt-in-law", woman, -1, -1, 1959);
    add("Cousin M.", man, uncle, aunt, 1984, genetics::TestResult::VariantFound);
    add("Cousin L.", woman, uncle, aunt, 1987);
    const int wife = add("Wife", woman, -1, -1, 1980);
    add("Son A.", man, patient, wife, 2008);
    add("Daughter B.", woman, patient, wife, 2011);
    const int sister = add("Sister C.", woman, father, mother, 1978);
    const int brotherInLaw = add("Brother-in-law", man, -1, -1, 1976);
    add("Niece D.", woman, brotherInLaw, sister, 2004, genetics::TestResult::NoVariant);
    add("Nephew E.", man, brotherInLaw, sister, 2006);
    genetics::FamilyMember pm = p.family().at(patient);
    pm.label = QStringLiteral("J. P.");
    pm.birthYear = 1975;
    pm.test = genetics::TestResult::VariantFound;
    p.setMember(patient, pm);
    p.setVariant(QStringLiteral("GLA c.644A>G (p.Asn215Ser)"), genetics::VariantClass::Pathogenic);
    for (const QString tag : {QStringLiteral("en"), QStringLiteral("es")}) {
        FamilyEditor editor(static_cast<Host &>(window), p, &window);
        editor.setWindowModality(Qt::NonModal);
        editor.show();
        settle();
        editor.select(patient);
        settle();
        QThread::msleep(200);
        settle();
        QScreen *screen = editor.screen();
        screen->grabWindow(0).save(QStringLiteral("%1/family-editor-%2.png").arg(out, tag));
        editor.hide();
        window.languageSwitch().TRADUCE_IMG(false);
    }
    return 0;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tour");
    QString mode;
    QList<int> list;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--")))
            mode = arg;
        else
            list << arg.toInt();
    }
    QDir().mkpath(out);

    UnattendedDataFolder data;

    YesPlatform quiet;
    AnimatedPlatform animated;
    Platform &platform = mode == QLatin1String("--animations") || mode == QLatin1String("--alert")
                             ? static_cast<Platform &>(animated)
                             : quiet;
    TVELNORA window(platform);
    window.show();
    window.timer1()->stop();
    settle();

    if (mode == QLatin1String("--states"))
        return states(window, out);
    if (mode == QLatin1String("--animations"))
        return animations(window, out);
    if (mode == QLatin1String("--alert"))
        return alert(window, out);
    if (mode == QLatin1String("--family"))
        return family(window, out);
    return screens(window, out, list);
}
