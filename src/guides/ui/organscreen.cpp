#include "guides/ui/organscreen.h"

#include "app/ui/links.h"
#include "app/core/platform.h"
#include "app/ui/host.h"
#include "app/core/memoria.h"
#include "app/ui/screenkit.h"
#include "app/core/language.h"

#include <QPlainTextEdit>

namespace {

// Overlay places on the organ map, organ 1..8: each marked-organ overlay is
// the size of the drawn organ button (64 x 64 with its outline) and centred on
// the button's hot spot.
const QRectF kOverlayBoxes[OrganTable::Count] = {
    {173.5, 183.5, 66, 66}, // CEREBRO, on Circle19
    {69.5, 183.5, 66, 66},  // OJO, on Circle8
    {233.5, 251.5, 66, 66}, // OIDO, on Circle25
    {5.5, 247.5, 66, 66},   // CORAZON, on Circle23
    {5.5, 343.5, 66, 66},   // RENAL, on Circle26
    {65.5, 411.5, 66, 66},  // DERMA, on Circle29
    {233.5, 339.5, 66, 66}, // DOLOR, on Circle28
    {169.5, 411.5, 66, 66}, // DIGESTIVO, on Circle30
};

// Link frames on the results screen, square over the numbered organ icons.
const QRectF kFrameBoxes[OrganTable::Count] = {
    {249, 113, 48, 48}, {250, 168, 48, 48}, {249, 221, 48, 48}, {250, 276, 48, 48},
    {250, 330, 48, 48}, {250, 384, 48, 48}, {250, 438, 48, 48}, {250, 493, 48, 48},
};

// The organ buttons of the ring, organ 1..8.
const char *const kOrganSpots[OrganTable::Count] = {"Circle19", "Circle8",  "Circle25", "Circle23",
                                                    "Circle26", "Circle29", "Circle28", "Circle30"};

QString overlaySource(int n)
{
    return QStringLiteral(":/overlays/organs/%1.svg").arg(OrganTable::overlayName(n).toLower());
}

} // namespace

OrganScreen::OrganScreen(Host &host) : m_host(host)
{
    setObjectName(QStringLiteral("OrganScreen"));
    ScreenBuilder map = host.builder(Screen::OrganCheckList);
    for (int n = 1; n <= OrganTable::Count; ++n) {
        SvgPicture *overlay = map.picture(OrganTable::overlayName(n), kOverlayBoxes[n - 1], overlaySource(n));
        overlay->hide();
        m_overlays[std::size_t(n - 1)] = overlay;
    }
    // The organ buttons lie above the marks, so that the one with the
    // keyboard shows its ring on a marked organ too, in dark blue: a crimson
    // ring would read as a mark.
    for (const char *name : {"Circle19", "Circle8", "Circle25", "Circle23", "Circle26", "Circle29", "Circle28",
                             "Circle30"}) {
        HotSpot *spot = host.hotSpot(QLatin1String(name));
        spot->raise();
        KeyboardUse::setRingColor(spot, Palette::darkBlue());
    }
    m_hombre = map.picture(QStringLiteral("HOMBRE"), {124, 275, 65, 100},
                           QStringLiteral(":/overlays/organs/hombre.svg"));
    m_mujer = map.picture(QStringLiteral("MUJER"), {126, 275, 60, 100}, QStringLiteral(":/overlays/organs/mujer.svg"));
    m_mujer->hide();

    ScreenBuilder results = host.builder(Screen::OrganResults);
    m_fabryText = new QPlainTextEdit(results.panel());
    m_fabryText->setObjectName(QStringLiteral("FabryText"));
    m_fabryText->setReadOnly(true);
    m_fabryText->setFrameShape(QFrame::NoFrame);
    m_fabryText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_fabryText->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: #2E5CE5; }"));
    host.kit().place(m_fabryText, {32, 110, 209, 431});
    host.kit().setFontSize(m_fabryText, 16);
    KeyboardUse::addRing(m_fabryText);
    for (int n = 1; n <= OrganTable::Count; ++n) {
        SvgPicture *frame = results.picture(OrganTable::frameName(n), kFrameBoxes[n - 1],
                                            QStringLiteral(":/overlays/organs/frame.svg"));
        frame->setClickable(true);
        frame->hide();
        connect(frame, &SvgPicture::clicked, this, [this, n] { m_host.web().FRClick(n); });
        m_frames[std::size_t(n - 1)] = frame;
    }
    // The list is read before the organs' links in the column beside it.
    ScreenKit::setKeyboardOrder(results.panel(), {QStringLiteral("Circle14"), QStringLiteral("Circle5"),
                                                  QStringLiteral("Circle11"), QStringLiteral("Circle12"),
                                                  QStringLiteral("Circle70"), QStringLiteral("FabryText")});

    auto on = [this](const char *name, void (OrganScreen::*handler)()) {
        if (HotSpot *spot = m_host.hotSpot(QLatin1String(name)))
            connect(spot, &HotSpot::clicked, this, handler);
    };
    on("Circle52", &OrganScreen::Circle52Click);
    on("Circle19", &OrganScreen::Circle19Click);
    on("Circle8", &OrganScreen::Circle8Click);
    on("Circle25", &OrganScreen::Circle25Click);
    on("Circle23", &OrganScreen::Circle23Click);
    on("Circle26", &OrganScreen::Circle26Click);
    on("Circle29", &OrganScreen::Circle29Click);
    on("Circle28", &OrganScreen::Circle28Click);
    on("Circle30", &OrganScreen::Circle30Click);
    on("Circle35", &OrganScreen::Circle35Click);
    on("Circle103", &OrganScreen::Circle103Click);
    on("Circle11", &OrganScreen::Circle11Click);
    connect(m_host.hotSpot(QStringLiteral("Circle93")), &HotSpot::clicked, this, &OrganScreen::changeSexRequested);
    connect(m_host.hotSpot(QStringLiteral("Circle94")), &HotSpot::clicked, this, &OrganScreen::clearAllRequested);

    for (int n = 1; n <= OrganTable::Count; ++n)
        m_spots[std::size_t(n - 1)] = m_host.hotSpot(QLatin1String(kOrganSpots[n - 1]));

    connect(&m_marks, &OrganMarks::changed, this, &OrganScreen::showMarks);
    showMarks();
}

