#include "app/ui/tvelnora.h"

#include "app/ui/starthelper.h"
#include "app/ui/windowbuffer.h"

#include "app/ui/languageswitch.h"
#include "app/ui/links.h"
#include "app/core/platform.h"
#include "app/ui/screentable.h"
#include "app/core/startup.h"
#include "app/core/texts.h"
#include "app/core/version.h"
#include "app/core/safefile.h"
#include "app/core/windowfit.h"
#include "genetics/ui/geneticsscreen.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/highriskscreen.h"
#include "guides/ui/organscreen.h"
#include "guides/ui/textpage.h"
#include "news/ui/newsreport.h"
#include "guides/ui/followupguide.h"
#include "renal/ui/followupscreen.h"
#include "renal/ui/renalcalculator.h"
#include "renal/core/patientreport.h"
#include "genetics/core/genetictext.h"
#include "genetics/ui/pedigreechart.h"
#include "genetics/ui/pedigreedrawing.h"
#include "renal/core/equationchoice.h"
#include "renal/ui/followupchart.h"
#include "guides/core/organtable.h"

#include <QApplication>
#include <QRegularExpression>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

const char *const kProgram = "VELNORA";

QString screenName(Screen screen)
{
    return QStringLiteral("M%1").arg(screenNumber(screen), 2, 10, QLatin1Char('0'));
}

QString artPath(const char *language, Screen screen)
{
    return QStringLiteral(":/%1/m%2.svg").arg(QLatin1String(language)).arg(screenNumber(screen), 2, 10, QLatin1Char('0'));
}

const QColor kHighlight = Palette::argb(0xFFA1065C);

// The places the window was left at, and whether the file could be read
// whole (a file that could not be is never replaced).
QList<windowfit::StoredPlace> readPlaces(const QString &path, bool *readable)
{
    QByteArray bytes;
    switch (safefile::readSmallFile(path, 64 * 1024, bytes)) {
    case safefile::ReadStatus::Ok:
        *readable = true;
        return windowfit::parsePlaces(bytes);
    case safefile::ReadStatus::Missing:
        *readable = true;
        return {};
    case safefile::ReadStatus::Damaged:
    case safefile::ReadStatus::Failed:
        break;
    }
    *readable = false;
    return {};
}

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
    // The platform's own dialogs speak the window's language.
    m_platform.useLanguage(&m_language);
    installScreenAccessibility();
    setWindowTitle(QStringLiteral("Velnora"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x24, 0x2E, 0x45));
    setPalette(background);

    // The panels lie on a stage that scrolls where the window is too small
    // for them at a legible scale; the margins around them show the
    // window's own background.
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("Scroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidgetResizable(true);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_stage = new QWidget;
    m_stage->setObjectName(QStringLiteral("Stage"));
    m_scroller->setWidget(m_stage);
    m_stage->setAutoFillBackground(false);
    m_stage->installEventFilter(this);
    m_placeTimer = new QTimer(this);
    m_placeTimer->setSingleShot(true);
    m_placeTimer->setInterval(400);
    connect(m_placeTimer, &QTimer::timeout, this, [this] {
        keepOnScreen();
        storePlace();
    });

    // Controls are placed at the scale of the window's first size from the
    // start, so the first show does not have to place them all again.
    placeOnScreen();
    buildScreens();
    // Nothing has matched a font yet. The substitutions wait for the font
    // configuration the helper thread loads: set here, they find it loaded.
    installFontFallbacks();
    // The words of the first screen are in Arial: matched on the start's
    // helper thread, after the first screen's picture, while this one
    // builds the rest of the window.
    StartHelper::prepare({QFont(QStringLiteral("Arial"))});
    StartHelper::lastJobPosted();
    buildShellControls();
    FormCreate();
    // Whatever reaches the window before it is complete completes it first.
    qApp->installEventFilter(this);
}

