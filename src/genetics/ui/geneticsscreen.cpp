/*
 * Builds the genetics screen and keeps it in step with one shared Pedigree. Each family place gets
 * a male and a female picture sharing one box, plus an invisible marker circle, under a chart view
 * that draws the pedigree over them. Any Pedigree change runs render(), which shows the picture
 * matching each place's sex, shows or hides the markers, relabels the three buttons and refreshes
 * every control's spoken name, state and click hint. Clicks on pictures, markers and host hot
 * spots cycle a member's test through memberClick, which announces the relatives' changes on the
 * relatives button. Removing, clearing and quitting ask first when a result or unsaved family
 * would be lost.
 */
#include "genetics/ui/geneticsscreen.h"

#include "app/core/platform.h"
#include "app/core/language.h"
#include "app/core/texts.h"
#include "app/ui/screenkit.h"
#include "genetics/core/genetictext.h"
#include "genetics/ui/familyeditor.h"
#include "genetics/ui/pedigreechart.h"
#include "app/ui/hotspot.h"
#include "app/ui/textlabel.h"
#include "app/ui/shape.h"
#include "app/ui/svgpicture.h"
#include "app/ui/screenaccessibility.h"
#include "guides/core/organmarks.h"

namespace {


// Maps an art name to its resource path, e.g. art("male") gives ":/overlays/genetics/male.svg".
QString art(const char *name)
{
    return QStringLiteral(":/overlays/genetics/%1.svg").arg(QLatin1String(name));
}

// Every member picture uses this one box size; only the positions below differ between places.
constexpr double kMemberWidth = 48;
constexpr double kMemberHeight = 70;

// Neighbouring slots are 48 apart, the same as kMemberWidth, so the pictures in a row abut. Each
// array has one entry per slot, which the constructor's loops index with i below the slot count.
const double kSiblingX[Pedigree::SiblingSlots] = {113, 161, 209, 257};
const double kChildX[Pedigree::ChildSlots] = {25, 73, 121, 169, 217};

} // namespace

