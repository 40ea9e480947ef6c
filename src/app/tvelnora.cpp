#include "app/tvelnora.h"

#include "app/languageswitch.h"
#include "app/links.h"
#include "app/platform.h"
#include "app/screentable.h"
#include "app/startup.h"
#include "app/version.h"
#include "genetics/geneticsscreen.h"
#include "guides/clinicalguides.h"
#include "guides/highriskscreen.h"
#include "guides/organscreen.h"
#include "guides/textpage.h"
#include "news/newsreport.h"
#include "renal/renalcalculator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

namespace {

const char *const kProgram = "VELNORA";

// The refusal of the terms: its backdrop, its message and its caption.
const char *const kRefusal[] = {"NOAPP2", "NOAPP1", "NOTACCEPTED"};

// Picture control and file of each screen; the Spanish twin where the
// picture carries words.
struct ScreenArt
{
    const char *picture;
    bool hasSpanish;
};

const ScreenArt kScreenArt[TVELNORA::ScreenCount] = {
    {"Image1", false},  {"Image2", true},  {"Image3", true},   {"Image4", true},
    {"Image5", true},   {"Image6", false}, {"Image7", true},   {"Image8", true},
    {"Image11", false}, {"Image12", true}, {"Image13", true},  {"Image14", true},
    {"Image15", false}, {"Image16", false}, {"Image17", true}, {"Image18", true},
};

QString screenName(int n)
{
    return QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString artPath(const char *language, int n)
{
    return QStringLiteral(":/%1/m%2.svg").arg(QLatin1String(language)).arg(n, 2, 10, QLatin1Char('0'));
}

const QColor kHighlight = Palette::argb(0xFFA1065C);

// The screens name the families they were designed with; where a family is
// not installed, the program's own fallback is found at once instead of
// through a search of the whole font configuration.
void installFontFallbacks()
{
    const QStringList fallback = {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
    for (const char *family : {"Arial", "Verdana", "Arial Rounded MT Bold"})
        QFont::insertSubstitutions(QLatin1String(family), fallback);
}

} // namespace

TVELNORA::TVELNORA(Platform &platform, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_settings(Settings::load())
{
    setObjectName(QStringLiteral("VELNORA"));
    installFontFallbacks();
    installScreenAccessibility();
    setWindowTitle(QStringLiteral("Velnora"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x24, 0x2E, 0x45));
    setPalette(background);

    // Controls are placed at the scale of the window's fixed size from the
    // start, so the first show does not have to place them all again.
    m_kit.setScale(double(commonScreenScale(QSizeF(500, 860))));
    buildScreens();
    buildShellControls();
    FormCreate();
    // Whatever reaches the window before it is complete completes it first.
    qApp->installEventFilter(this);
}

TVELNORA::~TVELNORA()
{
    if (!m_complete)
        qApp->removeEventFilter(this);
}

TVELNORA &TVELNORA::complete() const
{
    // Building the rest of the window does not change what it is.
    auto *self = const_cast<TVELNORA *>(this);
    self->completeWindow();
    return *self;
}

void TVELNORA::completeWindow()
{
    if (m_complete)
        return;
    m_complete = true;
    qApp->removeEventFilter(this);

    // Controls built on a shown screen would stay hidden: the screen is
    // shown again once they are all there, before the next frame.
    const int shown = shownScreen();
    if (shown >= 0)
        m_screens[size_t(shown)]->hide();

    // The window's own labels and rings stay above the buttons, as built
    // before them.
    QList<QWidget *> shell;
    for (size_t n = 0; n < m_screens.size(); ++n)
        for (QWidget *child : m_screens[n]->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != m_pictures[n])
                shell.append(child);
    buildHotSpots();
    for (QWidget *control : shell)
        control->raise();

    connectNavigation();
    buildSubsystems();
    prepareKeyboard();
    if (shown >= 0)
        m_screens[size_t(shown)]->show();
    if (m_finishPending) {
        m_finishPending = false;
        finishFirstShow();
    }
    emit completed();
}

bool TVELNORA::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The rest of the window is built once the first frame is out.
    if (event->type() == QEvent::Paint && !m_complete)
        QMetaObject::invokeMethod(this, &TVELNORA::completeWindow, Qt::QueuedConnection);
    return handled;
}

bool TVELNORA::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // The pointer or the keyboard on this window: its buttons must be
        // there before the event reaches them.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
            completeWindow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Screens ----

void TVELNORA::buildScreens()
{
    for (int n = 0; n < ScreenCount; ++n) {
        auto *panel = new QWidget(this);
        panel->setObjectName(screenName(n));
        panel->hide();
        m_screens.push_back(panel);

        ScreenBuilder build(m_kit, panel);
        SvgPicture *picture = build.picture(QLatin1String(kScreenArt[n].picture), {0, 0, 315, 559}, {});
        picture->setSources(artPath("en", n), kScreenArt[n].hasSpanish ? artPath("es", n) : QString());
        m_pictures.push_back(picture);
    }

    // The first screen's picture is drawn on another thread while the window
    // is built, in the language it will be shown in.
    const int first = QFile::exists(velnoraDataFile(QStringLiteral("Velnora.LIC"))) ? 4 : 8;
    m_pictures[size_t(first)]->prepareInBackground(
        LanguageSwitch::spanishAtStart(velnoraDataFile(QStringLiteral("Velnora.CNF"))));
}

void TVELNORA::buildHotSpots()
{
    int count = 0;
    const HotSpotPlace *table = hotSpotTable(&count);
    for (int i = 0; i < count; ++i) {
        const HotSpotPlace &row = table[i];
        HotSpot *spot = builder(row.screen).hotSpot(QLatin1String(row.name), row.box, row.shape);
        spot->setBackButton(row.back);
        m_kit.describe(spot, QString::fromUtf8(row.english), QString::fromUtf8(row.spanish));
    }
}

void TVELNORA::prepareKeyboard()
{
    // Escape acts on the shown screen's back button, where it has one.
    auto *back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    back->setObjectName(QStringLiteral("EscapeBack"));
    connect(back, &QShortcut::activated, this, [this] {
        const int shown = shownScreen();
        if (shown < 0)
            return;
        QWidget *panel = m_screens[size_t(shown)];
        for (HotSpot *spot : panel->findChildren<HotSpot *>())
            if (spot->isBackButton() && spot->isVisibleTo(panel) && spot->isEnabled()) {
                emit spot->clicked();
                return;
            }
    });
    for (QWidget *panel : m_screens) {
        const QList<QWidget *> stops = ScreenKit::orderTabs(panel);
        m_firstStops.push_back(stops.isEmpty() ? nullptr : stops.first());
    }
}

void TVELNORA::buildShellControls()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    const QString subtitle = QStringLiteral("Tool for the detection of patients with Fabry Disease");

    ScreenBuilder m00 = builder(0);
    m00.ring(QStringLiteral("RemarcaCOL"), {83, 1, 60, 60}, Palette::crimson(), 8);
    m00.ring(QStringLiteral("RemarcaIdiom"), {171, 1, 60, 60}, Palette::crimson(), 8);
    m00.label(QStringLiteral("SubTitol1"), {35, 340, 249, 43}, QStringLiteral("Arial"), 14, Palette::darkBlue(),
              centred, subtitle)
        ->setWordWrap(true);
    m00.label(QStringLiteral("Label3"), {35, 391, 249, 27}, QStringLiteral("Verdana"), 12, kHighlight, centred,
              QStringLiteral("VERSION ") + app::programVersion());
    m00.label(QStringLiteral("SOVer"), {56, 425, 201, 32}, QStringLiteral("Arial"), 12, Palette::argb(0xFF30587A),
              centred);

    ScreenBuilder m04 = builder(4);
    m04.ring(QStringLiteral("Remarcainfo"), {188, 8, 55, 48}, Qt::red, 6);
    m04.label(QStringLiteral("LabelUpdates"), {144, 128, 161, 25}, QStringLiteral("Arial"), 9, kHighlight,
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Checking Updates ..."));
    m04.label(QStringLiteral("SubTitol2"), {16, 150, 281, 47}, QStringLiteral("Arial"), 16, Palette::darkBlue(),
              centred, subtitle)
        ->setWordWrap(true);

    builder(5).label(QStringLiteral("RefyFor"), {61, 0, 200, 20}, QStringLiteral("Arial"), 9, kHighlight, centred,
                     QStringLiteral("References and Formulas"));

    ScreenBuilder m08 = builder(8);
    m08.ring(QStringLiteral("Remarcar"), {143, 492, 53, 47}, Palette::crimson(), 4);
    m08.rectangle(QStringLiteral("NOAPP2"), {24, 104, 281, 385}, Palette::crimson())->hide();
    TextLabel *refusal = m08.label(QStringLiteral("NOAPP1"), {30, 236, 267, 81}, QStringLiteral("Arial"), 16,
                                   Qt::white, centred,
                                   QStringLiteral("The application will not work without your approval."));
    refusal->setWordWrap(true);
    refusal->hide();
    // Read on a white band inside the crimson backdrop, clear of the red
    // ACCEPT button.
    TextLabel *refused = m08.label(QStringLiteral("NOTACCEPTED"), {44, 396, 241, 40}, QStringLiteral("Arial"), 18,
                                   Qt::red, centred, QStringLiteral("NOT ACCEPTED"));
    refused->setStyleSheet(QStringLiteral("TextLabel { background: white; border-radius: 8px; font-weight: bold; }"));
    refused->hide();

    Shape *source = builder(15).rectangle(QStringLiteral("CLK0"), {56, 168, 209, 113}, QColor());
    source->setClickable(true);
}

HotSpot *TVELNORA::hotSpot(const QString &name) const
{
    return complete().findChild<HotSpot *>(name);
}

ScreenBuilder TVELNORA::builder(int n)
{
    return ScreenBuilder(m_kit, m_screens.at(size_t(n)));
}

QWidget *TVELNORA::screen(int n) const
{
    complete();
    return n >= 0 && n < ScreenCount ? m_screens[size_t(n)] : nullptr;
}

SvgPicture *TVELNORA::screenPicture(int n) const
{
    return n >= 0 && n < ScreenCount ? m_pictures[size_t(n)] : nullptr;
}

void TVELNORA::Pantalla(int n)
{
    completeWindow();
    showScreen(n);
}

void TVELNORA::showScreen(int n)
{
    for (QWidget *panel : m_screens)
        panel->hide();
    if (n >= 0 && n < ScreenCount) {
        QWidget *panel = m_screens[size_t(n)];
        panel->show();
        // One who works with the keyboard goes on on the new screen.
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == this && !focus->isVisible() && size_t(n) < m_firstStops.size())
            if (QWidget *first = m_firstStops[size_t(n)]; first && first->isVisible())
                first->setFocus(Qt::OtherFocusReason);
    }
}

int TVELNORA::shownScreen() const
{
    for (int n = 0; n < ScreenCount; ++n)
        if (!m_screens[size_t(n)]->isHidden())
            return n;
    return -1;
}

void TVELNORA::Redimensionador()
{
    m_kit.setScale(double(commonScreenScale(QSizeF(size()))));
}

void TVELNORA::AlinearPantallas()
{
    Redimensionador();
    const QSize panel(m_kit.toPixels(305), m_kit.toPixels(559));
    const QPoint topLeft((width() - panel.width()) / 2, (height() - panel.height()) / 2);
    for (int n = 0; n < ScreenCount; ++n) {
        QWidget *screenPanel = m_screens[size_t(n)];
        screenPanel->setGeometry(QRect(topLeft, panel));
        screenPanel->setVisible(n == 1);
    }
}

// ---- Navigation ----

void TVELNORA::connectNavigation()
{
    auto go = [this](const char *name, int target) {
        connect(control<HotSpot>(QLatin1String(name)), &HotSpot::clicked, this, [this, target] { Pantalla(target); });
    };
    auto on = [this](const char *name, void (TVELNORA::*handler)()) {
        connect(control<HotSpot>(QLatin1String(name)), &HotSpot::clicked, this, handler);
    };

    go("Circle50", 4);                                    // M00 back
    for (const char *home : {"Circle1", "Circle22", "Circle14", "Circle33"})
        go(home, 4);                                      // home of M01, M02, M06, M07
    go("Circle101", 9);                                   // M01 back
    go("Circle3", 5);                                     // M02 formulas
    go("Circle54", 7);                                    // M02 screening algorithm
    go("Circle53", 9);                                    // M04 clinical manifestations
    go("Circle104", 15);                                  // M04 follow-up
    go("Circle5", 3);                                     // M06 back
    go("Circle67", 2);                                    // M07 back
    go("Circle39", 10);                                   // M09 steps
    go("Circle40", 11);                                   // M09 features by age
    go("Circle71", 13);                                   // M09 screening situations
    go("Circle51", 1);                                    // M09 renal calculator
    for (const char *back : {"Circle46", "Circle62", "Circle75"})
        go(back, 9);                                      // back of M10, M11, M13

    on("Circle27", &TVELNORA::Circle27Click);
    on("Circle32", &TVELNORA::Circle32Click);
    on("Circle7", &TVELNORA::Circle7Click);
    on("Circle10", &TVELNORA::ReturnClick);
    for (const char *home : {"Circle15", "Circle41", "Circle60", "Circle66", "Circle73", "Circle82", "Circle96"})
        on(home, &TVELNORA::Circle15Click);

    for (const char *exit : {"Salir", "Circle2", "Circle24", "Circle31", "Circle6", "Circle9", "Circle12",
                             "Circle16", "Circle13", "Circle17", "Circle59", "Circle65", "Circle72", "Circle78",
                             "Circle95"})
        on(exit, &TVELNORA::SalirClick);

    on("Circle47", &TVELNORA::Circle47Click);
    on("Circle48", &TVELNORA::Circle48Click);
    on("Circle49", &TVELNORA::Circle49Click);
}

void TVELNORA::buildSubsystems()
{
    // Each subsystem builds its controls on the screens; what one needs of
    // another is connected here and nowhere else.
    auto own = [this](auto *subsystem) {
        subsystem->setParent(this);
        return subsystem;
    };
    m_guides = own(new ClinicalGuides(*this));
    m_organs = own(new OrganScreen(*this));
    m_renal = own(new RenalCalculator(*this));
    RenalCalculator *renal = m_renal;
    m_genetics = own(new GeneticsScreen(*this, m_organs->marks(), [renal] { return renal->patientSex(); }));
    m_languageSwitch = own(new LanguageSwitch(*this, hotSpot(QStringLiteral("Circle107")),
                                              control(QStringLiteral("RemarcaIdiom")),
                                              control<TextLabel>(QStringLiteral("Label3"))));
    m_news = own(new NewsReport(*this));
    // The link buttons of every screen, once all are built.
    m_web = new Links(*this, *this);
    setUsageExchange([this](const QString &programa, std::function<void(bool)> whenDone) {
        m_news->FICHEROREG(programa, std::move(whenDone));
    });

    OrganScreen *organs = m_organs;
    GeneticsScreen *genetics = m_genetics;
    TextPageScreen *textPage = &m_guides->textPage();

    // The patient's sex and a new patient on the renal data entry.
    connect(renal, &RenalCalculator::sexShown, organs, &OrganScreen::showSexFigure);
    connect(renal, &RenalCalculator::sexToggled, genetics, &GeneticsScreen::LimpiaFabryGen);
    connect(renal, &RenalCalculator::patientCleared, genetics, &GeneticsScreen::LimpiaFabryGen);
    connect(renal, &RenalCalculator::patientCleared, organs, &OrganScreen::LimpiaOrganos);
    // The organ map's change of sex and clear all are the genetics screen's.
    connect(organs, &OrganScreen::changeSexRequested, genetics, &GeneticsScreen::Circle92Click);
    connect(organs, &OrganScreen::clearAllRequested, genetics, &GeneticsScreen::Circle91Click);
    connect(genetics, &GeneticsScreen::sexChangeConfirmed, renal, &RenalCalculator::SEXClick);
    connect(genetics, &GeneticsScreen::clearedAll, organs, &OrganScreen::LimpiaOrganos);
    connect(genetics, &GeneticsScreen::textPageRequested, textPage, &TextPageScreen::open);
    connect(textPage, &TextPageScreen::referencesRequested, m_web, &Links::BOTREFClick);

    // Every screen re-labels itself on a change of language.
    LanguageSwitch *language = m_languageSwitch;
    connect(language, &LanguageSwitch::languageChanged, organs, &OrganScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, this, &TVELNORA::retranslate);
    connect(language, &LanguageSwitch::languageChanged, genetics, &GeneticsScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, &m_guides->highRisk(), &HighRiskScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, renal, &RenalCalculator::retranslate);
}

void TVELNORA::setUsageExchange(UsageExchangeHook exchange)
{
    // Set after the window's own exchange, which completing the window sets.
    completeWindow();
    m_usageExchange = std::move(exchange);
}

void TVELNORA::reportUsage(const std::function<void(bool reported)> &whenDone)
{
    if (m_usageExchange)
        m_usageExchange(QLatin1String(kProgram), whenDone);
    else
        whenDone(true);
}

void TVELNORA::retranslate()
{
    labelShell(m_language.EnEspanol);
}

void TVELNORA::labelShell(bool spanish)
{
    // Every picture with words has a Spanish twin; the others keep theirs.
    for (SvgPicture *picture : findChildren<SvgPicture *>())
        if (!picture->spanishSource().isEmpty())
            picture->setSpanish(spanish);

    auto pick = [spanish](const QString &es, const QString &en) { return spanish ? es : en; };
    const QString subtitle = pick(QStringLiteral("Herramienta para la detección de pacientes con Enfermedad de Fabry"),
                                  QStringLiteral("Tool for the detection of patients with Fabry Disease"));
    findChild<TextLabel *>(QStringLiteral("SubTitol1"))->setText(subtitle);
    auto *subtitle2 = findChild<TextLabel *>(QStringLiteral("SubTitol2"));
    subtitle2->setText(subtitle);
    m_kit.setFontSize(subtitle2, spanish ? 13 : 16);
    findChild<TextLabel *>(QStringLiteral("RefyFor"))
        ->setText(pick(QStringLiteral("Fórmulas y Referencias"), QStringLiteral("References and Formulas")));
    findChild<TextLabel *>(QStringLiteral("LabelUpdates"))->setText(updatesText(spanish));
}

QString TVELNORA::updatesText(bool spanish)
{
    return spanish ? QStringLiteral("Comprobando actualizaciones ...") : QStringLiteral("Checking Updates ...");
}

void TVELNORA::blink(QWidget *ring, int times, int onMs, int offMs)
{
    for (int i = 0; i < times; ++i) {
        ring->show();
        m_platform.pause(onMs);
        ring->hide();
        m_platform.pause(offMs);
    }
}

void TVELNORA::Circle7Click()
{
    Pantalla(0);
    blink(control(QStringLiteral("RemarcaCOL")), 3, 125, 125);
}

void TVELNORA::Circle15Click()
{
    Pantalla(4);
    m_guides->textPage().reset();
}

void TVELNORA::Circle27Click()
{
    Pantalla(1); // the results screen hides its map itself
}

void TVELNORA::Circle32Click()
{
    Pantalla(4);
    m_genetics->CompruebaFABRY();
}

void TVELNORA::ReturnClick()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    Pantalla(2);
}