TVELNORA::~TVELNORA()
{
    StartHelper::settle();
    if (m_placeTimer->isActive())
        storePlace(); // the user's last move, not yet stored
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

    // The first style sheet costs the first frame a millisecond: this one
    // waits for the notice it dresses, shown only after a refusal.
    m_notAccepted->setStyleSheet(
        QStringLiteral("TextLabel { background: white; border-radius: 8px; font-weight: bold; }"));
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
    if (watched == m_stage) {
        if (event->type() == QEvent::Resize && !PrimeraMuestra)
            centrePanels();
        return false;
    }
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
    for (int n = 0; n < kScreenCount; ++n) {
        const ScreenRow &row = screenRow(Screen(n));
        auto *panel = new QWidget(m_stage);
        panel->setObjectName(screenName(row.screen));
        panel->setAccessibleName(Texts::text(row.title, Language::English));
        panel->hide();
        m_screens.push_back(panel);

        ScreenBuilder build(m_kit, panel);
        SvgPicture *picture = build.picture(QLatin1String(row.picture), {0, 0, 315, 559}, {});
        picture->setSources(artPath("en", row.screen), row.hasSpanish ? artPath("es", row.screen) : QString());
        m_pictures.push_back(picture);
    }

    // The first screen's picture is drawn on another thread while the window
    // is built, in the language it will be shown in.
    const Screen first = QFile::exists(velnoraDataFile(QStringLiteral("Velnora.LIC"))) || m_settings.termsPreset()
                             ? Screen::MainMenu
                             : Screen::Terms;
    m_pictures[size_t(screenNumber(first))]->prepareInBackground(
        LanguageSwitch::spanishAtStart(velnoraDataFile(QStringLiteral("Velnora.CNF")), m_settings));
}

void TVELNORA::buildHotSpots()
{
    int count = 0;
    const HotSpotPlace *table = hotSpotTable(&count);
    for (int i = 0; i < count; ++i) {
        const HotSpotPlace &row = table[i];
        if (row.placedOn)
            continue; // its owner places it when it builds what it lies on
        HotSpot *spot = builder(row.screen).hotSpot(QLatin1String(row.name), row.box, row.shape);
        spot->setBackButton(row.back);
        m_kit.describe(spot, row.spoken);
    }
    const ScreenRow &about = screenRow(Screen::About);
    m_lockedAtAcceptance = {hotSpot(QLatin1String(about.forward[0].hotSpot)),
                            hotSpot(QLatin1String(about.back.hotSpot)), hotSpot(QLatin1String(about.exit))};
}

