#include "guides/textpage.h"

#include "app/platform.h"
#include "app/tvelnora.h"
#include "guides/guidetexts.h"

#include <QPlainTextEdit>

TextPageScreen::TextPageScreen(TVELNORA &window, QObject *parent)
    : QObject(parent),
      m_window(window),
      m_title(window.control<TextLabel>(QStringLiteral("Titol"))),
      m_memo(window.control<QPlainTextEdit>(QStringLiteral("P12Txt")))
{
    setObjectName(QStringLiteral("TextPageScreen"));
    // The memo lies over the references button: at its full height it hides
    // the button, and a follow-up page uncovers it by shortening the memo.
    m_memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: #1B2F8E; }"));
    m_memo->raise();
    // A long title wraps into two lines and shrinks until it keeps inside
    // the title bar.
    m_title->setFitWidth(313 - TitleMarginLeft - TitleMarginRight, 11, 2);
    connect(window.control<HotSpot>(QStringLiteral("Circle68")), &HotSpot::clicked, this,
            &TextPageScreen::Circle68Click);
    connect(window.control<HotSpot>(QStringLiteral("Circle69")), &HotSpot::clicked, this,
            &TextPageScreen::Circle69Click);

    window.links().openTextPage = [this](const TextPage &page) { open(page); };
}

void TextPageScreen::setFontSizes(double title, double body)
{
    m_window.kit().setFontSize(m_title, title);
    m_window.kit().setFontSize(m_memo, body);
}

void TextPageScreen::open(const TextPage &page)
{
    setFontSizes(page.titleFontSize, page.bodyFontSize);
    fill(page.title, page.body, page.returnScreen);
}

void TextPageScreen::fill(const QString &title, const QString &body, int returnScreen)
{
    // The title's box overhangs the panel's right edge; long titles wrap
    // inside the visible part of the title bar.
    const ScreenKit &kit = m_window.kit();
    m_title->setContentsMargins(kit.toPixels(TitleMarginLeft), 0, kit.toPixels(TitleMarginRight), 0);
    m_title->setText(title);
    m_memo->setPlainText(body);
    m_window.state().ReturnScreen = returnScreen;
    m_window.Pantalla(12);
}

void TextPageScreen::Diagnostic(const QString &T, const QString &S, bool P10)
{
    fill(T, S, P10 ? GuideTexts::StepsScreen : GuideTexts::AgeFeaturesScreen);
}

void TextPageScreen::Circle68Click()
{
    m_window.Pantalla(m_window.state().ReturnScreen);
    m_window.kit().setUnitHeight(m_memo, MemoHeight);
    m_window.state().FollowUpPage = 0;
}

void TextPageScreen::Circle69Click()
{
    const bool spanish = m_window.language().EnEspanol;
    const QString text = GuideTexts::copyText(GuideTexts::copyHeading(m_window.state().ReturnScreen, spanish),
                                              m_title->text(), m_memo->toPlainText());
    Memoria &memoria = m_window.memoria();
    memoria.clear();
    memoria.setText(text);
    memoria.copyToClipboard(m_window.platform());
    m_window.platform().notify(m_window.language().pick(QStringLiteral("Datos exportados al portapapeles."),
                                                        QStringLiteral("Data Exported to Clipboard.")));
}