// ---- Start-up, consent and exit ----

void TVELNORA::FormCreate()
{
    findChild<QWidget *>(QStringLiteral("LabelUpdates"))->hide();
    setFixedSize(500, 860);
    setWindowState(Qt::WindowNoState);
    if (const QScreen *display = QGuiApplication::primaryScreen()) {
        const QRect area = display->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TVELNORA::Timer1Timer);
    Timer1->start();
}

void TVELNORA::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (PrimeraMuestra)
        FormShow();
}

void TVELNORA::FormShow()
{
    if (!PrimeraMuestra)
        return;
    PrimeraMuestra = false;
    findChild<TextLabel *>(QStringLiteral("SOVer"))->setText(editionText());
    RutaLIC = velnoraDataFile(QStringLiteral("Velnora.LIC"));
    RutaCNF = velnoraDataFile(QStringLiteral("Velnora.CNF"));
    AlinearPantallas();
    // The first frame is drawn in the language the window starts in; the
    // start-up language is applied to the whole window once it is complete.
    if (LanguageSwitch::spanishAtStart(RutaCNF))
        labelShell(true);
    if (QFile::exists(RutaLIC)) {
        showScreen(4);
        if (m_complete)
            finishFirstShow();
        else
            m_finishPending = true;
        return;
    }
    showScreen(8);
    Timer1->stop();
    // Ask once the window is on the display, so that the question stands in
    // front of the terms of use rather than in front of nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            completeWindow();
            if (EsFacultativo())
                finishFirstShow();
        },
        Qt::QueuedConnection);
}