HotSpot *TVELNORA::placeHotSpot(const char *name, QWidget *parent)
{
    const HotSpotPlace *row = findHotSpotPlace(QLatin1String(name));
    Q_ASSERT_X(row, "TVELNORA::placeHotSpot", name);
    Q_ASSERT_X(row && row->placedOn && parent->objectName() == QLatin1String(row->placedOn),
               "TVELNORA::placeHotSpot", "the table places this hot spot on another control");
    if (!row)
        return nullptr;
    HotSpot *spot = ScreenBuilder(m_kit, parent).hotSpot(QLatin1String(row->name), row->box, row->shape);
    spot->setBackButton(row->back);
    m_kit.describe(spot, row->spoken);
    return spot;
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
    const QString subtitle = Texts::text(TextId::ShellSubtitle, Language::English);

    ScreenBuilder m00 = builder(Screen::About);
    m_termsRing = m00.ring(QStringLiteral("RemarcaCOL"), {83, 1, 60, 60}, Palette::crimson(), 8);
    m_languageRing = m00.ring(QStringLiteral("RemarcaIdiom"), {171, 1, 60, 60}, Palette::crimson(), 8);
    m_aboutSubtitle = m00.label(QStringLiteral("SubTitol1"), {35, 340, 249, 43}, QStringLiteral("Arial"), 14,
                                Palette::darkBlue(), centred, subtitle);
    m_aboutSubtitle->setWordWrap(true);
    // Two lines at any scale: the rounding of the font to whole pixels must
    // not push a word onto a third line the box cannot show.
    m_aboutSubtitle->setFitWidth(249, 11, 2);
    m_version = m00.label(QStringLiteral("Label3"), {35, 391, 249, 27}, QStringLiteral("Verdana"), 12, kHighlight,
                          centred, Texts::text(TextId::ShellVersion, Language::English).arg(app::programVersion()));
    m_edition = m00.label(QStringLiteral("SOVer"), {56, 425, 201, 32}, QStringLiteral("Arial"), 12,
                          Palette::argb(0xFF30587A), centred);

    ScreenBuilder m04 = builder(Screen::MainMenu);
    m_infoRing = m04.ring(QStringLiteral("Remarcainfo"), {188, 8, 55, 48}, Qt::red, 6);
    m_updates = m04.label(QStringLiteral("LabelUpdates"), {144, 128, 161, 25}, QStringLiteral("Arial"), 9, kHighlight,
                          Qt::AlignLeft | Qt::AlignVCenter, Texts::text(TextId::ShellCheckingUpdates, Language::English));
    m_menuSubtitle = m04.label(QStringLiteral("SubTitol2"), {16, 150, 281, 47}, QStringLiteral("Arial"), 16,
                               Palette::darkBlue(), centred, subtitle);
    m_menuSubtitle->setWordWrap(true);
    m_menuSubtitle->setFitWidth(281, 11, 2);

    m_formulasTitle = builder(Screen::Formulas)
                          .label(QStringLiteral("RefyFor"), {61, 0, 200, 20}, QStringLiteral("Arial"), 9, kHighlight,
                                 centred, Texts::text(TextId::ShellFormulasTitle, Language::English));

    ScreenBuilder m08 = builder(Screen::Terms);
    m_acceptRing = m08.ring(QStringLiteral("Remarcar"), {143, 492, 53, 47}, Palette::crimson(), 4);
    m_refusalBackdrop = m08.rectangle(QStringLiteral("NOAPP2"), {24, 104, 281, 385}, Palette::crimson());
    m_refusalBackdrop->hide();
    m_refusalText = m08.label(QStringLiteral("NOAPP1"), {30, 236, 267, 81}, QStringLiteral("Arial"), 16, Qt::white,
                              centred, Texts::text(TextId::ShellRefusal, Language::English));
    m_refusalText->setWordWrap(true);
    m_refusalText->hide();
    // Read on a white band inside the crimson backdrop, clear of the red
    // ACCEPT button.
    m_notAccepted = m08.label(QStringLiteral("NOTACCEPTED"), {44, 396, 241, 40}, QStringLiteral("Arial"), 18,
                              Qt::red, centred, Texts::text(TextId::ShellNotAccepted, Language::English));
    m_notAccepted->hide(); // its white band is set with the rest of the window

    // Terms accepted for the whole installation by its administrator: the
    // screen, reached from the about screen, says by whom and when.
    m_acceptedBy = m08.label(QStringLiteral("TermsAcceptedBy"), {6, 494, 134, 48}, QStringLiteral("Arial"), 8,
                             Palette::darkBlue(), Qt::AlignLeft | Qt::AlignVCenter, acceptedByText(false));
    m_acceptedBy->setWordWrap(true);
    m_acceptedBy->setVisible(m_settings.termsPreset());

    Shape *source = builder(Screen::FollowUp).rectangle(QStringLiteral("CLK0"), {56, 168, 209, 113}, QColor());
    source->setClickable(true);
    m_kit.describe(source, TextId::SpotGuideSource);
    // The terms are drawn in the artwork; a screen reader reads them whole.
    SvgPicture *terms = m_pictures[size_t(screenNumber(Screen::Terms))];
    m_kit.describe(terms, TextId::ScreenTermsTitle);
    spoken::setDescription(terms, Texts::text(TextId::ShellTermsOfUseText, Language::English));
}

HotSpot *TVELNORA::hotSpot(const QString &name) const
{
    HotSpot *spot = complete().findChild<HotSpot *>(name);
    Q_ASSERT_X(spot, "TVELNORA::hotSpot", qPrintable(QStringLiteral("no hot spot named ") + name));
    return spot;
}

ScreenBuilder TVELNORA::builder(Screen screen)
{
    return ScreenBuilder(m_kit, m_screens.at(size_t(screenNumber(screen))));
}

QWidget *TVELNORA::screen(Screen screen) const
{
    complete();
    return m_screens[size_t(screenNumber(screen))];
}

QWidget *TVELNORA::screen(int n) const
{
    const std::optional<Screen> numbered = screenFromNumber(n);
    return numbered ? screen(*numbered) : nullptr;
}

SvgPicture *TVELNORA::screenPicture(Screen screen) const
{
    return m_pictures[size_t(screenNumber(screen))];
}

