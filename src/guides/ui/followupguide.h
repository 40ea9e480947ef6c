#pragma once

#include <QObject>
#include <QString>

class QTimer;
class TextPageScreen;
class Host;
struct TextPage;

// The follow-up guide (screen 15): five topics, each opened on the text page
// with a shorter memo that frees the references button below it. The
// button's highlight frame stays a second at full strength, then fades out.
class FollowUpGuide : public QObject
{
    Q_OBJECT
public:
    FollowUpGuide(Host &host, TextPageScreen &textPage, QObject *parent);

    static constexpr int PauseMs = 1000;
    static constexpr int FadeStepMs = 125;
    static constexpr int FadeSteps = 9;

    // Opens a follow-up topic on the text page and highlights its references
    // button.
    void followup(const TextPage &page);

    void CLK1Click() { openTopic(1); }
    void CLK2Click() { openTopic(2); }
    void CLK3Click() { openTopic(3); }
    void CLK4Click() { openTopic(4); }
    void CLK5Click() { openTopic(5); }
    // One tick of the fade of the highlight frame.
    void Timer3Timer();

    QTimer *timer3() const { return m_timer3; }

signals:
    // The renal follow-up button: the renal follow-up screen, opened from here.
    void renalFollowUpRequested();

private:
    void openTopic(int n);

    Host &m_host;
    TextPageScreen &m_textPage;
    QTimer *m_timer3;
    // Fading steps taken since the frame was last shown at full strength.
    int m_fadeStep = 0;
};
