#pragma once

#include <QObject>

class QWidget;
class SvgPicture;
class Shape;
class Host;
class TextLabel;

// The high-risk screening screen (screen 13): five situations, each ticked
// by its marker or its text; a ticked situation shows its check mark and its
// dial in the result box. The selection is what is shown: nothing else is
// kept.
class HighRiskScreen : public QObject
{
    Q_OBJECT
public:
    HighRiskScreen(Host &host, QObject *parent);

    // Shows the rings of the result box exactly while a dial is shown.
    void DibujaCirculo();
    // Writes the screen's texts in the language now chosen.
    void retranslate();

private:
    void build();
    void toggle(int n);

    Host &m_host;
    TextLabel *m_title = nullptr;
    TextLabel *m_instruction = nullptr;
    TextLabel *m_situations[5] = {};
    TextLabel *m_caption = nullptr;
    TextLabel *m_scaleNote = nullptr;
    SvgPicture *m_checks[5] = {};
    QWidget *m_rowButtons[5] = {}; // each row's hot spot, read as a check box
    SvgPicture *m_dials[5] = {};
    Shape *m_ring = nullptr;
    Shape *m_ringEdge = nullptr;
};