void TVELNORA::Pantalla(Screen screen)
{
    completeWindow();
    showScreen(screen);
}

void TVELNORA::Pantalla(int n)
{
    completeWindow();
    showScreen(screenFromNumber(n));
}

void TVELNORA::showScreen(std::optional<Screen> screen)
{
    for (QWidget *panel : m_screens)
        panel->hide();
    m_titleScreen = screen;
    updateTitle();
    if (screen) {
        const size_t n = size_t(screenNumber(*screen));
        QWidget *panel = m_screens[n];
        panel->show();
        // One who works with the keyboard goes on on the new screen.
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == this && !focus->isVisible() && n < m_firstStops.size())
            if (QWidget *first = m_firstStops[n]; first && first->isVisible())
                first->setFocus(Qt::OtherFocusReason);
    }
}

std::optional<Screen> TVELNORA::currentScreen() const
{
    for (int n = 0; n < kScreenCount; ++n)
        if (!m_screens[size_t(n)]->isHidden())
            return Screen(n);
    return std::nullopt;
}

int TVELNORA::shownScreen() const
{
    const std::optional<Screen> shown = currentScreen();
    return shown ? screenNumber(*shown) : -1;
}

void TVELNORA::Redimensionador()
{
    // One scale for every panel, from the client area; below the legible
    // scale the panels keep it and the stage scrolls.
    const windowfit::PanelFit fit = windowfit::panelFit(size(), devicePixelRatioF());
    m_kit.setScale(fit.scale);
    m_stage->setMinimumSize(fit.scrolls ? fit.content : QSize(0, 0));
    if (!fit.scrolls)
        m_stage->resize(size()); // the whole client area, without scroll bars
}

void TVELNORA::AlinearPantallas()
{
    centrePanels();
    for (int n = 0; n < kScreenCount; ++n)
        m_screens[size_t(n)]->setVisible(Screen(n) == Screen::PatientData);
}

void TVELNORA::centrePanels()
{
    Redimensionador();
    const QSize panel(m_kit.toPixels(305), m_kit.toPixels(559));
    const QSize stage = m_stage->size();
    const QPoint topLeft(std::max(0, (stage.width() - panel.width()) / 2),
                         std::max(0, (stage.height() - panel.height()) / 2));
    for (int n = 0; n < kScreenCount; ++n)
        m_screens[size_t(n)]->setGeometry(QRect(topLeft, panel));
}

QString TVELNORA::placesPath() const
{
    return velnoraDataFile(QStringLiteral("Velnora.WIN"));
}

void TVELNORA::placeOnScreen()
{
    bool readable = false;
    const QList<windowfit::StoredPlace> places = readPlaces(placesPath(), &readable);
    // The screen the window was last left on, where it is still there;
    // otherwise the primary screen.
    QScreen *display = QGuiApplication::primaryScreen();
    if (!places.isEmpty())
        for (QScreen *candidate : QGuiApplication::screens())
            if (candidate->name() == places.first().screenName && candidate->geometry() == places.first().screenGeometry)
                display = candidate;
    if (!display) {
        resize(windowfit::StandardWidth, windowfit::StandardHeight);
        m_kit.setScale(windowfit::panelFit(size(), 1.0).scale);
        return;
    }
    windowfit::ScreenArea screen;
    screen.available = display->availableGeometry();
    screen.devicePixelRatio = display->devicePixelRatio();
    screen.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    screen.stored = windowfit::findPlace(places, display->name(), display->geometry());
    const windowfit::Placement place = windowfit::placeWindow(screen);
    m_placing = true;
    setMinimumSize(160, 160);
    setGeometry(place.client);
    m_placing = false;
    m_programPlace = place.client;
    m_kit.setScale(place.panels.scale);
}

void TVELNORA::keepOnScreen()
{
    const QScreen *display = QWidget::screen();
    if (!display || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect available = display->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame))
        return;
    // The window manager's frame is known now: the window moves, and shrinks
    // where it must, so that all of it is on the screen.
    windowfit::ScreenArea screen;
    screen.available = available;
    const QRect client = geometry();
    screen.frame = QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
    screen.devicePixelRatio = display->devicePixelRatio();
    screen.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    screen.stored = client;
    const windowfit::Placement place = windowfit::placeWindow(screen);
    if (place.client == client)
        return;
    const bool programs = client == m_programPlace; // not a place the user chose
    m_placing = true;
    setGeometry(place.client);
    m_placing = false;
    if (programs)
        m_programPlace = place.client;
}