void OrganScreen::showMarks()
{
    for (int n = 1; n <= OrganTable::Count; ++n)
        m_overlays[std::size_t(n - 1)]->setVisible(n == m_sweepOrgan || m_marks.marked(n));
    for (int n = 1; n <= OrganTable::Count; ++n)
        if (HotSpot *spot = m_spots[std::size_t(n - 1)])
            spoken::setChecked(spot, m_marks.marked(n));
}

void OrganScreen::Circle52Click()
{
    m_host.Pantalla(Screen::OrganCheckList);
    if (!m_firstOrganVisit)
        return;

    // First visit: a quick sweep around the ring shows which icons can be marked.
    HotSpot *results = m_host.hotSpot(QStringLiteral("Circle35"));
    if (results)
        results->hide();
    m_firstOrganVisit = false;
    Platform &platform = m_host.platform();
    // A click that arrives during the sweep is kept: the flash of an organ
    // ends with the organ as marked as it was before, or as the click left it.
    for (int n : OrganTable::sweepOrder()) {
        m_sweepOrgan = n;
        showMarks();
        platform.pause(50);
        m_sweepOrgan = 0;
        showMarks();
    }
    if (results)
        results->show();
    // Organs marked during the sweep now reach the pedigree.
    m_marks.setLinked();
}

void OrganScreen::toggleOrgan(int n)
{
    m_marks.toggle(n);
}

void OrganScreen::Circle35Click()
{
    m_fabryText->clear();
    for (SvgPicture *frame : m_frames)
        frame->hide();

    std::array<bool, OrganTable::Count> marked{};
    bool any = false;
    for (int n = 1; n <= OrganTable::Count; ++n) {
        marked[std::size_t(n - 1)] = organMarked(n);
        if (marked[std::size_t(n - 1)]) {
            m_frames[std::size_t(n - 1)]->show();
            any = true;
        }
    }
    m_fabryText->setPlainText(m_list.text(marked));

    const bool spanish = m_host.language().EnEspanol;
    if (any)
        m_host.Pantalla(Screen::OrganResults);
    else
        m_host.platform().notify(OrganTable::noSelectionMessage(spanish));
}

void OrganScreen::Circle103Click()
{
    m_host.platform().notify(OrganTable::infoMessage(m_host.language().EnEspanol));
}

void OrganScreen::Circle11Click()
{
    const bool spanish = m_host.language().EnEspanol;
    Memoria &memoria = m_host.memoria();
    memoria.clear();
    memoria.setText(OrganList::copyText(spanish, m_fabryText->toPlainText()));
    memoria.copyToClipboard(m_host.platform());
    m_host.platform().notify(OrganTable::copiedMessage(spanish));
}

void OrganScreen::LimpiaOrganos()
{
    m_marks.clear();
    for (SvgPicture *frame : m_frames)
        frame->hide();
}

void OrganScreen::ListadoEnfermedades()
{
    m_list.ListadoEnfermedades(m_host.language().EnEspanol);
}

void OrganScreen::showSexFigure(bool male)
{
    m_hombre->setVisible(male);
    m_mujer->setVisible(!male);
}
