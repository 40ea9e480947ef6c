#include "guides/ui/textpage.h"

#include "app/core/platform.h"
#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/core/texts.h"
#include "app/ui/screenkit.h"
#include "guides/core/guidetexts.h"

#include <QGraphicsOpacityEffect>
#include <QPlainTextEdit>

TextPageScreen::TextPageScreen(Host &host, QObject *parent) : QObject(parent), m_host(host)
{
    setObjectName(QStringLiteral("TextPageScreen"));
    build();
    connect(host.hotSpot(QStringLiteral("Circle68")), &HotSpot::clicked, this, &TextPageScreen::Circle68Click);
    connect(host.hotSpot(QStringLiteral("Circle69")), &HotSpot::clicked, this, &TextPageScreen::Circle69Click);
}

void TextPageScreen::build()
{
    ScreenBuilder m12 = m_host.builder(Screen::TextPage);
    m_title = m12.label(QStringLiteral("Titol"), {0, 58, 313, 37}, QStringLiteral("Arial"), 14, Palette::darkBlue(),
                        Qt::AlignCenter);
    m_title->setWordWrap(true);

    m_memo = new QPlainTextEdit(m12.panel());
    m_memo->setObjectName(QStringLiteral("P12Txt"));
    m_memo->setReadOnly(true);
    m_memo->setTabChangesFocus(true);
    KeyboardUse::addRing(m_memo);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_host.kit().place(m_memo, {40, 108, 257, MemoHeight});
    m_host.kit().setFontSize(m_memo, 14);

    // The references button under the memo, its highlight frame and caption.
    m_references = m_host.placeHotSpot("BOTREF", m12.panel());
    connect(m_references, &HotSpot::clicked, this, &TextPageScreen::requestReferences);
    m_frame = m12.picture(QStringLiteral("BLinkRef"), {57, 458, 221, 59}, QStringLiteral(":/overlays/guides/blinkref.svg"));
    m_frame->setClickable(true);
    m_host.kit().describe(m_frame, TextId::SpotReferencesOnTheWeb);
    m_frame->hide();
    m_frameOpacity = new QGraphicsOpacityEffect(m_frame);
    m_frameOpacity->setOpacity(1.0);
    m_frame->setGraphicsEffect(m_frameOpacity);
    m_caption = m12.label(QStringLiteral("RefText"), {64, 464, 209, 45}, QStringLiteral("Arial"), 14,
                          Palette::argb(0xFFA1065C), Qt::AlignCenter, QStringLiteral("         REFERENCIAS"));
    m_caption->setClickable(true);
    // Drawn without its leading blanks, centred on the button the picture
    // draws, right of the button's book.
    m_caption->setFitWidth(140, 11);
    m_host.kit().describe(m_caption, TextId::GuideWebReferences);
    m_caption->hide();
    connect(m_frame, &SvgPicture::clicked, this, &TextPageScreen::requestReferences);
    connect(m_caption, &TextLabel::clicked, this, &TextPageScreen::requestReferences);
    // The button's hot spot takes the keyboard for its frame and caption,
    // and only while the memo leaves the button uncovered.
    m_frame->setFocusPolicy(Qt::NoFocus);
    m_caption->setFocusPolicy(Qt::NoFocus);
    m_references->hide();

    // The memo lies over the references button: at its full height it hides
    // the button, and a follow-up page uncovers it by shortening the memo.
    m_memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: #1B2F8E; }"));
    m_memo->raise();
    // A long title wraps into two lines and shrinks until it keeps inside
    // the title bar.
    m_title->setFitWidth(313 - TitleMarginLeft - TitleMarginRight, 11, 2);
}

void TextPageScreen::reset()
{
    m_host.kit().setUnitHeight(m_memo, MemoHeight);
    m_references->hide();
    m_page.followUpPage = 0;
}

void TextPageScreen::setFontSizes(double title, double body)
{
    m_host.kit().setFontSize(m_title, title);
    m_host.kit().setFontSize(m_memo, body);
}

void TextPageScreen::open(const TextPage &page)
{
    setFontSizes(page.titleFontSize, page.bodyFontSize);
    if (page.followUpPage != 0) {
        m_host.kit().setUnitHeight(m_memo, MemoHeightWithReferences);
        m_references->show();
        m_caption->setText(m_host.language().text(TextId::FollowUpReferencesCaption));
        m_caption->show();
    }
    show(page);
}

void TextPageScreen::Diagnostic(const QString &T, const QString &S, bool P10)
{
    TextPage page = m_page;
    page.title = T;
    page.body = S;
    page.returnScreen = P10 ? Screen::DetectionSteps : Screen::FeaturesByAge;
    show(page);
}

void TextPageScreen::show(const TextPage &page)
{
    m_page = page;
    // The title's box overhangs the panel's right edge; long titles wrap
    // inside the visible part of the title bar.
    const ScreenKit &kit = m_host.kit();
    m_title->setContentsMargins(kit.toPixels(TitleMarginLeft), 0, kit.toPixels(TitleMarginRight), 0);
    m_title->setText(page.title);
    m_memo->setPlainText(page.body);
    m_host.Pantalla(Screen::TextPage);
}

void TextPageScreen::highlightReferences(double opacity)
{
    m_frameOpacity->setOpacity(opacity);
    m_frame->show();
}

void TextPageScreen::clearReferencesHighlight()
{
    m_frameOpacity->setOpacity(1.0);
    m_frame->hide();
}

void TextPageScreen::requestReferences()
{
    emit referencesRequested(m_page.followUpPage);
}

void TextPageScreen::Circle68Click()
{
    m_host.Pantalla(m_page.returnScreen);
    reset();
}

void TextPageScreen::Circle69Click()
{
    const bool spanish = m_host.language().EnEspanol;
    const QString text = GuideTexts::copyText(GuideTexts::copyHeading(m_page.returnScreen, spanish),
                                              m_title->text(), m_memo->toPlainText());
    Memoria &memoria = m_host.memoria();
    memoria.clear();
    memoria.setText(text);
    memoria.copyToClipboard(m_host.platform());
    m_host.platform().notify(m_host.language().text(TextId::DataCopiedNotice));
}
