#pragma once

#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/ui/screenkit.h"
#include "app/core/settings.h"

#include <QWidget>

#include <functional>
#include <vector>

class ClinicalGuides;
class GeneticsScreen;
class LanguageSwitch;
class Links;
class NewsReport;
class OrganScreen;
class Platform;
class QScrollArea;
class QTimer;
class RenalCalculator;
class RenalFollowUpScreen;
class Shape;
class TextLabel;

// The main window: seventeen phone-sized screens of which one is visible, the
// start-up and consent dialogue, and the exit. Each subsystem builds its own
// controls on these screens and keeps its own handlers; it sees the window
// only as a Host. The window composes the subsystems in buildSubsystems().
//
// The constructor builds only what the first screen shows (the screens'
// pictures and the window's own labels); the buttons, the subsystems and the
// keyboard are built right after the first frame is on the display, or at
// once when anything asks for them first (a control, a subsystem, a screen,
// the pointer or the keyboard on the window).
class TVELNORA : public QWidget, public Host
{
    Q_OBJECT
public:
    explicit TVELNORA(Platform &platform, QWidget *parent = nullptr);
    ~TVELNORA() override;

    // Host
    Platform &platform() override { return m_platform; }
    Language &language() override { return complete().m_language; }
    QString languagePath() const override { return RutaCNF; }
    ScreenKit &kit() override { return m_kit; }
    Memoria &memoria() override { return complete().m_memoria; }
    const Settings &settings() const override { return m_settings; }
    // False while the first acceptance's usage exchange runs: it offers no
    // news.
    bool mostrarNoticias() const { return MostrarNoticias; }
    Links &web() override { return *complete().m_web; }
    void Pantalla(Screen screen) override;
    std::optional<Screen> currentScreen() const override;
    SvgPicture *screenPicture(Screen screen) const override;
    ScreenBuilder builder(Screen screen) override;
    HotSpot *hotSpot(const QString &name) const override;
    HotSpot *placeHotSpot(const char *name, QWidget *parent) override;

    // The documented entry point: shows screen n (0..16, the panel M00..M16)
    // and hides the others; a number outside 0..16 leaves no screen shown.
    void Pantalla(int n);
    // The number of the screen now shown; -1 before the first.
    int shownScreen() const;

    // The subsystems.
    RenalCalculator &renal() { return *complete().m_renal; }
    RenalFollowUpScreen &renalFollowUp() { return *complete().m_renalFollowUp; }
    OrganScreen &organs() { return *complete().m_organs; }
    GeneticsScreen &genetics() { return *complete().m_genetics; }
    ClinicalGuides &guides() { return *complete().m_guides; }
    LanguageSwitch &languageSwitch() { return *complete().m_languageSwitch; }
    NewsReport &news() { return *complete().m_news; }

    // Whether the whole window is built (see above); complete() builds what
    // is still missing.
    bool isComplete() const { return m_complete; }
    TVELNORA &complete() const;

    // The usage exchange that the start-up tick and the first acceptance run
    // (the news report's FICHEROREG): it starts the exchange and returns at
    // once; the callback gets false when the exchange stopped with an error.
    using UsageExchangeHook =
        std::function<void(const QString &programa, std::function<void(bool reported)> whenDone)>;
    void setUsageExchange(UsageExchangeHook exchange);

    // Screens
    QWidget *screen(Screen screen) const;
    QWidget *screen(int n) const;
    void AlinearPantallas();
    void Redimensionador();
    // The area that scrolls the panels where the window is too small to show
    // them whole at a legible scale; its scroll bars are hidden otherwise.
    QScrollArea *scroller() const { return m_scroller; }
    // Where the window's places on each screen are kept.
    QString placesPath() const;
    // Stores the window's place on its screen, where the user has moved or
    // resized it (this happens shortly after the user stops doing so).
    void storePlace();

    // A control of the window by its object name. An unknown name (or one
    // of another type) is a programming error: an assertion in debug builds,
    // null otherwise.
    template <class T = QWidget>
    T *control(const QString &name) const
    {
        T *found = complete().findChild<T *>(name);
        Q_ASSERT_X(found, "TVELNORA::control", qPrintable(QStringLiteral("no control named ") + name));
        return found;
    }

    // Start-up, consent and exit
    void FormCreate();
    void FormShow();
    // The rest of the first show, once the terms are accepted or the
    // professional question has been answered Yes.
    void finishFirstShow();
    bool EsFacultativo();
    // Writes (true) or removes the acceptance record; false, after telling
    // the user, when it could not be written.
    bool LICENCIAR(bool modo);
    // The refusal of the terms over the terms screen, in the current
    // language; hidden again by hideRefusal().
    void showRefusal();
    void hideRefusal();
    QString licensePath() const { return RutaLIC; }
    QTimer *timer1() const { return Timer1; }