void TVELNORA::storePlace()
{
    m_placeTimer->stop();
    const QScreen *display = QWidget::screen();
    if (!display || !isVisible() || windowState() != Qt::WindowNoState || geometry() == m_programPlace)
        return; // only a place the user chose is kept
    bool readable = false;
    const QList<windowfit::StoredPlace> places = readPlaces(placesPath(), &readable);
    if (!readable)
        return;
    const QList<windowfit::StoredPlace> updated =
        windowfit::withPlace(places, {display->name(), display->geometry(), geometry()});
    if (safefile::writePrivateFile(placesPath(), windowfit::formatPlaces(updated)))
        m_programPlace = geometry();
}

void TVELNORA::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroller->setGeometry(rect());
    if (!PrimeraMuestra)
        centrePanels();
    if (!m_placing && !PrimeraMuestra)
        m_placeTimer->start();
}

void TVELNORA::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!m_placing && !PrimeraMuestra)
        m_placeTimer->start();
}

void TVELNORA::updateTitle()
{
    if (!m_titleScreen) {
        setWindowTitle(QStringLiteral("Velnora"));
        return;
    }
    const Language language{m_shellSpanish};
    setWindowTitle(language.text(TextId::ShellWindowTitle).arg(language.text(screenRow(*m_titleScreen).title)));
}

// ---- Navigation ----

