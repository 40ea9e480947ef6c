#pragma once

#include "app/ui/host.h"

#include <QObject>
#include <QString>

class HotSpot;
class QGraphicsOpacityEffect;
class QPlainTextEdit;
class SvgPicture;
class TextLabel;

// The text page (screen 12): a title over a read-only memo, on which every
// guide page is read. Its back button returns to the screen that opened the
// page; its copy button puts the page on the clipboard under a heading that
// names the guide.
class TextPageScreen : public QObject
{
    Q_OBJECT
public:
    TextPageScreen(Host &host, QObject *parent);

    // Height of the memo as designed; a page with web references shortens
    // it to uncover the references button below.
    static constexpr double MemoHeight = 427;
    static constexpr double MemoHeightWithReferences = 333;
    // Inner margins of the title, in panel units.
    static constexpr double TitleMarginLeft = 8;
    static constexpr double TitleMarginRight = 16;

    // Shows the page the request describes, in its fonts. A page with web
    // references shortens the memo and shows the references caption; a page
    // without leaves the memo's height and the caption as they are (leaving
    // a page with references resets them).
    void open(const TextPage &page);
    // A page of the steps guide (P10) or of the clinical features by age, in
    // the fonts last set; the memo's height and the references stay as they
    // are.
    void Diagnostic(const QString &T, const QString &S, bool P10);
    void setFontSizes(double title, double body);

    // Back to the page's designed height with no follow-up topic: on leaving
    // the page through its back button or a home button.
    void reset();

    // The screen the back button returns to.
    Screen returnScreen() const { return m_page.returnScreen; }
    // The follow-up topic whose references the page offers, 0 for none.
    int followUpPage() const { return m_page.followUpPage; }

    // The highlight frame around the references button: shown at the given
    // opacity (1 = full strength), or hidden at full strength.
    void highlightReferences(double opacity);
    void clearReferencesHighlight();

    void Circle68Click();
    void Circle69Click();

signals:
    // The references button, its caption or its frame was clicked, with the
    // follow-up topic the page shows (0 for none).
    void referencesRequested(int followUpPage);

private:
    void build();
    void show(const TextPage &page);
    void requestReferences();

    Host &m_host;
    TextLabel *m_title = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TextLabel *m_caption = nullptr;
    SvgPicture *m_frame = nullptr;
    HotSpot *m_references = nullptr; // BOTREF
    QGraphicsOpacityEffect *m_frameOpacity = nullptr;
    TextPage m_page;
};
