#pragma once

#include <QObject>

class TextPageScreen;
class Host;
struct GuidePage;

// The steps in the detection (screen 10) and the clinical features by age
// (screen 11): each numbered octagon opens its page on the text page.
class DiagnosticGuides : public QObject
{
    Q_OBJECT
public:
    DiagnosticGuides(Host &host, TextPageScreen &textPage, QObject *parent);

    // Steps 1 to 6
    void Circle43Click();
    void Circle42Click();
    void Circle44Click();
    void Circle57Click();
    void Circle58Click();
    void Circle56Click();
    // Childhood, early adulthood, later adulthood
    void Circle61Click();
    void Circle63Click();
    void Circle64Click();

private:
    void bind(const char *name, void (DiagnosticGuides::*handler)());
    void openPage(const GuidePage &page, bool P10);

    Host &m_host;
    TextPageScreen &m_textPage;
};
