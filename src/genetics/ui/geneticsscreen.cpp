#include "genetics/ui/geneticsscreen.h"

#include "app/core/platform.h"
#include "app/core/language.h"
#include "app/core/texts.h"
#include "app/ui/screenkit.h"
#include "genetics/core/genetictext.h"
#include "guides/core/organmarks.h"

namespace {


QString art(const char *name)
{
    return QStringLiteral(":/overlays/genetics/%1.svg").arg(QLatin1String(name));
}

constexpr double kMemberWidth = 48;
constexpr double kMemberHeight = 70;
constexpr double kMarkerSize = 15;
constexpr double kMarkerOutline = 1.5;

const double kSiblingX[Pedigree::SiblingSlots] = {113, 161, 209, 257};
const double kChildX[Pedigree::ChildSlots] = {25, 73, 121, 169, 217};
const double kSiblingMarkerX[Pedigree::SiblingSlots] = {130, 178, 226, 274};
const double kChildMarkerX[Pedigree::ChildSlots] = {42, 90, 138, 186, 234};

} // namespace

GeneticsScreen::GeneticsScreen(Host &host, const OrganMarks &organs)
    : m_host(host), m_organs(organs)
{
    setObjectName(QStringLiteral("GeneticsScreen"));
    ScreenBuilder b = host.builder(Screen::Genetics);

    // The descent arrow lies under the pictures it joins.
    m_arrow = b.picture(QStringLiteral("hijos"), {8, 280, 97, 105}, art("descent-arrow"));

    m_patient = memberPictures(QStringLiteral("gmyo"), QStringLiteral("gfyo"), {9, 224, kMemberWidth, kMemberHeight},
                               art("patient-male"), art("patient-female"), &GeneticsScreen::gmyoClick);
    m_partner = memberPictures(QStringLiteral("gmpar"), QStringLiteral("gfpar"),
                               {57, 216, kMemberWidth, kMemberHeight}, art("male"), art("female"),
                               &GeneticsScreen::gmparClick);
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        m_siblings[std::size_t(i)] =
            memberPictures(QStringLiteral("gmh%1").arg(i + 1), QStringLiteral("gfh%1").arg(i + 1),
                           {kSiblingX[i], 224, kMemberWidth, kMemberHeight}, art("male"), art("female"), nullptr);
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        m_children[std::size_t(i)] =
            memberPictures(QStringLiteral("gmhj%1").arg(i + 1), QStringLiteral("gfhj%1").arg(i + 1),
                           {kChildX[i], 392, kMemberWidth, kMemberHeight}, art("child-male"), art("child-female"),
                           nullptr);

    m_father = marker(QStringLiteral("fab11"), 117, 200);
    m_mother = marker(QStringLiteral("fab12"), 185, 200);
    m_patientMarker = marker(QStringLiteral("fab21"), 25, 296);
    m_partnerMarker = marker(QStringLiteral("fabx2"), 73, 288);
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        m_siblingMarkers[std::size_t(i)] = marker(QStringLiteral("fab%1").arg(23 + i), kSiblingMarkerX[i], 296);
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        m_childMarkers[std::size_t(i)] = marker(QStringLiteral("fab%1").arg(31 + i), kChildMarkerX[i], 464);

    m_alert = b.label(QStringLiteral("AlertGen"), {8, 72, 257, 49}, QStringLiteral("Arial Rounded MT Bold"), 14,
                      alertColor(), Qt::AlignCenter, QStringLiteral("NOT INDICATED FOR GENETIC COUNSELING"));
    m_alert->setWordWrap(true);
    QFont bold = m_alert->font();
    bold.setBold(true);
    m_alert->setFont(bold);

    connectHotSpots();
    connect(&m_pedigree, &Pedigree::changed, this, &GeneticsScreen::render);
    connect(&m_organs, &OrganMarks::changed, this, &GeneticsScreen::CompruebaFABRY);

    render();
}

QColor GeneticsScreen::alertColor()
{
    return Palette::argb(0xFF6897EC);
}