void TVELNORA::connectNavigation()
{
    // The screen table's buttons: exits, and home, back and forward where the
    // window does all there is to do; the owners connect the others.
    auto on = [this](const char *name, void (TVELNORA::*handler)()) {
        connect(hotSpot(QLatin1String(name)), &HotSpot::clicked, this, handler);
    };
    auto go = [this, &on](const NavLink &link) {
        if (!link.hotSpot)
            return;
        if (link.how == Nav::Show) {
            const Screen target = link.target;
            connect(hotSpot(QLatin1String(link.hotSpot)), &HotSpot::clicked, this, [this, target] { Pantalla(target); });
        } else if (link.how == Nav::GuideHome) {
            on(link.hotSpot, &TVELNORA::Circle15Click);
        }
    };
    for (int n = 0; n < kScreenCount; ++n) {
        const ScreenRow &row = screenRow(Screen(n));
        go(row.home);
        go(row.back);
        for (const NavLink &link : row.forward)
            go(link);
    }

    on("Circle32", &TVELNORA::Circle32Click); // M03 home, then the organs reach the pedigree
    on("Circle7", &TVELNORA::Circle7Click);   // M04 about, then the blink
    on("Circle10", &TVELNORA::ReturnClick);   // M05 back
    for (int n = 0; n < kScreenCount; ++n)
        if (const char *exit = screenRow(Screen(n)).exit)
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
    m_renalFollowUp = own(new RenalFollowUpScreen(*this));
    RenalFollowUpScreen *renalFollowUp = m_renalFollowUp;
    m_genetics = own(new GeneticsScreen(*this, m_organs->marks()));
    m_languageSwitch = own(new LanguageSwitch(*this, hotSpot(QStringLiteral("Circle107")), m_languageRing, m_version));
    m_news = own(new NewsReport(*this, MostrarNoticias));
    // The link buttons of every screen, once all are built.
    m_web = new Links(*this, *this);
    setUsageExchange([this](const QString &programa, std::function<void(bool)> whenDone) {
        m_news->FICHEROREG(programa, std::move(whenDone));
    });

    OrganScreen *organs = m_organs;
    GeneticsScreen *genetics = m_genetics;
    TextPageScreen *textPage = &m_guides->textPage();

    // The patient's sex and a new patient on the renal data entry.
    connect(renal, &RenalCalculator::patientSexChanged, organs, &OrganScreen::showSexFigure);
    connect(renal, &RenalCalculator::patientSexChanged, genetics, &GeneticsScreen::setPatientMale);
    connect(renal, &RenalCalculator::patientCleared, organs, &OrganScreen::LimpiaOrganos);
    // The organ map's change of sex and clear all are the genetics screen's.
    connect(organs, &OrganScreen::changeSexRequested, genetics, &GeneticsScreen::Circle92Click);
    connect(organs, &OrganScreen::clearAllRequested, genetics, &GeneticsScreen::Circle91Click);
    connect(genetics, &GeneticsScreen::sexChangeConfirmed, renal, &RenalCalculator::SEXClick);
    // The data entry asks before it clears a chart that holds test results.
    renal->setClearingGuard([genetics] { return genetics->clearingNote(); });
    connect(genetics, &GeneticsScreen::clearedAll, organs, &OrganScreen::LimpiaOrganos);
    connect(genetics, &GeneticsScreen::textPageRequested, textPage, &TextPageScreen::open);
    connect(renal, &RenalCalculator::textPageRequested, textPage, &TextPageScreen::open);
    connect(textPage, &TextPageScreen::referencesRequested, m_web, &Links::BOTREFClick);
    // The renal follow-up: a calculation added as a visit, or opened from its guide.
    // The patient report holds the follow-up when a series is open, and the
    // family chart when it holds a test result or a suspicion.
    // The report offers the follow-up's patient identifier until one is
    // typed for it.
    renal->setPatientIdSuggestion([renalFollowUp] { return renalFollowUp->series().patientId(); });
    renal->setReportExtras([renalFollowUp, genetics](QList<renal::ReportSection> &sections, bool spanish) {
        const Language language{spanish};
        const renal::FollowUpSeries &series = renalFollowUp->series();
        if (series.visitCount() > 0) {
            renal::ReportSection followUp;
            followUp.heading = language.text(TextId::PdfFollowUpHeading);
            followUp.lines = renalFollowUp->reportLines(language);
            followUp.figure = renal::ReportFigure::Drawing;
            followUp.drawingAspect = 0.8;
            followUp.drawing = [&series, language](QPainter &painter, const QRectF &rect) {
                renal::paintFollowUpChart(painter, rect, series, language);
            };
            sections << followUp;
        }
        const Pedigree &pedigree = genetics->pedigree();
        if (pedigree.holdsTestResult() || pedigree.patientSuspected()) {
            renal::ReportSection family;
            family.heading = language.text(TextId::PdfFamilyHeading);
            family.lines = GeneticText::familySummary(pedigree, language).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            family.figure = renal::ReportFigure::Drawing;
            // The same drawing as the family editor's and the exported pictures.
            family.drawingAspect = 1.0 / genetics::pedigreeAspect(pedigree.family(), pedigree.risk(), language);
            family.drawingFirst = true;
            family.drawing = [&pedigree, language](QPainter &painter, const QRectF &rect) {
                genetics::drawPedigree(painter, rect, pedigree.family(), pedigree.risk(), language);
            };
            sections << family;
        }
    });
    // The patient report names the organs marked on the check list.
    renal->setMarkedOrgans([organs](bool spanish) {
        QStringList marked;
        for (int n = 1; n <= OrganTable::Count; ++n) {
            if (!organs->marks().marked(n))
                continue;
            // "1.EYES: " reads "EYES" in a sentence.
            QString name = OrganTable::heading(n, spanish).trimmed();
            name.remove(QRegularExpression(QStringLiteral("^\\d+\\.\\s*")));
            while (name.endsWith(QLatin1Char(':')))
                name.chop(1);
            marked << name.trimmed();
        }
        return marked;
    });
    // The follow-up's series takes the calculator's equation in force, also
    // for a series opened from a file.
    // A series that crosses into adult care keeps EKFC only while nothing
    // chose the equation: neither the settings nor the user's switch.
    const bool settingsChose =
        renal::equationInForce(QString(), m_settings).source != renal::EquationSource::Default;
    auto followEquation = [renal, renalFollowUp, settingsChose] {
        const renal::AdultEquation equation = renal->model().adultEquation();
        renalFollowUp->series().setEquation(equation);
        renalFollowUp->series().setEquationChosen(settingsChose || equation != renal::AdultEquation::CkdEpi2009);
    };
    followEquation();
    connect(&renal->model(), &renal::RenalModel::changed, renalFollowUp, followEquation);
    connect(renal, &RenalCalculator::addToFollowUpRequested, renalFollowUp,
            [renal, renalFollowUp] { renalFollowUp->addCalculation(renal->model()); });
    connect(&m_guides->followUp(), &FollowUpGuide::renalFollowUpRequested, renalFollowUp,
            [renalFollowUp] { renalFollowUp->open(Screen::FollowUp); });

    // Every screen re-labels itself on a change of language.
    LanguageSwitch *language = m_languageSwitch;
    connect(language, &LanguageSwitch::languageChanged, organs, &OrganScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, this, &TVELNORA::retranslate);
    connect(language, &LanguageSwitch::languageChanged, genetics, &GeneticsScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, &m_guides->highRisk(), &HighRiskScreen::retranslate);
    connect(language, &LanguageSwitch::languageChanged, renal, &RenalCalculator::retranslate);
    connect(language, &LanguageSwitch::languageChanged, renalFollowUp, &RenalFollowUpScreen::retranslate);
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

    const Language language{spanish};
    m_shellSpanish = spanish;
    updateTitle();
    const QString subtitle = language.text(TextId::ShellSubtitle);
    m_aboutSubtitle->setText(subtitle);
    m_menuSubtitle->setText(subtitle);
    m_kit.setFontSize(m_menuSubtitle, spanish ? 13 : 16);
    m_formulasTitle->setText(language.text(TextId::ShellFormulasTitle));
    m_version->setText(language.text(TextId::ShellVersion).arg(app::programVersion()));
    m_edition->setText(editionText(spanish));
    m_updates->setText(updatesText(spanish));
    m_acceptedBy->setText(acceptedByText(spanish));
    spoken::setDescription(m_pictures[size_t(screenNumber(Screen::Terms))],
                           language.text(TextId::ShellTermsOfUseText));
    // Each screen's panel is named by its title.
    for (int n = 0; n < kScreenCount; ++n) {
        const ScreenRow &row = screenRow(Screen(n));
        m_screens[size_t(n)]->setAccessibleName(language.text(row.title));
    }
}

