/*
 * Shows and edits the family held by a Pedigree in a modal dialog. PedigreeView paints the chart
 * with genetics::drawPedigree and lays one transparent, checkable button over each member's
 * symbol, in generation order, so the chart can be reached by keyboard and screen reader; clicking
 * a button selects that member. FamilyEditor fills its form from the selected member and writes
 * each edit back through the Pedigree's setters. The Pedigree's changed signal then runs
 * showFamily, which refreshes the view, the relatives-to-test text and the fields. m_showing is
 * raised while fields are filled from the data, so the edit handlers do not write back.
 */
#include "genetics/ui/familyeditor.h"

#include "app/core/language.h"
#include "app/core/platform.h"
#include "app/core/safefile.h"
#include "app/core/texts.h"
#include "app/ui/host.h"
#include "app/ui/screenaccessibility.h"
#include "genetics/core/familyfile.h"
#include "genetics/core/genetictext.h"
#include "genetics/core/pedfile.h"
#include "genetics/core/pedigree.h"
#include "genetics/core/pedigreelayout.h"
#include "genetics/ui/pedigreedrawing.h"
#include "genetics/ui/relativesletter.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using genetics::Family;
using genetics::FamilyMember;
using genetics::TestResult;

namespace {

// Zoom bounds for setZoom: repeated zooming by the 1.25 step stops at 0.4 and at 2.5 instead of
// growing or shrinking without end.
constexpr double kMinZoom = 0.4;
constexpr double kMaxZoom = 2.5;

QString text(Host &host, TextId id)
{
    return host.language().text(id);
}

const Language &languageOf(Host &host)
{
    return host.language();
}

} // namespace

// ---- the drawing ----

PedigreeView::PedigreeView(Host &host, const Pedigree &pedigree, QWidget *parent)
    : QWidget(parent), m_host(host), m_pedigree(pedigree)
{
    setObjectName(QStringLiteral("FamilyDrawing"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Builds the member buttons and sizes the widget before it is first shown.
    refresh();
}

void PedigreeView::setZoom(double zoom)
{
    // Clamped, so for example 2.4 × 1.25 = 3.0 becomes 2.5. refresh then resizes the widget and
    // moves the buttons to the new symbol places.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

QSize PedigreeView::sizeHint() const
{
    const QSizeF natural = genetics::pedigreeNaturalSize(m_pedigree.family(), m_host.language());
    // The layout's natural size is scaled by the zoom, plus one pixel against truncation: 800 ×
    // 400 at zoom 1.25 gives 1001 × 501.
    return QSize(int(natural.width() * m_zoom) + 1, int(natural.height() * m_zoom) + 1);
}

QRectF PedigreeView::target() const
{
    // Painting and button placement both use this rectangle, so the buttons sit on the drawn
    // symbols only while the widget has its sizeHint size.
    return QRectF(rect());
}

std::vector<int> PedigreeView::readingOrder() const
{
    return readingOrder(genetics::layOutPedigree(m_pedigree.family()));
}

std::vector<int> PedigreeView::readingOrder(const genetics::PedigreeLayout &layout)
{
    // Member indexes are sorted by generation, then by number within the generation; stable_sort
    // keeps family order on ties. Members at (generation 1, number 2), (0, 1) and (1, 1) give the
    // order 1, 2, 0.
    std::vector<int> order(layout.members.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto &ma = layout.members[std::size_t(a)];
        const auto &mb = layout.members[std::size_t(b)];
        return ma.generation != mb.generation ? ma.generation < mb.generation : ma.number < mb.number;
    });
    return order;
}

void PedigreeView::refresh()
{
    const Family &family = m_pedigree.family();
    const genetics::PedigreeLayout layout = genetics::layOutPedigree(family);
    const std::vector<int> order = readingOrder(layout);
    // One button per member, reused while the family keeps its size.
    while (m_buttons.size() < order.size()) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("FamilyMember%1").arg(m_buttons.size() + 1));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: none; }"
            "QPushButton:focus { border: 3px dashed #0b3d91; background: rgba(255, 255, 255, 0); }"));
        const std::size_t slot = m_buttons.size();
        connect(b, &QPushButton::clicked, this, [this, slot] {
            if (slot < m_buttonMember.size())
                setSelected(m_buttonMember[slot]);
        });
        m_buttons.push_back(b);
    }
    // A smaller family loses buttons from the end; the bounds check in the click lambda covers any
    // position past the mapping.
    while (m_buttons.size() > order.size()) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    m_buttonMember = order;
    // Must come before the symbol rectangles are computed, since target() is the widget's current
    // rect.
    resize(sizeHint());
    const Language &language = m_host.language();
    const genetics::FamilyRisk &risk = m_pedigree.risk();
    QWidget *previous = nullptr;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        QPushButton *b = m_buttons[k];
        const QRectF symbol = genetics::pedigreeSymbolRect(target(), family, risk, language, i);
        // Each button reaches 4 pixels past its symbol, leaving room for the dashed focus border.
        b->setGeometry(symbol.adjusted(-4, -4, 4, 4).toAlignedRect());
        const auto &place = layout.members[std::size_t(i)];
        // The layout counts generations from 0: generation 1 and number 3 give romanNumeral(2)
        // followed by "-3".
        const QString number = genetics::romanNumeral(place.generation + 1) + QLatin1Char('-') +
                               QString::number(place.number);
        b->setAccessibleName(language.text(TextId::FamEdMemberButton)
                                 .arg(number, GeneticText::familyMemberName(m_pedigree, i, language),
                                      GeneticText::spokenFamilyMember(m_pedigree, i, language)));
        b->setToolTip(GeneticText::spokenFamilyMember(m_pedigree, i, language));
        b->setCheckable(true);
        b->setChecked(i == m_selected);
        // Tab order follows reading order, generation by generation.
        if (previous)
            QWidget::setTabOrder(previous, b);
        previous = b;
        b->show();
    }
    update();
}

