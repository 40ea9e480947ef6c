/*
 * Switches the program between Spanish and English and remembers the choice in a small file.
 * TRADUCE_IMG flips the shared language flag first, and every later step reads that flag. Those
 * steps are the disease list hook, the twin pictures, the shell labels, the toolkit dialog
 * translations, the screen kit, and each subsystem's retranslate hook. The switch is reached
 * through CrossLinks hooks and the language button. At start-up the stored file decides the
 * language, or the locale decides when there is no usable file.
 */
#include "app/languageswitch.h"

#include "app/platform.h"
#include "app/safefile.h"
#include "app/screenkit.h"
#include "app/tvelnora.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// One shell label with its text in each language; a null spanish text means the label copies the
// subtitle set before it.
struct LabelText
{
    const char *name;
    const char *spanish;
    const char *english;
    double spanishSize; // 0: the size stays as it is
    double englishSize;
};

// The shell's labels that carry words, in the order they are rewritten.
// SubTitol2 takes the text just set on SubTitol1. The screens of the other
// subsystems rewrite their own labels through their retranslate hooks.
const LabelText kLabels[] = {
    {"SubTitol1", "Herramienta para la detección de pacientes con Enfermedad de Fabry",
     "Tool for the detection of patients with Fabry Disease", 0, 0},
    {"SubTitol2", nullptr, nullptr, 13, 16},
    {"RefyFor", "Fórmulas y Referencias", "References and Formulas", 0, 0},
    {"AlertGen", "NO INDICADO PARA EL CONSEJO GENÉTICO", "NOT INDICATED FOR GENETIC COUNSELING", 0, 0},
    {"LabelUpdates", "Comprobando actualizaciones ...", "Checking Updates ...", 0, 0},
};

} // namespace

LanguageSwitch::LanguageSwitch(TVELNORA &window) : QObject(&window), m_window(window)
{
    // The language button names the language in use under its flags.
    m_activeLanguage = window.builder(0).label(QStringLiteral("IdiomaActivo"), {166, 54, 69, 11},
                                               QStringLiteral("Arial"), 8, Palette::crimson(), Qt::AlignCenter,
                                               QStringLiteral("English"));
    // Other subsystems reach the switch only through these hooks, which are set when the window
    // builds this object.
    window.links().TRADUCE_IMG = [this](bool save) { TRADUCE_IMG(save); };
    window.links().startupLanguage = [this] { startupLanguage(); };
    if (auto *button = window.control<HotSpot>(QStringLiteral("Circle107")))
        connect(button, &HotSpot::clicked, this, &LanguageSwitch::Circle107Click);
}

bool LanguageSwitch::TRADUCE_IMG(bool modo)
{
    Platform &platform = m_window.platform();
    Language &language = m_window.language();
    auto *version = m_window.control<TextLabel>(QStringLiteral("Label3"));
    const QString versionText = version->text();
    // Shows the notice in the language being switched to, and processEvents paints it before the
    // slow work starts.
    version->setText(language.EnEspanol ? QStringLiteral("Translating ...") : QStringLiteral("Traduciendo ..."));
    platform.processEvents();

    // Flipped before anything else, since every step below reads the new value.
    language.EnEspanol = !language.EnEspanol;
    CrossLinks::call(m_window.links().ListadoEnfermedades);
    // Every picture with words has a Spanish twin; the others keep theirs.
    for (SvgPicture *picture : m_window.findChildren<SvgPicture *>())
        if (!picture->spanishSource().isEmpty())
            picture->setSpanish(language.EnEspanol);
    applyLabels();
    applyDialogLanguage();
    m_window.kit().setSpanish(language.EnEspanol);
    for (const auto &hook : m_window.links().retranslate)
        hook();

    // Without modo nothing is written and the result counts as saved.
    const bool saved = !modo || save();
    version->setText(versionText);
    platform.processEvents();
    return saved;
}

void LanguageSwitch::applyLabels()
{
    const bool spanish = m_window.language().EnEspanol;
    QString subtitle;
    for (const LabelText &row : kLabels) {
        auto *label = m_window.control<TextLabel>(QLatin1String(row.name));
        if (!label)
            continue;
        // SubTitol2 has null texts, so it takes the first text set in this pass. In Spanish that
        // is the long Spanish subtitle, at size 13 in Spanish and 16 in English.
        const QString text = row.spanish ? QString::fromUtf8(spanish ? row.spanish : row.english) : subtitle;
        label->setText(text);
        if (subtitle.isEmpty())
            subtitle = text;
        const double size = spanish ? row.spanishSize : row.englishSize;
        if (size > 0)
            m_window.kit().setFontSize(label, size);
    }
}

void LanguageSwitch::applyDialogLanguage()
{
    const bool spanish = m_window.language().EnEspanol;
    m_activeLanguage->setText(spanish ? QString::fromUtf8("Español") : QStringLiteral("English"));
    // The toolkit's Spanish translations are loaded once and kept loaded. Switching to English
    // removes them, and switching back installs them again.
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
    // Stores "ESP" or "ENG"; both start-up readers compare only against "ESP".
    return safefile::writeFile(m_window.languagePath(),
                               m_window.language().EnEspanol ? QByteArrayLiteral("ESP") : QByteArrayLiteral("ENG"));
}

void LanguageSwitch::Circle107Click()
{
    QWidget *ring = m_window.control(QStringLiteral("RemarcaIdiom"));
    // Highlights the language button while the switch runs.
    ring->show();
    m_window.platform().processEvents();
    const bool saved = TRADUCE_IMG(true);
    ring->hide();
    if (!saved) {
        const QString path = m_window.languagePath();
        // Written after the switch, so the notice appears in the newly chosen language.
        m_window.platform().notify(m_window.language().pick(
            QStringLiteral("No se ha podido guardar el idioma en %1.").arg(path),
            QStringLiteral("The language setting could not be saved to %1.").arg(path)));
    }
}

bool LanguageSwitch::localeUsesDecimalComma()
{
    bool ok = false;
    // True when the default locale accepts "1,11" as a number, which is taken as the sign of a
    // decimal comma.
    QLocale().toDouble(QStringLiteral("1,11"), &ok);
    return ok;
}

bool LanguageSwitch::spanishAtStart(const QString &path)
{
    Memoria memoria;
    const safefile::ReadStatus status = memoria.read(path);
    // A readable file decides by its text. A file that could not be read keeps English. Any other
    // status leaves the choice to the locale.
    if (status == safefile::ReadStatus::Ok)
        return memoria.text() == QLatin1String("ESP");
    return status != safefile::ReadStatus::Failed && localeUsesDecimalComma();
}

void LanguageSwitch::startupLanguage()
{
    const QString path = m_window.languagePath();
    Memoria &memoria = m_window.memoria();
    // Cleared before and after so the shared buffer holds nothing from another reader or from this
    // one.
    memoria.clear();
    const safefile::ReadStatus status = memoria.read(path);
    const bool spanish = status == safefile::ReadStatus::Ok && memoria.text() == QLatin1String("ESP");
    memoria.clear();
    // TRADUCE_IMG toggles, so a file that was read is followed without being written again, and
    // only when it says Spanish. A failed read leaves the language as it is.
    if (status == safefile::ReadStatus::Ok || status == safefile::ReadStatus::Failed) {
        if (spanish)
            TRADUCE_IMG(false);
        return;
    }
    // No file, or something that is not a language file (a link, a FIFO, a
    // huge file): the locale decides, and the choice replaces it.
    if (localeUsesDecimalComma())
        TRADUCE_IMG(true); // a failure to save is ignored at start-up
}