void TVELNORA::finishFirstShow()
{
    m_genetics->LimpiaFabryGen();
    m_organs->ListadoEnfermedades();
    m_languageSwitch->startupLanguage();
}

bool TVELNORA::EsFacultativo()
{
    const bool professional = m_platform.ask(QStringLiteral("Esta app está dirigida al sector médico.\n"
                                                            "¿Es un profesional sanitario?\n"
                                                            "\n"
                                                            "This app is aimed at the medical sector.\n"
                                                            "Are you a health professional?"));
    if (!professional) {
        m_platform.endProcess(0);
        return false;
    }
    Pantalla(8);
    return true;
}

bool TVELNORA::LICENCIAR(bool modo)
{
    if (modo) {
        if (QFile::exists(RutaLIC))
            return true; // keep the date of the first acceptance
        Memoria record;
        record.setText(licenseRecordLine(m_platform.now()));
        QString reason;
        if (!record.save(RutaLIC, &reason)) {
            // Without the record the terms come back at every start: say why now.
            m_platform.notify(m_language.pick(
                QStringLiteral("No se ha podido guardar la aceptación de los términos de uso en %1 (%2). "
                               "Se le volverán a pedir en el próximo inicio.")
                    .arg(QDir::toNativeSeparators(RutaLIC), reason),
                QStringLiteral("Your acceptance of the terms of use could not be saved to %1 (%2). "
                               "You will be asked again at the next start.")
                    .arg(QDir::toNativeSeparators(RutaLIC), reason)));
            return false;
        }
    } else if (QFile::exists(RutaLIC)) {
        QFile::remove(RutaLIC);
    }
    return true;
}