GeneticsScreen::MemberPictures GeneticsScreen::memberPictures(const QString &maleName, const QString &femaleName,
                                                              const QRectF &box, const QString &maleSource,
                                                              const QString &femaleSource,
                                                              void (GeneticsScreen::*handler)())
{
    ScreenBuilder b = m_host.builder(Screen::Genetics);
    MemberPictures pictures{b.picture(maleName, box, maleSource), b.picture(femaleName, box, femaleSource)};
    for (SvgPicture *picture : {pictures.male, pictures.female}) {
        picture->hide();
        picture->setClickable(true);
        if (handler)
            connect(picture, &SvgPicture::clicked, this, handler);
        else // a sibling or child: derive again, which changes nothing on a derived chart
            connect(picture, &SvgPicture::clicked, &m_pedigree, &Pedigree::memberClick);
    }
    return pictures;
}

Shape *GeneticsScreen::marker(const QString &name, double x, double y)
{
    Shape *shape = m_host.builder(Screen::Genetics).circle(name, {x, y, kMarkerSize, kMarkerSize}, Palette::crimson(),
                                                   Palette::brown(), kMarkerOutline);
    shape->hide();
    return shape;
}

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
    m_pedigree.CompruebaFABRY(m_organs.any(), m_organs.linked());
}

void GeneticsScreen::retranslate()
{
    m_alert->setText(m_host.language().text(TextId::GeneticsNotIndicated));
    describeMembers();
}

void GeneticsScreen::describeMembers()
{
    using Sex = Pedigree::Sex;
    using Mark = Pedigree::Mark;
    const Language &language = m_host.language();
    auto markWords = [&](Mark mark, bool male) {
        switch (mark) {
        case Mark::Carrier: return language.text(male ? TextId::MarkCarrierMale : TextId::MarkCarrierFemale);
        case Mark::PossibleCarrier:
            return language.text(male ? TextId::MarkPossibleCarrierMale : TextId::MarkPossibleCarrierFemale);
        case Mark::Hidden: break;
        }
        return language.text(TextId::MarkNone);
    };
    // A member's controls (hot spot, pictures, marker) all say the same.
    auto describe = [&](std::initializer_list<QWidget *> controls, const QString &who, Mark mark, bool male,
                        TextId click) {
        const QString state = markWords(mark, male);
        const QString name = language.text(TextId::MemberState).arg(who, state);
        for (QWidget *control : controls) {
            if (!control)
                continue;
            spoken::setName(control, name);
            spoken::setValueOnly(control, state);
            spoken::setDescription(control, language.text(click));
        }
    };
    auto toggleClick = [](bool marked, bool male) {
        if (marked)
            return male ? TextId::ClickUnmarksHim : TextId::ClickUnmarksHer;
        return male ? TextId::ClickMarksHim : TextId::ClickMarksHer;
    };

    const bool patientMale = m_pedigree.patientPicture() != Sex::Female;
    const Mark patient = m_pedigree.patientMark();
    describe({m_patientSpot, m_patient.male, m_patient.female, m_patientMarker}, language.text(TextId::SpotPatient),
             patient, patientMale, toggleClick(patient == Mark::Carrier, patientMale));

    const Mark father = m_pedigree.fatherMark();
    describe({m_fatherSpot, m_father}, language.text(TextId::SpotFather), father, true,
             m_pedigree.fatherCanBeMarked() ? toggleClick(father == Mark::Carrier, true) : TextId::ClickFatherOfSon);
    const Mark mother = m_pedigree.motherMark();
    describe({m_motherSpot, m_mother}, language.text(TextId::SpotMother), mother, false,
             toggleClick(mother == Mark::Carrier, false));

    const bool partnerMale = m_pedigree.partnerPicture() == Sex::Male;
    const Mark partner = m_pedigree.partnerMark();
    describe({m_partner.male, m_partner.female, m_partnerMarker}, language.text(TextId::MemberPartner), partner,
             partnerMale, toggleClick(partner == Mark::Carrier, partnerMale));

    // Brothers and sisters, sons and daughters, each counted apart: "Sister 2".
    int brothers = 0;
    int sisters = 0;
    for (int i = 0; i < Pedigree::SiblingSlots; ++i) {
        if (m_pedigree.sibling(i) == Sex::None)
            continue; // an empty place shows nobody
        const bool male = m_pedigree.sibling(i) == Sex::Male;
        const QString who = male ? language.text(TextId::MemberBrother).arg(++brothers)
                                 : language.text(TextId::MemberSister).arg(++sisters);
        const MemberPictures &pictures = m_siblings[std::size_t(i)];
        describe({pictures.male, pictures.female, m_siblingMarkers[std::size_t(i)]}, who, m_pedigree.siblingMark(i),
                 male, TextId::ClickDerived);
    }
    int sons = 0;
    int daughters = 0;
    for (int i = 0; i < Pedigree::ChildSlots; ++i) {
        if (m_pedigree.child(i) == Sex::None)
            continue;
        const bool male = m_pedigree.child(i) == Sex::Male;
        const QString who = male ? language.text(TextId::MemberSon).arg(++sons)
                                 : language.text(TextId::MemberDaughter).arg(++daughters);
        const MemberPictures &pictures = m_children[std::size_t(i)];
        describe({pictures.male, pictures.female, m_childMarkers[std::size_t(i)]}, who, m_pedigree.childMark(i),
                 male, TextId::ClickDerived);
    }
}

