#include "app/ui/languageswitch.h"

#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/core/platform.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "app/core/texts.h"
#include "app/ui/screenkit.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

LanguageSwitch::LanguageSwitch(Host &host, HotSpot *button, QWidget *ring, TextLabel *version)
    : m_host(host), m_ring(ring), m_version(version)
{
    setObjectName(QStringLiteral("LanguageSwitch"));
    // The language button names the language in use under its flags.
    m_activeLanguage = host.builder(Screen::About).label(QStringLiteral("IdiomaActivo"), {166, 54, 69, 11}, QStringLiteral("Arial"),
                                             8, Palette::crimson(), Qt::AlignCenter, QStringLiteral("English"));
    m_button = button;
    if (button) {
        connect(button, &HotSpot::clicked, this, &LanguageSwitch::Circle107Click);
        spoken::setValueOnly(button, host.language().text(TextId::LanguageName));
    }
}

bool LanguageSwitch::TRADUCE_IMG(bool modo)
{
    Platform &platform = m_host.platform();
    Language &language = m_host.language();
    const QString versionText = m_version->text();
    const QString switching = Language{!language.EnEspanol}.text(TextId::LanguageSwitching);
    m_version->setText(switching);
    platform.processEvents();

    language.EnEspanol = !language.EnEspanol;
    applyDialogLanguage();
    m_host.kit().setSpanish(language.EnEspanol);
    emit languageChanged();

    const bool saved = !modo || save();
    // The window words the version anew in the new language; where nothing
    // did, the old words come back.
    if (m_version->text() == switching)
        m_version->setText(versionText);
    platform.processEvents();
    return saved;
}

void LanguageSwitch::applyDialogLanguage()
{
    const bool spanish = m_host.language().EnEspanol;
    m_activeLanguage->setText(m_host.language().text(TextId::LanguageName));
    if (m_button)
        spoken::setValueOnly(m_button, m_host.language().text(TextId::LanguageName));
    if (spanish && !m_dialogsInstalled) {
        // Without the translations installed the dialogs stay in English.
        if (m_dialogs.isEmpty())
            (void)m_dialogs.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!m_dialogs.isEmpty())
            m_dialogsInstalled = QCoreApplication::installTranslator(&m_dialogs);
    } else if (!spanish && m_dialogsInstalled) {
        QCoreApplication::removeTranslator(&m_dialogs);
        m_dialogsInstalled = false;
    }
}

bool LanguageSwitch::save() const
{
    return safefile::writePrivateFile(m_host.languagePath(),
                               m_host.language().EnEspanol ? QByteArrayLiteral("ESP") : QByteArrayLiteral("ENG"));
}

void LanguageSwitch::Circle107Click()
{
    m_ring->show();
    m_host.platform().processEvents();
    const bool saved = TRADUCE_IMG(true);
    m_ring->hide();
    if (!saved) {
        const QString path = m_host.languagePath();
        m_host.platform().notify(m_host.language().text(TextId::LanguageNotSaved).arg(path));
    }
}

bool LanguageSwitch::localeUsesDecimalComma()
{
    return QLocale().decimalPoint() == QLatin1String(",");
}

LanguageSwitch::StartChoice LanguageSwitch::startChoice(Memoria &scratch, const QString &path,
                                                        const Settings &settings)
{
    const QString preset = settings.interfaceLanguage;
    const bool presetChooses = preset == QLatin1String("en") || preset == QLatin1String("es");
    if (presetChooses && settings.isLocked(QStringLiteral("interface"), QStringLiteral("language")))
        return {preset == QLatin1String("es"), false};
    scratch.clear();
    const safefile::ReadStatus status = scratch.read(path);
    const bool fileSaysSpanish = status == safefile::ReadStatus::Ok && scratch.text() == QLatin1String("ESP");
    scratch.clear();
    // A language file that was read, or one that exists but cannot be read,
    // decides alone.
    if (status == safefile::ReadStatus::Ok || status == safefile::ReadStatus::Failed)
        return {fileSaysSpanish, false};
    // No file, or something that is not a language file (a link, a FIFO, a
    // huge file): the settings' language, else the locale decides.
    if (presetChooses)
        return {preset == QLatin1String("es"), false};
    return {localeUsesDecimalComma(), true};
}

bool LanguageSwitch::spanishAtStart(const QString &path, const Settings &settings)
{
    Memoria scratch;
    return startChoice(scratch, path, settings).spanish;
}

void LanguageSwitch::startupLanguage()
{
    const StartChoice choice = startChoice(m_host.memoria(), m_host.languagePath(), m_host.settings());
    // The locale's choice replaces what stood in the file's place; a failure
    // to save it is ignored at start-up.
    if (choice.spanish)
        TRADUCE_IMG(choice.byLocale);
}
