#pragma once

#include <QObject>

class DiagnosticGuides;
class FollowUpGuide;
class HighRiskScreen;
class TextPageScreen;
class Host;

// The clinical guides on the window: the text page, the steps and age
// guides, the follow-up guide and the high-risk screening screen.
class ClinicalGuides : public QObject
{
    Q_OBJECT
public:
    explicit ClinicalGuides(Host &host);

    TextPageScreen &textPage() { return *m_textPage; }
    DiagnosticGuides &diagnosticGuides() { return *m_diagnostic; }
    FollowUpGuide &followUp() { return *m_followUp; }
    HighRiskScreen &highRisk() { return *m_highRisk; }

private:
    TextPageScreen *m_textPage;
    DiagnosticGuides *m_diagnostic;
    FollowUpGuide *m_followUp;
    HighRiskScreen *m_highRisk;
};
