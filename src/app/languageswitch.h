#pragma once

#include <QObject>
#include <QTranslator>

class TVELNORA;
class TextLabel;

// Switches the whole interface between English and Spanish, pictures and
// labels included, and remembers the choice in the language file.
class LanguageSwitch : public QObject
{
    Q_OBJECT
public:
    explicit LanguageSwitch(TVELNORA &window);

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
    // language file at path and the locale, without changing anything.
    static bool spanishAtStart(const QString &path);

private:
    void applyLabels();
    void applyDialogLanguage();
    bool save() const;

    TVELNORA &m_window;
    // Qt's own wording of the standard dialogs (Sí, No, Aceptar).
    QTranslator m_dialogs;
    bool m_dialogsInstalled = false;
    TextLabel *m_activeLanguage = nullptr;
};
