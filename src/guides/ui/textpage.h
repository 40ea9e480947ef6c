#pragma once

#include "app/ui/host.h"

#include <QObject>
#include <QString>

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

    // Height of the memo as designed; follow-up pages shorten it.
    static constexpr double MemoHeight = 427;
    // Inner margins of the title, in panel units.
    static constexpr double TitleMarginLeft = 8;
    static constexpr double TitleMarginRight = 16;

    // Sets the font sizes, fills the page and shows it.
    void open(const TextPage &page);
    // Fills the page and shows it; the back button will return to
    // returnScreen. Leaves the font sizes, the memo's height, the references
    // button and the follow-up page number as they are.
    void fill(const QString &title, const QString &body, Screen returnScreen);
    // A page of the steps guide (P10) or of the clinical features by age.
    void Diagnostic(const QString &T, const QString &S, bool P10);
    void setFontSizes(double title, double body);

    // Back to the page's designed height with no follow-up topic: on leaving
    // the page through its back button or a home button.
    void reset();

    // The memo, and the references button's caption and highlight frame
    // below it, which a follow-up page uncovers.
    QPlainTextEdit *memo() const { return m_memo; }
    TextLabel *referencesCaption() const { return m_caption; }
    SvgPicture *referencesFrame() const { return m_frame; }

    void Circle68Click();
    void Circle69Click();

signals:
    // The references button, its caption or its frame was clicked.
    void referencesRequested();

private:
    void build();

    Host &m_host;
    TextLabel *m_title = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TextLabel *m_caption = nullptr;
    SvgPicture *m_frame = nullptr;
};
