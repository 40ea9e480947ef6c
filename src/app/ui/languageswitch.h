#pragma once

#include <QObject>
#include <QTranslator>

class Host;
class Memoria;
struct Settings;
class HotSpot;
class QWidget;
class TextLabel;

// Switches the whole interface between English and Spanish and remembers the
// choice in the language file. Every screen re-labels itself on
// languageChanged.
class LanguageSwitch : public QObject
{
    Q_OBJECT
public:
    // button: the language button; ring: its highlight; version: the label
    // that says "Translating ..." while the screens are re-labelled.
    LanguageSwitch(Host &host, HotSpot *button, QWidget *ring, TextLabel *version);

    // Toggles the language; with save, also writes the new choice. Returns
    // false when the choice could not be saved (the interface is switched anyway).
    bool TRADUCE_IMG(bool modo);
    // The language button of the about screen.
    void Circle107Click();
    // At the first show: the stored language, else Spanish where the locale
    // writes decimals with a comma.
    void startupLanguage();

    static bool localeUsesDecimalComma();
    // Whether the start-up will show the program in Spanish, judged from the
    // language file at path, the settings' `[interface] language` and the
    // locale, without changing anything.
    static bool spanishAtStart(const QString &path, const Settings &settings);

signals:
    // The language flag has changed: re-label.
    void languageChanged();

private:
    struct StartChoice
    {
        bool spanish;
        bool byLocale; // no language file decided: the locale did
    };
    // The language at start: `[interface] language` locked by an
    // administrator, else the language file at path (read through the
    // scratch buffer, left empty), else `[interface] language`, else the
    // locale. Only the locale's choice is written to the file: a preset
    // stays the administrator's to change.
    static StartChoice startChoice(Memoria &scratch, const QString &path, const Settings &settings);
    void applyDialogLanguage();
    bool save() const;

    Host &m_host;
    QWidget *m_ring;
    TextLabel *m_version;
    TextLabel *m_activeLanguage = nullptr;
    QWidget *m_button = nullptr; // the language button, its value the language in use
    // Qt's own wording of the standard dialogs (Sí, No, Aceptar).
    QTranslator m_dialogs;
    bool m_dialogsInstalled = false;
};