QString TVELNORA::acceptedByText(bool spanish) const
{
    if (!m_settings.termsPreset())
        return {};
    return Language{spanish}.text(TextId::TermsAcceptedBy)
        .arg(m_settings.termsAcceptedBy, m_settings.termsAcceptedOn.toString(Qt::ISODate));
}

QString TVELNORA::updatesText(bool spanish)
{
    return Language{spanish}.text(TextId::ShellCheckingUpdates);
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
    Pantalla(Screen::About);
    blink(m_termsRing, 3, 125, 125);
}

void TVELNORA::Circle15Click()
{
    Pantalla(Screen::MainMenu);
    m_guides->textPage().reset();
}

void TVELNORA::Circle27Click()
{
    Pantalla(Screen::PatientData); // the results screen hides its map itself
}

void TVELNORA::Circle32Click()
{
    Pantalla(Screen::MainMenu);
    m_genetics->CompruebaFABRY();
}

void TVELNORA::ReturnClick()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    Pantalla(Screen::Results);
}

// ---- Start-up, consent and exit ----

void TVELNORA::FormCreate()
{
    m_updates->hide();
    setWindowState(Qt::WindowNoState);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TVELNORA::Timer1Timer);
    Timer1->start();
}

void TVELNORA::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!PrimeraMuestra)
        return;
    FormShow();
    // The frame is known once the window is shown: at once on some
    // platforms, after the window manager has framed it on others.
    keepOnScreen();
    // The buffer the first frame draws into, at the window's size.
    prepareWindowBuffer(this);
    QMetaObject::invokeMethod(this, &TVELNORA::keepOnScreen, Qt::QueuedConnection);
}

