#pragma once

#include "app/crosslinks.h"
#include "app/language.h"
#include "app/memoria.h"
#include "app/screenkit.h"
#include "app/settings.h"

#include <QWidget>

#include <memory>
#include <vector>

class Links;
class Platform;
class QPlainTextEdit;
class QTimer;

// State shared by several screens for the whole run.
struct SharedState
{
    int ReturnScreen = 10;        // where the text page's back button goes
    int FollowUpPage = 0;         // follow-up topic shown on the text page, 0 = none
    bool MostrarNoticias = true;  // the usage report may offer news
    bool OrganLinkActive = false; // organ marks are applied to the pedigree
};

// The main window: sixteen phone-sized screens of which one is visible, the
// start-up and consent dialogue, and the exit. Each subsystem builds its own
// controls on these screens and keeps its own handlers.
class TVELNORA : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ScreenCount = 16;

    explicit TVELNORA(Platform &platform, QWidget *parent = nullptr);
    ~TVELNORA() override;

    Platform &platform() { return m_platform; }
    Language &language() { return m_language; }
    ScreenKit &kit() { return m_kit; }
    Memoria &memoria() { return m_memoria; }
    const Settings &settings() const { return m_settings; }
    SharedState &state() { return m_state; }
    CrossLinks &links() { return m_links; }
    Links &web() { return *m_web; }

    // Screens
    void Pantalla(int n);
    int shownScreen() const;
    QWidget *screen(int n) const;
    SvgPicture *screenPicture(int n) const;
    ScreenBuilder builder(int n);
    void AlinearPantallas();
    void Redimensionador();

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        return findChild<T *>(name);
    }

    // Start-up, consent and exit
    void FormCreate();
    void FormShow();
    // The rest of the first show, once the terms are accepted or the
    // professional question has been answered Yes.
    void finishFirstShow();
    bool EsFacultativo();
    void LICENCIAR(bool modo);
    QString licensePath() const { return RutaLIC; }
    QString languagePath() const { return RutaCNF; }
    QTimer *timer1() const { return Timer1; }

    // Handlers of the shell's own buttons
    void SalirClick();
    void Circle47Click();
    void Circle48Click();
    void Circle49Click();
    void Timer1Timer();
    void Circle7Click();
    void Circle15Click();
    void Circle27Click();
    void Circle32Click();
    void ReturnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildScreens();
    void buildShellControls();
    void connectNavigation();
    void buildSubsystems();
    void prepareKeyboard();
    void blink(QWidget *ring, int times, int onMs, int offMs);

    Platform &m_platform;
    Settings m_settings;
    Language m_language;
    ScreenKit m_kit;
    Memoria m_memoria;
    SharedState m_state;
    CrossLinks m_links;
    std::unique_ptr<Links> m_web;
    std::vector<QWidget *> m_screens;
    std::vector<SvgPicture *> m_pictures;
    std::vector<QWidget *> m_firstStops; // first Tab stop of each screen
    std::vector<std::unique_ptr<QObject>> m_subsystems;

    bool PrimeraMuestra = true;
    bool RevisionTerminos = false;
    QString RutaLIC;
    QString RutaCNF;
    QTimer *Timer1 = nullptr;
};