void PedigreeView::setSelected(int index)
{
    // Always resyncs the check marks and repaints, but emits memberSelected only when the index
    // really changes.
    const bool changed = index != m_selected;
    m_selected = index;
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->setChecked(m_buttonMember[k] == index);
    update();
    if (changed)
        emit memberSelected(index);
}

void PedigreeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const Family &family = m_pedigree.family();
    genetics::drawPedigree(painter, target(), family, m_pedigree.risk(), m_host.language());
    // The selection may be -1 or left over from a larger family; only a valid index is framed.
    if (m_selected >= 0 && m_selected < family.size()) {
        // The selected member: a solid frame, apart from the dashed focus.
        const QRectF symbol = genetics::pedigreeSymbolRect(target(), family, m_pedigree.risk(),
                                                           m_host.language(), m_selected);
        painter.setPen(QPen(QColor(0xC0, 0x10, 0x30), 2));
        painter.setBrush(Qt::NoBrush);
        // The frame sits 7 pixels out, beyond the buttons' 4-pixel margin, so it stays clear of
        // the focus border drawn inside the button.
        painter.drawRect(symbol.adjusted(-7, -7, 7, 7));
    }
}

// ---- the editor ----

FamilyEditor::FamilyEditor(Host &host, Pedigree &pedigree, QWidget *parent)
    : QDialog(parent), m_host(host), m_pedigree(pedigree)
{
    setObjectName(QStringLiteral("FamilyEditor"));
    setModal(true);
    build();
    // Connected before the first showFamily, so every later Pedigree change refreshes the dialog.
    connect(&m_pedigree, &Pedigree::changed, this, &FamilyEditor::showFamily);
    retranslate();
    showFamily();
    // The patient starts selected.
    select(m_pedigree.family().proband);
}

QPushButton *FamilyEditor::button(const QString &name)
{
    auto *b = new QPushButton(this);
    b->setObjectName(name);
    // Off so that Enter pressed in a field does not click one of the dialog's buttons.
    b->setAutoDefault(false);
    return b;
}