void TVELNORA::FormShow()
{
    if (!PrimeraMuestra)
        return;
    PrimeraMuestra = false;
    m_edition->setText(editionText());
    RutaLIC = velnoraDataFile(QStringLiteral("Velnora.LIC"));
    RutaCNF = velnoraDataFile(QStringLiteral("Velnora.CNF"));
    AlinearPantallas();
    // The first frame is drawn in the language the window starts in; the
    // start-up language is applied to the whole window once it is complete.
    if (LanguageSwitch::spanishAtStart(RutaCNF, m_settings))
        labelShell(true);
    // Terms accepted by the user, or for the whole installation by its
    // administrator: straight to the main menu.
    if (QFile::exists(RutaLIC) || m_settings.termsPreset()) {
        showScreen(Screen::MainMenu);
        if (m_complete)
            finishFirstShow();
        else
            m_finishPending = true;
        return;
    }
    showScreen(Screen::Terms);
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
    Pantalla(Screen::Terms);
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
            m_platform.notify(m_language.text(TextId::ShellAcceptanceNotSaved)
                                  .arg(QDir::toNativeSeparators(RutaLIC), reason));
            return false;
        }
    } else if (QFile::exists(RutaLIC)) {
        QFile::remove(RutaLIC);
    }
    return true;
}

void TVELNORA::Circle47Click()
{
    completeWindow();
    m_acceptRing->show();
    m_platform.pause(500);
    m_acceptRing->hide();

    LICENCIAR(true);
    if (RevisionTerminos) {
        Pantalla(Screen::About);
        return;
    }

    // First acceptance: show the about screen and point at the terms button.
    for (HotSpot *spot : m_lockedAtAcceptance)
        spot->setEnabled(false);
    Pantalla(Screen::About);
    m_platform.pause(1000);
    QWidget *terms = m_termsRing;
    for (int i = 0; i < 5; ++i) {
        terms->show();
        m_platform.pause(500);
        terms->hide();
        m_platform.pause(500);
    }
    m_platform.pause(1000);
    for (HotSpot *spot : m_lockedAtAcceptance)
        spot->setEnabled(true);
    Pantalla(Screen::MainMenu);

    // The first exchange counts and uploads but offers no news; it runs in
    // the background and the sponsor question follows when it has finished.
    TextLabel *updates = m_updates;
    auto finished = [this, updates](bool reported) {
        updates->hide();
        m_platform.processEvents();
        if (reported)
            m_web->Circle111Click();
    };
    MostrarNoticias = false;
    if (m_usageExchange) {
        updates->setText(updatesText(m_language.EnEspanol));
        updates->show();
    }
    reportUsage(finished);
    MostrarNoticias = true;
}

void TVELNORA::Circle48Click()
{
    completeWindow();
    QWidget *ring = m_acceptRing;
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
    completeWindow();
    m_notAccepted->setText(m_language.text(TextId::ShellNotAccepted));
    m_refusalText->setText(m_language.text(TextId::ShellRefusal));
    for (QWidget *control : {static_cast<QWidget *>(m_refusalBackdrop), static_cast<QWidget *>(m_refusalText),
                             static_cast<QWidget *>(m_notAccepted)})
        control->show();
}

void TVELNORA::hideRefusal()
{
    completeWindow();
    for (QWidget *control : {static_cast<QWidget *>(m_refusalBackdrop), static_cast<QWidget *>(m_refusalText),
                             static_cast<QWidget *>(m_notAccepted)})
        control->hide();
}

void TVELNORA::Circle49Click()
{
    RevisionTerminos = true;
    Pantalla(Screen::Terms);
}

void TVELNORA::Timer1Timer()
{
    completeWindow();
    TextLabel *updates = m_updates;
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
            blink(m_infoRing, 3, 125, 125);
    });
}

bool TVELNORA::mayLoseNothing(bool *asked)
{
    // Visits and a family not saved are what the exit would lose: each
    // question names them, and its default answer keeps them.
    *asked = false;
    if (m_renalFollowUp && m_renalFollowUp->hasUnsavedChanges()) {
        *asked = true;
        if (!m_renalFollowUp->mayQuit())
            return false;
    }
    if (m_genetics && m_genetics->hasUnsavedFamily()) {
        *asked = true;
        if (!m_genetics->mayQuit())
            return false;
    }
    return true;
}

void TVELNORA::SalirClick()
{
    bool asked = false;
    if (!mayLoseNothing(&asked))
        return;
    if (asked || m_platform.ask(m_language.text(TextId::ShellExitQuestion)))
        m_platform.endProcess(0);
}

void TVELNORA::closeEvent(QCloseEvent *event)
{
    // Closing the window with visits or a family not saved asks first.
    bool asked = false;
    if (!mayLoseNothing(&asked)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
