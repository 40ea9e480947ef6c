#pragma once

#include <QDialog>
#include <QWidget>

#include <vector>

namespace genetics {
struct PedigreeLayout;
}

class Host;
class Pedigree;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

// The whole family drawn in pedigree notation: the drawing scaled to its
// zoom, with one button over each member (one Tab stop each, generation by
// generation, left to right) that selects the member.
class PedigreeView : public QWidget
{
    Q_OBJECT
public:
    PedigreeView(Host &host, const Pedigree &pedigree, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Rebuilds the member buttons and the size after the family changed.
    void refresh();
    int selected() const { return m_selected; }
    void setSelected(int index);
    // The member buttons in Tab order, for tests and screen readers.
    const std::vector<QPushButton *> &memberButtons() const { return m_buttons; }
    // Family indices in reading order (generation by generation, left to right).
    std::vector<int> readingOrder() const;

    QSize sizeHint() const override;

signals:
    void memberSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF target() const;
    static std::vector<int> readingOrder(const genetics::PedigreeLayout &layout);

    Host &m_host;
    const Pedigree &m_pedigree;
    double m_zoom = 1.0;
    int m_selected = -1;
    std::vector<QPushButton *> m_buttons;
    std::vector<int> m_buttonMember;
};

// The family editor: the whole family (three generations and the lateral
// relatives, any number of children), each member's label, sex, year of
// birth, death, test result and organ involvement, the family's variant and
// its class, the relatives to test and the notes of the risk engine; the
// family file (open, save), the PED exchange, the drawing's export and the
// letter for relatives. It edits the one family of the genetics screen.
class FamilyEditor : public QDialog
{
    Q_OBJECT
public:
    FamilyEditor(Host &host, Pedigree &pedigree, QWidget *parent = nullptr);

    PedigreeView *view() const { return m_view; }
    int selected() const { return m_view->selected(); }
    void select(int index);
    // The sentence last announced after a result changed (empty for none).
    QString lastAnnouncement() const;
    // The file the family was last opened from or saved to.
    const QString &filePath() const { return m_path; }

    // The actions of the buttons, for the keyboard, the mouse and tests.
    void addParents();
    void addPartner();
    void addChild(bool male);
    void addSibling(bool male);
    void removeSelected();
    void openFile();
    bool save();
    bool saveAs();
    void importPed();
    void exportPed();
    void exportDrawing();
    void writeLetter();
    // Whether the editor may close: nothing unsaved, or the user agrees.
    bool mayClose();
    // Re-labels everything after a language change.
    void retranslate();

private:
    void build();
    void showFamily();
    void showMember();
    void applyMember();
    void applyVariant();
    void setResult(int test);
    bool saveTo(const QString &path);
    QString suggestedName(const QString &extension) const;
    QPushButton *button(const QString &name);

    Host &m_host;
    Pedigree &m_pedigree;
    QString m_path;
    bool m_showing = false;

    PedigreeView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_memberHeading = nullptr;
    QLineEdit *m_label = nullptr;
    QComboBox *m_sex = nullptr;
    QSpinBox *m_birthYear = nullptr;
    QCheckBox *m_deceased = nullptr;
    QSpinBox *m_ageAtDeath = nullptr;
    QComboBox *m_test = nullptr;
    QCheckBox *m_organs = nullptr;
    QLineEdit *m_variant = nullptr;
    QComboBox *m_variantClass = nullptr;
    QPlainTextEdit *m_relatives = nullptr;
    QLabel *m_announcement = nullptr;
    QLabel *m_status = nullptr;
    std::vector<std::pair<QWidget *, int>> m_texts; // widget, TextId
};