void TVELNORA::Circle47Click()
{
    QWidget *ring = control(QStringLiteral("Remarcar"));
    ring->show();
    m_platform.pause(500);
    ring->hide();

    LICENCIAR(true);
    if (RevisionTerminos) {
        Pantalla(0);
        return;
    }

    // First acceptance: show the about screen and point at the terms button.
    const QList<QWidget *> locked = {control(QStringLiteral("Circle49")), control(QStringLiteral("Circle50")),
                                     control(QStringLiteral("Salir"))};
    for (QWidget *spot : locked)
        spot->setEnabled(false);
    Pantalla(0);
    m_platform.pause(1000);
    QWidget *terms = control(QStringLiteral("RemarcaCOL"));
    for (int i = 0; i < 5; ++i) {
        terms->show();
        m_platform.pause(500);
        terms->hide();
        m_platform.pause(500);
    }
    m_platform.pause(1000);
    for (QWidget *spot : locked)
        spot->setEnabled(true);
    Pantalla(4);

    // The first exchange counts and uploads but offers no news; it runs in
    // the background and the sponsor question follows when it has finished.
    auto *updates = control<TextLabel>(QStringLiteral("LabelUpdates"));
    auto finished = [this, updates](bool reported) {
        updates->hide();
        m_platform.processEvents();
        if (reported)
            m_web->Circle111Click();
    };
    m_state.MostrarNoticias = false;
    if (m_usageExchange) {
        updates->setText(updatesText(m_language.EnEspanol));
        updates->show();
    }
    reportUsage(finished);
    m_state.MostrarNoticias = true;
}