    // Handlers of the shell's own buttons
    void SalirClick();
    // Asks about every unsaved thing the end of the program would lose
    // (visits, the family); false when the user keeps them. `asked` says
    // whether any question was asked.
    bool mayLoseNothing(bool *asked);
    void Circle47Click();
    void Circle48Click();
    void Circle49Click();
    void Timer1Timer();
    void Circle7Click();
    void Circle15Click();
    void Circle27Click();
    void Circle32Click();
    void ReturnClick();

signals:
    // The whole window is built and answers the user.
    void completed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Builds what the first frame did not need; once only.
    void completeWindow();
    // Shows the screen alone, or none (Pantalla() once the window is complete).
    void showScreen(std::optional<Screen> screen);
    // Pictures and the window's own labels in the given language.
    void labelShell(bool spanish);
    void buildScreens();
    void buildHotSpots();
    void buildShellControls();
    void connectNavigation();
    void buildSubsystems();
    void prepareKeyboard();
    void retranslate();
    // "Checking Updates ..." in English or Spanish.
    static QString updatesText(bool spanish);
    // Who accepted the terms for the installation, and when; empty when no
    // administrator did.
    QString acceptedByText(bool spanish) const;
    // Starts the usage exchange; whenDone runs when it has finished (at once
    // when no exchange is set), with false when it stopped with an error.
    void reportUsage(const std::function<void(bool reported)> &whenDone);
    void blink(QWidget *ring, int times, int onMs, int offMs);
    // The title names the screen shown, in the current language.
    void updateTitle();
    // Sizes and places the window on the screen it opens on.
    void placeOnScreen();
    // After the first show, once the window manager's frame is known: the
    // frame is moved or shrunk into the screen's available area.
    void keepOnScreen();
    // Scales the panels to the client area and centres them on the stage.
    void centrePanels();

    Platform &m_platform;
    Settings m_settings;
    Language m_language;
    ScreenKit m_kit;
    Memoria m_memoria;
    bool MostrarNoticias = true;
    QScrollArea *m_scroller = nullptr;
    QWidget *m_stage = nullptr; // holds the panels, inside the scroller
    QTimer *m_placeTimer = nullptr;
    bool m_placing = false; // the program, not the user, moves the window
    QRect m_programPlace;   // where the program put the window, or last stored it
    std::optional<Screen> m_titleScreen;
    bool m_shellSpanish = false; // the language the window's own words are in
    std::vector<QWidget *> m_screens;
    std::vector<SvgPicture *> m_pictures;
    std::vector<QWidget *> m_firstStops; // first Tab stop of each screen

    // The window's own controls, built with the screens.
    Shape *m_termsRing = nullptr;       // RemarcaCOL, around the terms button of M00
    Shape *m_languageRing = nullptr;    // RemarcaIdiom, around the language button
    TextLabel *m_aboutSubtitle = nullptr; // SubTitol1
    TextLabel *m_version = nullptr;     // Label3
    TextLabel *m_edition = nullptr;     // SOVer
    Shape *m_infoRing = nullptr;        // Remarcainfo, around the info button of M04
    TextLabel *m_updates = nullptr;     // LabelUpdates
    TextLabel *m_menuSubtitle = nullptr; // SubTitol2
    TextLabel *m_formulasTitle = nullptr; // RefyFor
    Shape *m_acceptRing = nullptr;      // Remarcar, around ACCEPT
    Shape *m_refusalBackdrop = nullptr; // NOAPP2
    TextLabel *m_refusalText = nullptr; // NOAPP1
    TextLabel *m_notAccepted = nullptr; // NOTACCEPTED
    // TermsAcceptedBy: who accepted the terms for the whole installation
    // (`[terms] accepted_by` of a system-wide settings file); hidden without.
    TextLabel *m_acceptedBy = nullptr;
    // The buttons of M00 locked while the first acceptance points at the terms.
    std::vector<HotSpot *> m_lockedAtAcceptance;

    // Children of the window, built by buildSubsystems().
    ClinicalGuides *m_guides = nullptr;
    OrganScreen *m_organs = nullptr;
    RenalCalculator *m_renal = nullptr;
    RenalFollowUpScreen *m_renalFollowUp = nullptr;
    GeneticsScreen *m_genetics = nullptr;
    LanguageSwitch *m_languageSwitch = nullptr;
    NewsReport *m_news = nullptr;
    Links *m_web = nullptr;
    UsageExchangeHook m_usageExchange;

    bool m_complete = false;
    bool m_finishPending = false; // finishFirstShow() waits for the rest of the window
    bool PrimeraMuestra = true;
    bool RevisionTerminos = false;
    QString RutaLIC;
    QString RutaCNF;
    QTimer *Timer1 = nullptr;
};