GeneticsScreen::GeneticsScreen(Host &host, const OrganMarks &organs)
    : m_host(host), m_organs(organs)
{
    setObjectName(QStringLiteral("GeneticsScreen"));
    ScreenBuilder b = host.builder(Screen::Genetics);

    // The descent arrow lies under the pictures it joins.
    m_arrow = b.picture(QStringLiteral("hijos"), {8, 280, 97, 105}, art("descent-arrow"));

    // The patient sits on the siblings' row at y 224, the partner 8 higher at 216, and the
    // children further down at 392.
    m_patient = memberPictures(QStringLiteral("gmyo"), QStringLiteral("gfyo"), {9, 224, kMemberWidth, kMemberHeight},
                               art("patient-male"), art("patient-female"), Pedigree::Patient);
    m_partner = memberPictures(QStringLiteral("gmpar"), QStringLiteral("gfpar"),
                               {57, 216, kMemberWidth, kMemberHeight}, art("male"), art("female"), Pedigree::Partner);
    // Slot i takes names numbered from one: slot 0 gets "gmh1" and "gfh1" and stands for
    // Pedigree::siblingMember(0).
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        m_siblings[std::size_t(i)] =
            memberPictures(QStringLiteral("gmh%1").arg(i + 1), QStringLiteral("gfh%1").arg(i + 1),
                           {kSiblingX[i], 224, kMemberWidth, kMemberHeight}, art("male"), art("female"),
                           Pedigree::siblingMember(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        m_children[std::size_t(i)] =
            memberPictures(QStringLiteral("gmhj%1").arg(i + 1), QStringLiteral("gfhj%1").arg(i + 1),
                           {kChildX[i], 392, kMemberWidth, kMemberHeight}, art("child-male"), art("child-female"),
                           Pedigree::childMember(i));

    // The drawn layer of the chart lies over the pictures and lets clicks through.
    m_chart = new PedigreeChartView(m_pedigree, host.language(), b.panel());
    // The chart covers the whole panel. The event filter on the panel resizes it again whenever
    // the panel is resized.
    m_chart->setGeometry(b.panel()->rect());
    b.panel()->installEventFilter(this);
    m_chart->show();

    // render() and describeMembers() read m_markers for every member index below MemberCount, so
    // each of those entries needs a marker. Sibling i is named fab(23+i) and child i fab(31+i),
    // e.g. "fab23" and "fab31" for the first of each.
    m_markers[Pedigree::Father] = marker(QStringLiteral("fab11"), Pedigree::Father);
    m_markers[Pedigree::Mother] = marker(QStringLiteral("fab12"), Pedigree::Mother);
    m_markers[Pedigree::Patient] = marker(QStringLiteral("fab21"), Pedigree::Patient);
    m_markers[Pedigree::Partner] = marker(QStringLiteral("fabx2"), Pedigree::Partner);
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        m_markers[std::size_t(Pedigree::siblingMember(i))] =
            marker(QStringLiteral("fab%1").arg(23 + i), Pedigree::siblingMember(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        m_markers[std::size_t(Pedigree::childMember(i))] =
            marker(QStringLiteral("fab%1").arg(31 + i), Pedigree::childMember(i));

    // The relatives to test and the copy of the family summary: a light
    // button that takes the click and the keyboard, its words over it.
    auto button = [&](const QString &name, const QRectF &box, TextLabel **label, Shape **face,
                      void (GeneticsScreen::*handler)()) {
        *face = b.rectangle(name, box, QColor(255, 255, 255, 210));
        (*face)->setCorners(0.2, 0.4);
        (*face)->setOutline(Palette::crimson(), 1);
        (*face)->setClickable(true);
        // The label is made after the face with the same box. It lets mouse events through and
        // takes no focus, so both the click and the keyboard reach the face beneath it.
        connect(*face, &Shape::clicked, this, handler);
        *label = b.label(name + QStringLiteral("Text"), box, QStringLiteral("Arial"), 7.5, Palette::crimson(),
                         Qt::AlignCenter);
        (*label)->setWordWrap(true);
        (*label)->setFocusPolicy(Qt::NoFocus);
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    // The three buttons form one column at x 214: family editor, relatives to test, copy.
    button(QStringLiteral("GenFamily"), {214, 151, 88, 21}, &m_familyLabel, &m_familySpot,
           &GeneticsScreen::familyClick);
    button(QStringLiteral("GenRelatives"), {214, 174, 88, 22}, &m_relativesLabel, &m_relativesSpot,
           &GeneticsScreen::relativesClick);
    button(QStringLiteral("GenCopy"), {214, 198, 88, 19}, &m_copyLabel, &m_copySpot, &GeneticsScreen::copyClick);

    // The English caption shown here is replaced by the translated one in retranslate().
    m_alert = b.label(QStringLiteral("AlertGen"), {8, 72, 257, 49}, QStringLiteral("Arial Rounded MT Bold"), 14,
                      alertColor(), Qt::AlignCenter, QStringLiteral("NOT INDICATED FOR GENETIC COUNSELING"));
    m_alert->setWordWrap(true);
    QFont bold = m_alert->font();
    bold.setBold(true);
    m_alert->setFont(bold);

    connectHotSpots();
    // Every change to the family redraws the screen. A change to the organ marks passes the organ
    // state on to the pedigree through CompruebaFABRY.
    connect(&m_pedigree, &Pedigree::changed, this, &GeneticsScreen::render);
    connect(&m_organs, &OrganMarks::changed, this, &GeneticsScreen::CompruebaFABRY);

    // Shows the family's current state at once, before any change signal arrives.
    render();
}

// One colour serves both as the alert's resting colour and as the bright step of the flash in
// Circle77Click.
QColor GeneticsScreen::alertColor()
{
    return Palette::argb(0xFF6897EC);
}

// Both pictures start hidden; render() shows at most one of them, according to the member's sex. A
// click on either sends the Father to Circle89Click, which adds his notice, and every other member
// to memberClick.
GeneticsScreen::MemberPictures GeneticsScreen::memberPictures(const QString &maleName, const QString &femaleName,
                                                              const QRectF &box, const QString &maleSource,
                                                              const QString &femaleSource, int member)
{
    ScreenBuilder b = m_host.builder(Screen::Genetics);
    MemberPictures pictures{b.picture(maleName, box, maleSource), b.picture(femaleName, box, femaleSource)};
    for (SvgPicture *picture : {pictures.male, pictures.female}) {
        picture->hide();
        picture->setClickable(true);
        connect(picture, &SvgPicture::clicked, this, [this, member] {
            if (member == Pedigree::Father)
                Circle89Click();
            else
                memberClick(member);
        });
    }
    return pictures;
}

Shape *GeneticsScreen::marker(const QString &name, int member)
{
    // Drawn by the chart view: the control itself paints nothing.
    Shape *shape = m_host.builder(Screen::Genetics).circle(name, PedigreeChart::markerBox(member), QColor(),
                                                           QColor(), 0);
    // Stays hidden until render() finds the member present and at some known risk.
    shape->hide();
    shape->setClickable(true);
    connect(shape, &Shape::clicked, this, [this, member] {
        if (member == Pedigree::Father)
            Circle89Click();
        else
            memberClick(member);
    });
    return shape;
}

// Hot spots the host cannot find are skipped, so no connection is made for them. The three spots
// kept below may therefore be null; describeMembers() skips null controls.
void GeneticsScreen::connectHotSpots()
{
    auto on = [this](const char *name, void (GeneticsScreen::*handler)()) {
        if (HotSpot *spot = m_host.hotSpot(QLatin1String(name)))
            connect(spot, &HotSpot::clicked, this, handler);
    };
    on("Circle77", &GeneticsScreen::Circle77Click);
    on("Circle91", &GeneticsScreen::Circle91Click);
    on("Circle92", &GeneticsScreen::Circle92Click);
    on("Circle118", &GeneticsScreen::Circle118Click);
    // The patient's hot spot is wired to gmyoClick, not memberClick.
    on("Circle117", &GeneticsScreen::gmyoClick);
    on("Circle89", &GeneticsScreen::Circle89Click);
    on("Circle90", &GeneticsScreen::Circle90Click);
    on("Circle83", &GeneticsScreen::Circle83Click);
    on("Circle85", &GeneticsScreen::Circle85Click);
    on("Circle87", &GeneticsScreen::Circle87Click);
    on("Circle84", &GeneticsScreen::Circle84Click);
    on("Circle86", &GeneticsScreen::Circle86Click);
    on("Circle88", &GeneticsScreen::Circle88Click);
    m_patientSpot = m_host.hotSpot(QStringLiteral("Circle117"));
    m_fatherSpot = m_host.hotSpot(QStringLiteral("Circle89"));
    m_motherSpot = m_host.hotSpot(QStringLiteral("Circle90"));
}

void GeneticsScreen::CompruebaFABRY()
{
    // Hands the pedigree whether any organ is marked and whether the marks are linked.
    m_pedigree.CompruebaFABRY(m_organs.any(), m_organs.linked());
}

void GeneticsScreen::retranslate()
{
    // Only the alert is set here. render() relabels the buttons and rewrites the spoken texts in
    // the new language.
    const Language &language = m_host.language();
    m_alert->setText(language.text(TextId::GeneticsNotIndicated));
    render();
}

bool GeneticsScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize of the chart's parent matters. The event is still passed on, so the panel
    // handles it as before.
    if (event->type() == QEvent::Resize && m_chart && watched == m_chart->parentWidget())
        m_chart->setGeometry(m_chart->parentWidget()->rect());
    return QObject::eventFilter(watched, event);
}

// Gives every control that stands for a present member the same spoken name, spoken state and a
// hint naming what the next click will set.
void GeneticsScreen::describeMembers()
{
    using Test = Pedigree::Test;
    const Language &language = m_host.language();
    // The marker always comes first. The patient adds a hot spot and both pictures, each parent
    // only a hot spot, and the partner only the pictures. Any other member below FirstChild is a
    // sibling counted from FirstSibling; the rest are children, e.g. FirstChild+2 maps to
    // m_children[2].
    auto controlsOf = [&](int member) -> std::vector<QWidget *> {
        std::vector<QWidget *> out{m_markers[std::size_t(member)]};
        auto add = [&](const MemberPictures &pictures) {
            out.push_back(pictures.male);
            out.push_back(pictures.female);
        };
        switch (member) {
        case Pedigree::Patient: out.push_back(m_patientSpot); add(m_patient); break;
        case Pedigree::Father: out.push_back(m_fatherSpot); break;
        case Pedigree::Mother: out.push_back(m_motherSpot); break;
        case Pedigree::Partner: add(m_partner); break;
        default:
            if (member < Pedigree::FirstChild)
                add(m_siblings[std::size_t(member - Pedigree::FirstSibling)]);
            else
                add(m_children[std::size_t(member - Pedigree::FirstChild)]);
        }
        return out;
    };
    auto testWords = [&](Test test) {
        switch (test) {
        case Test::VariantFound: return language.text(TextId::GenTestFound);
        case Test::NoVariant: return language.text(TextId::GenTestNotFound);
        case Test::Untested: break;
        }
        // Untested and any value the switch leaves out fall through to the untested wording.
        return language.text(TextId::GenStateUntested);
    };
    for (int member = 0; member < Pedigree::MemberCount; ++member) {
        if (m_pedigree.sexOf(member) == Pedigree::Sex::None)
            continue; // an empty place shows nobody
        const QString name = GeneticText::spokenMember(m_pedigree, member, language);
        const QString state =
            GeneticText::stateWords(m_pedigree.status(member), m_pedigree.sexOf(member), language);
        // Names the result the next click would set: nextTest applied to the member's current
        // test.
        const QString click =
            language.text(TextId::GenClickCycle).arg(testWords(Pedigree::nextTest(m_pedigree.test(member))));
        for (QWidget *control : controlsOf(member)) {
            if (!control)
                continue;
            spoken::setName(control, name);
            spoken::setValueOnly(control, state);
            spoken::setDescription(control, click);
        }
    }
}

void GeneticsScreen::render()
{
    using Sex = Pedigree::Sex;
    // A place with Sex::None hides both of its pictures.
    auto showMember = [](const MemberPictures &pictures, Sex sex) {
        pictures.male->setVisible(sex == Sex::Male);
        pictures.female->setVisible(sex == Sex::Female);
    };
    showMember(m_patient, m_pedigree.patientPicture());
    showMember(m_partner, m_pedigree.partnerPicture());
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        showMember(m_siblings[std::size_t(i)], m_pedigree.sibling(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        showMember(m_children[std::size_t(i)], m_pedigree.child(i));
    m_arrow->setVisible(m_pedigree.descentArrow());
    // A marker's place is there while the member is: it reads the member's state.
    for (int member = 0; member < Pedigree::MemberCount; ++member)
        m_markers[std::size_t(member)]->setVisible(m_pedigree.sexOf(member) != Sex::None &&
                                                   m_pedigree.status(member).state !=
                                                       Pedigree::State::NoKnownRisk);
    // With 3 relatives to test the label reads the button text followed by " (3)"; with none it is
    // the plain button text.
    const int count = GeneticText::relativesToTest(m_pedigree, m_host.language()).size();
    m_relativesLabel->setText(count ? QStringLiteral("%1 (%2)")
                                          .arg(m_host.language().text(TextId::GenRelativesButton))
                                          .arg(count)
                                    : m_host.language().text(TextId::GenRelativesButton));
    m_copyLabel->setText(m_host.language().text(TextId::GenCopyButton));
    m_familyLabel->setText(m_host.language().text(TextId::FamEdOpenButton));
    // The spoken names copy the visible labels, so they must come after the setText calls above.
    spoken::setName(m_relativesSpot, m_relativesLabel->text());
    spoken::setName(m_copySpot, m_copyLabel->text());
    spoken::setName(m_familySpot, m_familyLabel->text());
    m_chart->update();
    // Runs last, so the spoken texts read the state just drawn.
    describeMembers();
}

void GeneticsScreen::memberClick(int member)
{
    // The statuses and the member's index are taken before the cycle, so changesSentence can
    // compare the family before and after.
    const std::vector<Pedigree::Status> before = GeneticText::allStatuses(m_pedigree);
    const int index = m_pedigree.indexOf(member);
    m_pedigree.cycleTest(member);
    // The others' changes, said once in a sentence by the relatives button.
    const QString sentence = GeneticText::changesSentence(m_pedigree, before, index, m_host.language());
    // Stored even when empty, which clears the sentence left by an earlier click.
    m_lastChanges = sentence;
    if (!sentence.isEmpty()) {
        spoken::setDescription(m_relativesSpot, sentence);
        spoken::announce(m_relativesSpot);
    }
}

QString GeneticsScreen::clearingNote() const
{
    // A held test result takes precedence. Otherwise a note is given only for unsaved edits to a
    // family larger than the chart, and an empty string means nothing would be lost.
    if (m_pedigree.holdsTestResult())
        return m_host.language().text(TextId::GenClearChartNote);
    // Relatives beyond the chart's places, or edits not saved.
    if (m_pedigree.modified() && m_pedigree.holdsMoreThanTheChart())
        return m_host.language().text(TextId::GenClearFamilyNote);
    return {};
}

void GeneticsScreen::relativesClick()
{
    const Language &language = m_host.language();
    TextPage page;
    page.title = language.text(TextId::GenRelativesTitle);
    page.titleFontSize = 18;
    page.body = GeneticText::relativesPage(m_pedigree, language);
    page.bodyFontSize = 12;
    // The requested page leads back to this screen.
    page.returnScreen = Screen::Genetics;
    emit textPageRequested(page);
}

void GeneticsScreen::copyClick()
{
    const Language &language = m_host.language();
    m_host.platform().copyToClipboard(GeneticText::familySummary(m_pedigree, language));
    m_host.platform().notify(language.text(TextId::GenCopied));
}

void GeneticsScreen::Circle87Click()
{
    // Removing a result loses data: the safe answer is the default.
    if (m_pedigree.lastSiblingHoldsResult() &&
        !m_host.platform().askToDiscard(m_host.language().text(TextId::GenRemoveMemberQuestion)))
        return;
    // When the last sibling holds no result it is removed without asking.
    m_pedigree.removeLastSibling();
}

void GeneticsScreen::Circle88Click()
{
    if (m_pedigree.lastChildHoldsResult()) {
        // The wording depends on whether removing the last child also takes the partner's result.
        const TextId question = m_pedigree.lastChildTakesPartnerResult() ? TextId::GenRemovePartnerQuestion
                                                                         : TextId::GenRemoveMemberQuestion;
        if (!m_host.platform().askToDiscard(m_host.language().text(question)))
            return;
    }
    m_pedigree.removeLastChild();
}

void GeneticsScreen::familyClick()
{
    // The editor lives on the stack and exec() blocks until it closes. m_editor points to it only
    // while it is open and is reset before the object goes away.
    FamilyEditor editor(m_host, m_pedigree, m_chart->window());
    m_editor = &editor;
    editor.exec();
    m_editor = nullptr;
}

bool GeneticsScreen::hasUnsavedFamily() const
{
    // A chart with no result and nobody but the patient and the parents
    // holds nothing worth a question.
    return m_pedigree.modified() && (m_pedigree.holdsTestResult() || m_pedigree.holdsMoreThanTheChart());
}

bool GeneticsScreen::mayQuit()
{
    return !hasUnsavedFamily() || m_host.platform().askToDiscard(m_host.language().text(TextId::FamEdQuitUnsaved));
}

void GeneticsScreen::Circle77Click()
{
    // The screen is shown first, so the flash that follows is seen.
    m_host.Pantalla(Screen::Genetics);

    // Flash the caveat: black, then light blue three times, ending light blue.
    Platform &platform = m_host.platform();
    m_alert->setTextColor(Qt::black);
    // The pauses come to 3 × (400 + 100) + 800 = 2300 units in all.
    for (int i = 0; i < 3; ++i) {
        platform.pause(400);
        m_alert->setTextColor(alertColor());
        platform.pause(100);
        m_alert->setTextColor(Qt::black);
    }
    platform.pause(800);
    m_alert->setTextColor(alertColor());
}

void GeneticsScreen::Circle91Click()
{
    const Language &language = m_host.language();
    QString question = language.text(TextId::ClearAllQuestion);
    // The question is extended only when clearingNote() has something to add.
    if (!clearingNote().isEmpty())
        question = language.text(TextId::GenQuestionWithNote).arg(question, clearingNote());
    if (!m_host.platform().askToDiscard(question))
        return;
    // Clears the family only after the user agrees; listeners then learn of it through clearedAll.
    m_pedigree.LimpiaFabryGen();
    emit clearedAll();
}

void GeneticsScreen::Circle92Click()
{
    const Language &language = m_host.language();
    const bool onGenetics = m_host.currentScreen() == Screen::Genetics;
    // The question depends on whether the genetics screen is the current one.
    QString question = onGenetics ? language.text(TextId::GeneticsChangeSexAndClearQuestion)
                                  : language.text(TextId::ChangeSexQuestion);
    const bool loses = !clearingNote().isEmpty();
    if (loses)
        question = language.text(TextId::GenQuestionWithNote).arg(question, clearingNote());
    // When data would be lost, the discard question is used; otherwise it is a plain question.
    if (!(loses ? m_host.platform().askToDiscard(question) : m_host.platform().ask(question)))
        return;
    // Emitting before CompruebaFABRY lets directly connected receivers act on the sex change
    // before the pedigree is checked again.
    emit sexChangeConfirmed();
    CompruebaFABRY();
}

void GeneticsScreen::Circle89Click()
{
    // Cycles the father's test first; the notice below then reads the new result.
    memberClick(Pedigree::Father);
    // He cannot be his son's source, but his own line applies.
    if (m_pedigree.patientPicture() == Pedigree::Sex::Male &&
        m_pedigree.test(Pedigree::Father) == Pedigree::Test::VariantFound)
        m_host.platform().notify(GeneticText::fatherOfSonNotice(m_host.language().EnEspanol));
}

void GeneticsScreen::Circle118Click()
{
    // When EnEspanol is true the body is set at 12 points, otherwise at 13.
    const bool spanish = m_host.language().EnEspanol;
    TextPage page;
    page.title = GeneticText::title(spanish);
    page.titleFontSize = 18;
    page.body = GeneticText::body(spanish);
    page.bodyFontSize = spanish ? 12 : 13;
    page.returnScreen = Screen::Genetics;
    emit textPageRequested(page);
}