void TVELNORA::Circle48Click()
{
    QWidget *ring = control(QStringLiteral("Remarcar"));
    ring->show();
    m_platform.processEvents();
    const bool accepted = m_platform.ask(QStringLiteral("Do you accept the terms of use of the program?\n"
                                                        "\n"
                                                        "¿Acepta los terminos de uso del programa?"));
    ring->hide();
    if (accepted) {
        Circle47Click();
        return;
    }
    LICENCIAR(false);
    showRefusal();
    m_platform.pause(2000);
    m_platform.endProcess(0);
}

void TVELNORA::showRefusal()
{
    control<TextLabel>(QStringLiteral("NOTACCEPTED"))
        ->setText(m_language.pick(QStringLiteral("NO ACEPTADO"), QStringLiteral("NOT ACCEPTED")));
    control<TextLabel>(QStringLiteral("NOAPP1"))
        ->setText(m_language.pick(QString::fromUtf8("La aplicación no funcionará sin su aprobación."),
                                  QStringLiteral("The application will not work without your approval.")));
    for (const char *name : kRefusal)
        control(QLatin1String(name))->show();
}

void TVELNORA::hideRefusal()
{
    for (const char *name : kRefusal)
        control(QLatin1String(name))->hide();
}

void TVELNORA::Circle49Click()
{
    RevisionTerminos = true;
    Pantalla(8);
}

void TVELNORA::Timer1Timer()
{
    auto *updates = control<TextLabel>(QStringLiteral("LabelUpdates"));
    m_platform.processEvents();
    updates->setText(updatesText(m_language.EnEspanol));
    updates->show();
    // Painted at once, even where the exchange hook holds this thread.
    updates->repaint();
    m_platform.processEvents();
    Timer1->stop();
    // The exchange runs in the background; the label stays up until it has
    // finished and any news question has been answered.
    reportUsage([this, updates](bool reported) {
        updates->hide();
        m_platform.processEvents();
        if (reported)
            blink(control(QStringLiteral("Remarcainfo")), 3, 125, 125);
    });
}

void TVELNORA::SalirClick()
{
    if (m_platform.ask(m_language.pick(QStringLiteral("¿Salir de la aplicación?"), QStringLiteral("Exit the program?"))))
        m_platform.endProcess(0);
}