void GeneticsScreen::render()
{
    using Sex = Pedigree::Sex;
    using Mark = Pedigree::Mark;
    auto showMember = [](const MemberPictures &pictures, Sex sex) {
        pictures.male->setVisible(sex == Sex::Male);
        pictures.female->setVisible(sex == Sex::Female);
    };
    auto showMarker = [](Shape *shape, Mark mark) {
        // Carrier: filled; possible carrier: only the outline.
        shape->setFill(mark == Mark::PossibleCarrier ? QColor() : Palette::crimson());
        shape->setVisible(mark != Mark::Hidden);
    };

    showMember(m_patient, m_pedigree.patientPicture());
    showMember(m_partner, m_pedigree.partnerPicture());
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        showMember(m_siblings[std::size_t(i)], m_pedigree.sibling(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        showMember(m_children[std::size_t(i)], m_pedigree.child(i));
    m_arrow->setVisible(m_pedigree.descentArrow());

    showMarker(m_father, m_pedigree.fatherMark());
    showMarker(m_mother, m_pedigree.motherMark());
    showMarker(m_patientMarker, m_pedigree.patientMark());
    showMarker(m_partnerMarker, m_pedigree.partnerMark());
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        showMarker(m_siblingMarkers[std::size_t(i)], m_pedigree.siblingMark(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        showMarker(m_childMarkers[std::size_t(i)], m_pedigree.childMark(i));
    describeMembers();
}

void GeneticsScreen::Circle77Click()
{
    m_host.Pantalla(Screen::Genetics);

    // Flash the caveat: black, then light blue three times, ending light blue.
    Platform &platform = m_host.platform();
    m_alert->setTextColor(Qt::black);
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
    if (!m_host.platform().ask(language.text(TextId::ClearAllQuestion)))
        return;
    m_pedigree.LimpiaFabryGen();
    emit clearedAll();
}

void GeneticsScreen::Circle92Click()
{
    const Language &language = m_host.language();
    const bool onGenetics = m_host.currentScreen() == Screen::Genetics;
    const QString question =
        onGenetics ? language.text(TextId::GeneticsChangeSexAndClearQuestion)
                   : language.text(TextId::ChangeSexQuestion);
    if (!m_host.platform().ask(question))
        return;
    emit sexChangeConfirmed();
    CompruebaFABRY();
}

void GeneticsScreen::Circle89Click()
{
    if (!m_pedigree.fatherCanBeMarked()) {
        m_host.platform().notify(GeneticText::fatherOfSonNotice(m_host.language().EnEspanol));
        return;
    }
    m_pedigree.toggleFather();
}

void GeneticsScreen::Circle118Click()
{
    const bool spanish = m_host.language().EnEspanol;
    TextPage page;
    page.title = GeneticText::title(spanish);
    page.titleFontSize = 18;
    page.body = GeneticText::body(spanish);
    page.bodyFontSize = spanish ? 12 : 13;
    page.returnScreen = Screen::Genetics;
    emit textPageRequested(page);
}