void FamilyEditor::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);

    // The drawing with its zoom.
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *zoomRow = new QHBoxLayout;
    QPushButton *zoomOut = button(QStringLiteral("FamilyZoomOut"));
    QPushButton *zoomIn = button(QStringLiteral("FamilyZoomIn"));
    // m_texts pairs each widget with its text id; retranslate sets the words, so widgets are
    // created without text.
    m_texts.push_back({zoomOut, int(TextId::FamEdZoomOut)});
    m_texts.push_back({zoomIn, int(TextId::FamEdZoomIn)});
    zoomRow->addWidget(zoomOut);
    zoomRow->addWidget(zoomIn);
    zoomRow->addStretch(1);
    leftLayout->addLayout(zoomRow);
    m_scroll = new QScrollArea(left);
    m_scroll->setObjectName(QStringLiteral("FamilyDrawingArea"));
    m_scroll->setBackgroundRole(QPalette::Base);
    // Created without a parent; setWidget reparents it into the scroll area.
    m_view = new PedigreeView(m_host, m_pedigree);
    m_scroll->setWidget(m_view);
    // Not resizable: the view keeps the size that refresh gives it and the area scrolls, so zoom
    // changes the drawing's size instead of the drawing being stretched to the viewport.
    m_scroll->setWidgetResizable(false);
    leftLayout->addWidget(m_scroll, 1);
    // Each zoom step multiplies or divides by 1.25; the buttons and the standard zoom shortcuts
    // use the same step.
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    new QShortcut(QKeySequence::ZoomIn, this, [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    new QShortcut(QKeySequence::ZoomOut, this, [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    // A member button's click selects through the view, and the view's signal then fills the
    // fields.
    connect(m_view, &PedigreeView::memberSelected, this, [this](int) { showMember(); });

    // The member, the family's variant, the relatives to test.
    auto *rightScroll = new QScrollArea(splitter);
    rightScroll->setWidgetResizable(true);
    rightScroll->setFrameShape(QFrame::NoFrame);
    auto *right = new QWidget;
    rightScroll->setWidget(right);
    auto *rightLayout = new QVBoxLayout(right);

    m_memberHeading = new QLabel(right);
    m_memberHeading->setObjectName(QStringLiteral("FamilyMemberHeading"));
    m_memberHeading->setWordWrap(true);
    QFont bold = m_memberHeading->font();
    bold.setBold(true);
    m_memberHeading->setFont(bold);
    rightLayout->addWidget(m_memberHeading);

    auto *form = new QFormLayout;
    // Each row gets a label with the field as its buddy, so the label's mnemonic and accessible
    // name lead to the field; the label's words come from retranslate.
    auto row = [&](TextId label, QWidget *field) {
        auto *l = new QLabel(right);
        l->setBuddy(field);
        m_texts.push_back({l, int(label)});
        form->addRow(l, field);
    };
    m_label = new QLineEdit(right);
    m_label->setObjectName(QStringLiteral("FamilyLabel"));
    m_label->setMaxLength(40);
    row(TextId::FamEdLabel, m_label);
    m_sex = new QComboBox(right);
    m_sex->setObjectName(QStringLiteral("FamilySex"));
    // Two blank items, named in retranslate: index 0 is man and index 1 is woman, the mapping that
    // showMember and applyMember use.
    m_sex->addItems({QString(), QString()});
    row(TextId::FamEdSex, m_sex);
    m_birthYear = new QSpinBox(right);
    m_birthYear->setObjectName(QStringLiteral("FamilyBirthYear"));
    // The minimum, 1899, shows the unknown text set in retranslate and stands for an unknown year;
    // applyMember stores it as 0.
    m_birthYear->setRange(1899, 2100);
    row(TextId::FamEdBirthYear, m_birthYear);
    m_deceased = new QCheckBox(right);
    m_deceased->setObjectName(QStringLiteral("FamilyDeceased"));
    m_texts.push_back({m_deceased, int(TextId::FamEdDeceased)});
    form->addRow(QString(), m_deceased);
    m_ageAtDeath = new QSpinBox(right);
    m_ageAtDeath->setObjectName(QStringLiteral("FamilyAgeAtDeath"));
    // In the same way, -1 shows the unknown text and is kept as an unknown age at death.
    m_ageAtDeath->setRange(-1, 130);
    row(TextId::FamEdAgeAtDeath, m_ageAtDeath);
    m_test = new QComboBox(right);
    m_test->setObjectName(QStringLiteral("FamilyTest"));
    // Three items whose index is cast to TestResult: untested, found and not found, in
    // retranslate's order.
    m_test->addItems({QString(), QString(), QString()});
    row(TextId::FamEdTest, m_test);
    m_organs = new QCheckBox(right);
    m_organs->setObjectName(QStringLiteral("FamilyOrgans"));
    m_texts.push_back({m_organs, int(TextId::FamEdOrgans)});
    form->addRow(QString(), m_organs);
    rightLayout->addLayout(form);

    // Relatives of the selected member.
    auto *grid = new QGridLayout;
    const struct { const char *name; TextId label; std::function<void()> act; } adds[] = {
        {"FamilyAddParents", TextId::FamEdAddParents, [this] { addParents(); }},
        {"FamilyAddPartner", TextId::FamEdAddPartner, [this] { addPartner(); }},
        {"FamilyAddSon", TextId::FamEdAddSon, [this] { addChild(true); }},
        {"FamilyAddDaughter", TextId::FamEdAddDaughter, [this] { addChild(false); }},
        {"FamilyAddBrother", TextId::FamEdAddBrother, [this] { addSibling(true); }},
        {"FamilyAddSister", TextId::FamEdAddSister, [this] { addSibling(false); }},
        {"FamilyRemove", TextId::FamEdRemove, [this] { removeSelected(); }},
    };
    int n = 0;
    for (const auto &add : adds) {
        QPushButton *b = button(QLatin1String(add.name));
        m_texts.push_back({b, int(add.label)});
        connect(b, &QPushButton::clicked, this, add.act);
        // Two buttons per row: the seven buttons fill rows 0 to 3, and the remove button stands
        // alone at row 3, column 0.
        grid->addWidget(b, n / 2, n % 2);
        ++n;
    }
    rightLayout->addLayout(grid);

    auto *variantForm = new QFormLayout;
    variantForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_variant = new QLineEdit(right);
    m_variant->setObjectName(QStringLiteral("FamilyVariant"));
    m_variant->setMaxLength(200);
    m_variant->setPlaceholderText(QStringLiteral("GLA c.644A>G (p.Asn215Ser)"));
    auto *variantLabel = new QLabel(right);
    variantLabel->setBuddy(m_variant);
    variantLabel->setWordWrap(true);
    m_texts.push_back({variantLabel, int(TextId::FamEdVariant)});
    variantForm->addRow(variantLabel, m_variant);
    m_variantClass = new QComboBox(right);
    m_variantClass->setObjectName(QStringLiteral("FamilyVariantClass"));
    // Five items whose index is cast to VariantClass, from pathogenic to benign as retranslate
    // names them.
    m_variantClass->addItems({QString(), QString(), QString(), QString(), QString()});
    auto *classLabel = new QLabel(right);
    classLabel->setBuddy(m_variantClass);
    m_texts.push_back({classLabel, int(TextId::FamEdVariantClass)});
    variantForm->addRow(classLabel, m_variantClass);
    rightLayout->addLayout(variantForm);

    auto *relativesLabel = new QLabel(right);
    m_texts.push_back({relativesLabel, int(TextId::FamEdRelatives)});
    rightLayout->addWidget(relativesLabel);
    m_relatives = new QPlainTextEdit(right);
    m_relatives->setObjectName(QStringLiteral("FamilyRelatives"));
    // Read-only: showFamily writes the relatives to test here.
    m_relatives->setReadOnly(true);
    m_relatives->setMinimumHeight(120);
    relativesLabel->setBuddy(m_relatives);
    rightLayout->addWidget(m_relatives, 1);
    // Holds the sentence that setResult announces; lastAnnouncement returns it.
    m_announcement = new QLabel(right);
    m_announcement->setObjectName(QStringLiteral("FamilyChanges"));
    m_announcement->setWordWrap(true);
    m_announcement->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rightLayout->addWidget(m_announcement);

    // The drawing side takes three parts of any extra width to the fields' two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // The files.
    auto *files = new QHBoxLayout;
    const struct { const char *name; TextId label; std::function<void()> act; } fileButtons[] = {
        {"FamilyOpen", TextId::FamEdOpen, [this] { openFile(); }},
        {"FamilySave", TextId::FamEdSave, [this] { save(); }},
        {"FamilySaveAs", TextId::FamEdSaveAs, [this] { saveAs(); }},
        {"FamilyImportPed", TextId::FamEdImportPed, [this] { importPed(); }},
        {"FamilyExportPed", TextId::FamEdExportPed, [this] { exportPed(); }},
        {"FamilyExportDrawing", TextId::FamEdExportDrawing, [this] { exportDrawing(); }},
        {"FamilyLetter", TextId::FamEdLetter, [this] { writeLetter(); }},
    };
    for (const auto &f : fileButtons) {
        QPushButton *b = button(QLatin1String(f.name));
        m_texts.push_back({b, int(f.label)});
        connect(b, &QPushButton::clicked, this, f.act);
        files->addWidget(b);
    }
    files->addStretch(1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("FamilyStatus"));
    files->addWidget(m_status);
    QPushButton *close = button(QStringLiteral("FamilyClose"));
    m_texts.push_back({close, int(TextId::FamEdClose)});
    // Close rejects the dialog.
    connect(close, &QPushButton::clicked, this, &FamilyEditor::reject);
    files->addWidget(close);
    layout->addLayout(files);
    new QShortcut(QKeySequence::Save, this, [this] { save(); });
    new QShortcut(QKeySequence::Open, this, [this] { openFile(); });

    // Edits apply at once; the family's risks follow.
    connect(m_label, &QLineEdit::editingFinished, this, &FamilyEditor::applyMember);
    connect(m_sex, qOverload<int>(&QComboBox::activated), this, [this](int) { applyMember(); });
    connect(m_birthYear, &QSpinBox::editingFinished, this, &FamilyEditor::applyMember);
    connect(m_deceased, &QCheckBox::toggled, this, [this](bool) { applyMember(); });
    connect(m_ageAtDeath, &QSpinBox::editingFinished, this, &FamilyEditor::applyMember);
    // The test result goes through setResult so that the effect on the other members can be
    // announced.
    connect(m_test, qOverload<int>(&QComboBox::activated), this, &FamilyEditor::setResult);
    connect(m_organs, &QCheckBox::toggled, this, [this](bool) { applyMember(); });
    connect(m_variant, &QLineEdit::editingFinished, this, &FamilyEditor::applyVariant);
    connect(m_variantClass, qOverload<int>(&QComboBox::activated), this, [this](int) { applyVariant(); });

    // As large as the screen's work area allows, up to a comfortable size.
    QSize size(1100, 680);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
    // The member's fields keep their width; the drawing takes the rest and scrolls.
    const int fields = std::max(right->sizeHint().width() + 24, 400);
    splitter->setSizes({std::max(size.width() - fields, 200), fields});
}

void FamilyEditor::retranslate()
{
    const Language &language = languageOf(m_host);
    setWindowTitle(language.text(TextId::ShellWindowTitle).arg(language.text(TextId::FamEdTitle)));
    // Each registered widget is a button or a label; qobject_cast picks the matching setter, and
    // any other kind is skipped.
    for (const auto &[widget, id] : m_texts) {
        const QString words = language.text(TextId(id));
        if (auto *b = qobject_cast<QAbstractButton *>(widget))
            b->setText(words);
        else if (auto *l = qobject_cast<QLabel *>(widget))
            l->setText(words);
    }
    m_sex->setItemText(0, language.text(TextId::FamEdMan));
    m_sex->setItemText(1, language.text(TextId::FamEdWoman));
    // Shown while the spin box is at its minimum, which stands for unknown.
    m_birthYear->setSpecialValueText(language.text(TextId::FamEdUnknown));
    m_ageAtDeath->setSpecialValueText(language.text(TextId::FamEdUnknown));
    m_test->setItemText(0, language.text(TextId::GenStateUntested));
    m_test->setItemText(1, language.text(TextId::GenTestFound));
    m_test->setItemText(2, language.text(TextId::GenTestNotFound));
    const TextId classes[] = {TextId::FamEdClassPathogenic, TextId::FamEdClassLikelyPathogenic,
                              TextId::FamEdClassUncertain, TextId::FamEdClassLikelyBenign, TextId::FamEdClassBenign};
    for (int i = 0; i < 5; ++i)
        m_variantClass->setItemText(i, language.text(classes[i]));
    m_scroll->setAccessibleName(language.text(TextId::FamEdDrawing));
    m_view->setAccessibleName(language.text(TextId::FamEdDrawing));
    // The relatives text and the member heading are built in the current language, so they are
    // rebuilt too.
    showFamily();
}

void FamilyEditor::select(int index)
{
    // setSelected emits memberSelected only on a change; calling showMember here also fills the
    // fields when the index is the same.
    m_view->setSelected(index);
    showMember();
}

QString FamilyEditor::lastAnnouncement() const
{
    return m_announcement->text();
}

void FamilyEditor::showFamily()
{
    const Language &language = languageOf(m_host);
    const Family &family = m_pedigree.family();
    // After a removal or a load the selected index may be past the end; the patient is selected
    // instead.
    if (m_view->selected() >= family.size())
        m_view->setSelected(family.proband);
    m_view->refresh();

    QStringList lines;
    // A found variant whose class does not allow cascade testing opens the text with that warning
    // and a blank line.
    if (family.variantFound() && !genetics::allowsCascade(family.variantClass))
        lines << language.text(TextId::FamEdNoCascade) << QString();
    const QStringList relatives = GeneticText::relativesToTest(m_pedigree, language);
    lines << (relatives.isEmpty() ? language.text(TextId::GenRelativesNone) : relatives.join(QLatin1Char('\n')));
    // Children at risk: a line for the family's counselling.
    const int thisYear = m_host.platform().now().date().year();
    bool minor = false;
    for (int i = 0; i < family.size(); ++i)
        minor = minor || (m_pedigree.memberStatus(i).toTest && family.at(i).birthYear > 0 &&
                          family.at(i).birthYear >= thisYear - 18 && !family.at(i).deceased);
    if (minor)
        lines << QString() << language.text(TextId::FamEdCounselling);
    const QStringList notes = GeneticText::notes(m_pedigree, language);
    if (!notes.isEmpty())
        lines << QString() << notes;
    // The footnote follows only a list that actually names relatives.
    if (!relatives.isEmpty())
        lines << QString() << language.text(TextId::GenTestsFootnote);
    m_relatives->setPlainText(lines.join(QLatin1Char('\n')));

    // Raised so that the variant fields, filled from the family, do not write back through
    // applyVariant.
    m_showing = true;
    m_variant->setText(family.variantName);
    m_variantClass->setCurrentIndex(int(family.variantClass));
    m_showing = false;
    showMember();
}

void FamilyEditor::showMember()
{
    const Family &family = m_pedigree.family();
    const int i = m_view->selected();
    const bool valid = i >= 0 && i < family.size();
    const Language &language = languageOf(m_host);
    // Every member field follows the validity of the selection; some are restricted further below,
    // after this loop.
    for (QWidget *w : std::initializer_list<QWidget *>{m_label, m_sex, m_birthYear, m_deceased, m_ageAtDeath,
                                                       m_test, m_organs})
        w->setEnabled(valid);
    if (!valid) {
        m_memberHeading->setText(language.text(TextId::FamEdNoMember));
        return;
    }
    const FamilyMember &m = family.at(i);
    m_showing = true;
    m_memberHeading->setText(GeneticText::spokenFamilyMember(m_pedigree, i, language));
    m_label->setText(m.label);
    m_sex->setCurrentIndex(m.sex == genetics::Sex::Male ? 0 : 1);
    // The patient's sex is the data entry's; parents and partners keep the
    // sex their children's links need.
    m_sex->setEnabled(i != family.proband && family.childrenOf(i).empty());
    // An unknown year (0) shows as the minimum, that is, as the unknown text.
    m_birthYear->setValue(m.birthYear > 0 ? m.birthYear : m_birthYear->minimum());
    m_deceased->setChecked(m.deceased);
    m_ageAtDeath->setValue(m.ageAtDeath);
    // The age at death is editable only for a deceased member.
    m_ageAtDeath->setEnabled(m.deceased);
    m_test->setCurrentIndex(int(m.test));
    m_organs->setChecked(m.organInvolvement);
    m_organs->setEnabled(i != family.proband); // the organ check list says it for the patient
    m_showing = false;
}

void FamilyEditor::applyMember()
{
    // Ignores the signals fired while showMember fills the fields.
    if (m_showing)
        return;
    const int i = m_view->selected();
    if (i < 0 || i >= m_pedigree.family().size())
        return;
    // Works on a copy, which setMember then applies as a single change.
    FamilyMember m = m_pedigree.family().at(i);
    // simplified trims the ends and collapses inner whitespace: "  a   b " becomes "a b".
    m.label = m_label->text().simplified();
    m.sex = m_sex->currentIndex() == 0 ? genetics::Sex::Male : genetics::Sex::Female;
    m.birthYear = m_birthYear->value() == m_birthYear->minimum() ? 0 : m_birthYear->value();
    m.deceased = m_deceased->isChecked();
    m.ageAtDeath = m.deceased ? m_ageAtDeath->value() : -1;
    // The patient's organ involvement is left as stored; the field is disabled for the patient.
    if (i != m_pedigree.family().proband)
        m.organInvolvement = m_organs->isChecked();
    const FamilyMember &old = m_pedigree.family().at(i);
    // When the six edited fields are unchanged, nothing is written, so an editingFinished fired as
    // focus simply leaves the label does not call setMember. The test result is compared in
    // setResult instead.
    if (m.label == old.label && m.sex == old.sex && m.birthYear == old.birthYear && m.deceased == old.deceased &&
        m.ageAtDeath == old.ageAtDeath && m.organInvolvement == old.organInvolvement)
        return;
    m_pedigree.setMember(i, m);
}

void FamilyEditor::setResult(int test)
{
    if (m_showing)
        return;
    const int i = m_view->selected();
    const Family &family = m_pedigree.family();
    // Picking the item already stored leaves the combo's index equal to the result, and nothing
    // happens.
    if (i < 0 || i >= family.size() || int(family.at(i).test) == test)
        return;
    // What changes for the others is said once, in a sentence.
    const std::vector<Pedigree::Status> before = GeneticText::allStatuses(m_pedigree);
    FamilyMember m = family.at(i);
    m.test = TestResult(test);
    m_pedigree.setMember(i, m);
    const QString sentence = GeneticText::changesSentence(m_pedigree, before, i, languageOf(m_host));
    // An empty sentence still replaces the old one; only a non-empty one is announced.
    m_announcement->setText(sentence);
    if (!sentence.isEmpty())
        spoken::announce(m_announcement);
}

void FamilyEditor::applyVariant()
{
    if (m_showing)
        return;
    // The text is trimmed, and the class index is cast to VariantClass.
    m_pedigree.setVariant(m_variant->text().trimmed(), genetics::VariantClass(m_variantClass->currentIndex()));
}

void FamilyEditor::addParents()
{
    const int i = m_view->selected();
    // A refusal from addParents is reported with the has-parents notice.
    if (!m_pedigree.addParents(i))
        m_host.platform().notify(text(m_host, TextId::FamEdHasParents));
}

void FamilyEditor::addPartner()
{
    const int i = m_view->selected();
    if (i < 0 || i >= m_pedigree.family().size())
        return;
    FamilyMember partner;
    // The partner gets the sex opposite to the selected member's.
    partner.sex = m_pedigree.family().at(i).sex == genetics::Sex::Male ? genetics::Sex::Female : genetics::Sex::Male;
    // The "partner" id is what addChild looks for when it reuses a childless partner.
    partner.id = QStringLiteral("partner");
    // A partner shows in the drawing through a child; a partner without
    // one stands beside the member once a child is added.
    select(m_pedigree.addMember(partner));
}

void FamilyEditor::addChild(bool male)
{
    const int i = m_view->selected();
    const Family &family = m_pedigree.family();
    if (i < 0 || i >= family.size())
        return;
    // The other parent: the partner of the member's last child, else a
    // partner added without a child, else a new one.
    int other = -1;
    // The loop keeps the other parent of the last child in childrenOf's order.
    for (int c : family.childrenOf(i))
        other = family.at(c).father == i ? family.at(c).mother : family.at(c).father;
    const FamilyMember &parent = family.at(i);
    if (other < 0) {
        // The search runs from the end, so the most recently added childless partner of the
        // opposite sex is reused. Only founders qualify, so a member who has parents is never
        // picked.
        for (int k = family.size(); k-- > 0;)
            if (k != i && family.isFounder(k) && family.childrenOf(k).empty() && family.at(k).sex != parent.sex &&
                family.at(k).id.startsWith(QLatin1String("partner"))) {
                other = k;
                break;
            }
    }
    if (other < 0) {
        FamilyMember partner;
        partner.sex = parent.sex == genetics::Sex::Male ? genetics::Sex::Female : genetics::Sex::Male;
        partner.id = QStringLiteral("partner");
        other = m_pedigree.addMember(partner);
    }
    // Read again through m_pedigree, since addMember may just have added a partner.
    const bool isFather = m_pedigree.family().at(i).sex == genetics::Sex::Male;
    FamilyMember child;
    child.sex = male ? genetics::Sex::Male : genetics::Sex::Female;
    child.id = male ? QStringLiteral("son") : QStringLiteral("daughter");
    // The selected member is the father if male and the mother otherwise; the other parent fills
    // the remaining link.
    child.father = isFather ? i : other;
    child.mother = isFather ? other : i;
    select(m_pedigree.addMember(child));
}

void FamilyEditor::addSibling(bool male)
{
    const int i = m_view->selected();
    const Family &family = m_pedigree.family();
    if (i < 0 || i >= family.size())
        return;
    // A sibling is linked through shared parents, so a member with neither parent gets the notice
    // instead.
    if (family.at(i).father < 0 && family.at(i).mother < 0) {
        m_host.platform().notify(text(m_host, TextId::FamEdNeedsParents));
        return;
    }
    FamilyMember sibling;
    sibling.sex = male ? genetics::Sex::Male : genetics::Sex::Female;
    sibling.id = male ? QStringLiteral("brother") : QStringLiteral("sister");
    // Both parent links are copied as they are; one may be -1 when the member has only one parent.
    sibling.father = family.at(i).father;
    sibling.mother = family.at(i).mother;
    select(m_pedigree.addMember(sibling));
}

void FamilyEditor::removeSelected()
{
    const int i = m_view->selected();
    const Family &family = m_pedigree.family();
    if (i < 0 || i >= family.size())
        return;
    if (!m_pedigree.canRemove(i)) {
        m_host.platform().notify(text(m_host, TextId::FamEdCannotRemove));
        return;
    }
    const Language &language = languageOf(m_host);
    QStringList question{
        language.text(TextId::FamEdRemoveQuestion).arg(GeneticText::familyMemberName(m_pedigree, i, language))};
    // The question gains one line for a recorded test result and one for children.
    const bool result = family.at(i).test != TestResult::Untested;
    if (result)
        question << language.text(TextId::FamEdRemoveResult);
    if (!family.childrenOf(i).empty())
        question << language.text(TextId::FamEdRemoveChildren);
    // Removing a member loses what was entered for them: the safe answer is
    // the default.
    if (!m_host.platform().askToDiscard(question.join(QLatin1Char('\n'))))
        return;
    m_pedigree.removeMember(i);
    // Member indexes may shift after a removal, so the patient is selected again.
    select(m_pedigree.family().proband);
}

QString FamilyEditor::suggestedName(const QString &extension) const
{
    // The family's id, or "family", with the date: safe for any file system.
    QString base = m_pedigree.family().familyId.isEmpty() ? QStringLiteral("family") : m_pedigree.family().familyId;
    // Each run of characters other than letters, digits, underscore, dot and hyphen becomes one
    // underscore: "Fam 12/b" gives "Fam_12_b". A hyphen, the current date in ISO form and the
    // extension follow.
    base.replace(QRegularExpression(QStringLiteral("[^\\w.-]+"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("_"));
    return QStringLiteral("%1-%2.%3")
        .arg(base, m_host.platform().now().date().toString(Qt::ISODate), extension);
}

bool FamilyEditor::mayClose()
{
    // True when nothing is unsaved or when the user agrees to discard the changes.
    return !m_pedigree.modified() || m_host.platform().askToDiscard(text(m_host, TextId::FamEdDiscardUnsaved));
}

void FamilyEditor::openFile()
{
    if (!mayClose())
        return;
    const Language &language = languageOf(m_host);
    const QString path = m_host.platform().openFileName(language.text(TextId::FamEdOpenCaption),
                                                        language.text(TextId::FamEdFileFilter));
    if (path.isEmpty())
        return;
    Family family;
    QString error;
    // A file that loads but that setFamily rejects is reported the same way, and nothing changes.
    if (!genetics::loadFamilyFile(path, family, &error, language) || !m_pedigree.setFamily(family)) {
        m_host.platform().notify(language.text(TextId::FamEdCannotOpen).arg(error));
        return;
    }
    // The path and the saved state change only after the family has been accepted.
    m_path = path;
    m_pedigree.markSaved();
    select(m_pedigree.family().proband);
}

bool FamilyEditor::saveTo(const QString &path)
{
    const Language &language = languageOf(m_host);
    QString error;
    if (!genetics::saveFamilyFile(path, m_pedigree.family(), &error, language)) {
        m_host.platform().notify(language.text(TextId::FamEdCannotSave).arg(error));
        return false;
    }
    // The saved path becomes the target of the next plain save.
    m_path = path;
    m_pedigree.markSaved();
    m_status->setText(language.text(TextId::FamEdSaved).arg(QFileInfo(path).fileName()));
    spoken::announce(m_status);
    return true;
}

bool FamilyEditor::save()
{
    // Without a path, save asks for one.
    return m_path.isEmpty() ? saveAs() : saveTo(m_path);
}

bool FamilyEditor::saveAs()
{
    const Language &language = languageOf(m_host);
    QString path = m_host.platform().saveFileName(language.text(TextId::FamEdSaveCaption),
                                                  language.text(TextId::FamEdFileFilter),
                                                  m_path.isEmpty() ? suggestedName(QStringLiteral("json")) : m_path);
    if (path.isEmpty())
        return false;
    // A name without a suffix gets ".json": "notes" becomes "notes.json"; a name with another
    // suffix is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveTo(path);
}

void FamilyEditor::importPed()
{
    if (!mayClose())
        return;
    const Language &language = languageOf(m_host);
    const QString path = m_host.platform().openFileName(language.text(TextId::FamEdPedCaption),
                                                        language.text(TextId::FamEdPedFilter));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString error;
    Family family;
    QString why;
    const safefile::ReadStatus read =
        safefile::readSmallFile(path, 4 * 1024 * 1024, bytes, &error, safefile::Links::Follow, &why);
    // A failed read that gives no error text reports the reason instead, or else the path.
    if (read != safefile::ReadStatus::Ok && error.isEmpty())
        error = why.isEmpty() ? QDir::toNativeSeparators(path) : why;
    if (read != safefile::ReadStatus::Ok || !genetics::readPed(bytes, family, &error, language)) {
        m_host.platform().notify(language.text(TextId::FamEdCannotOpen).arg(error));
        return;
    }
    // A PED file names no proband: the patient's own id when the file has it,
    // else the first member with both parents in the file, else the first.
    const QString patientId = m_pedigree.family().at(m_pedigree.family().proband).id;
    int proband = family.indexOf(patientId);
    // For example, a file without the patient's id whose members 0 and 1 are founders and whose
    // member 2 has both parents gets proband 2; a file of founders only gets 0.
    for (int i = 0; proband < 0 && i < family.size(); ++i)
        if (family.at(i).father >= 0 && family.at(i).mother >= 0)
            proband = i;
    family.proband = std::max(proband, 0);
    if (!m_pedigree.setFamily(family)) {
        // A rejected family is reported with its structure problem, and the current family stays.
        m_host.platform().notify(language.text(TextId::FamEdCannotOpen).arg(family.structureProblem()));
        return;
    }
    // When the chosen member is not the patient's own id, the user is told which member became the
    // patient.
    if (family.at(family.proband).id != patientId)
        m_host.platform().notify(language.text(TextId::FamEdPedProband).arg(family.at(family.proband).id));
    // The path is cleared so that a later save asks for a file name instead of writing over the
    // last family file.
    m_path.clear();
    // Nothing of this family is kept yet in a family file.
    m_pedigree.markModified();
    select(m_pedigree.family().proband);
}

void FamilyEditor::exportPed()
{
    const Language &language = languageOf(m_host);
    // PED keeps less than a family file, so the user confirms first.
    if (!m_host.platform().ask(language.text(TextId::FamEdPedLoses)))
        return;
    QString path = m_host.platform().saveFileName(language.text(TextId::FamEdPedCaption),
                                                  language.text(TextId::FamEdPedFilter),
                                                  suggestedName(QStringLiteral("ped")));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ped");
    QString error;
    // A PED export leaves the modified state alone: only a family file counts as saved.
    if (!safefile::writePrivateFile(path, genetics::writePed(m_pedigree.family()), &error)) {
        m_host.platform().notify(language.text(TextId::FamEdCannotSave).arg(error));
        return;
    }
    m_status->setText(language.text(TextId::FamEdSaved).arg(QFileInfo(path).fileName()));
    spoken::announce(m_status);
}

void FamilyEditor::exportDrawing()
{
    const Language &language = languageOf(m_host);
    QString path = m_host.platform().saveFileName(language.text(TextId::FamEdDrawingCaption),
                                                  language.text(TextId::FamEdDrawingFilter),
                                                  suggestedName(QStringLiteral("svg")));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".svg");
    QString error;
    // The ".svg" default applies when no suffix is given, and "tree.SVG" is SVG too; any other
    // suffix, such as png, goes to the PNG exporter.
    const bool svg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    const bool ok = svg ? genetics::exportPedigreeSvg(path, m_pedigree.family(), m_pedigree.risk(), language, &error)
                        : genetics::exportPedigreePng(path, m_pedigree.family(), m_pedigree.risk(), language, &error);
    if (!ok) {
        m_host.platform().notify(language.text(TextId::FamEdCannotSave).arg(error));
        return;
    }
    m_status->setText(language.text(TextId::FamEdDrawingSaved).arg(QFileInfo(path).fileName()));
    spoken::announce(m_status);
}

void FamilyEditor::writeLetter()
{
    const Language &language = languageOf(m_host);
    QString error;
    // Checked before asking for a file, so a family with nothing to write gets the error without a
    // save dialog.
    if (genetics::relativesLetterContent(m_pedigree.family(), language, &error).empty()) {
        m_host.platform().notify(error);
        return;
    }
    QString path = m_host.platform().saveFileName(language.text(TextId::FamEdLetterCaption),
                                                  language.text(TextId::FamEdPdfFilter),
                                                  suggestedName(QStringLiteral("pdf")));
    if (path.isEmpty())
        return;
    // ".pdf" is added when the name has no suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (!genetics::writeRelativesLetter(path, m_pedigree.family(), language, &error)) {
        m_host.platform().notify(language.text(TextId::FamEdCannotSave).arg(error));
        return;
    }
    m_status->setText(language.text(TextId::FamEdLetterSaved).arg(QFileInfo(path).fileName()));
    spoken::announce(m_status);
}
