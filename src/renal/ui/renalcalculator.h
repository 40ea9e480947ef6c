#pragma once

#include <functional>

#include "app/ui/host.h"
#include "renal/core/dataentry.h"
#include "renal/core/patientreport.h"
#include "renal/core/renalcore.h"
#include "renal/core/renalmodel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSlider>

#include <array>
#include <functional>

class HotSpot;
class QKeyEvent;
class QTimer;
class Shape;
class SvgPicture;
class Host;
class TextLabel;

// A slider that shows a focus ring while it has the keyboard and the
// keyboard is in use, like every other control.
class RingSlider : public QSlider
{
    Q_OBJECT
public:
    explicit RingSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The albumin/creatinine slider of the results screen. It moves in hundredths
// of mg/g, so a ratio keeps two decimals.
class RatioSlider : public RingSlider
{
    Q_OBJECT
public:
    explicit RatioSlider(QWidget *parent = nullptr);

    double ratio() const { return value() / 100.0; }
    double ratioMaximum() const { return maximum() / 100.0; }
    // False (and nothing changed) when the value does not fit the slider.
    bool setRatio(double ratio);
    bool setRatioMaximum(double maximum);
};

// The box over the value of the data-entry field that has the keyboard: the
// value selected (what is typed next replaces it), or the digits being typed
// with a caret after them.
class TypedEntryBox : public QWidget
{
    Q_OBJECT
public:
    explicit TypedEntryBox(QWidget *parent = nullptr);
    void showValue(const QString &value);
    void showTyping(const QString &typed);
    QString text() const { return m_text; }
    bool typing() const { return m_typing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_typing = false;
};

// The renal function calculator: data entry (M01), results with the KDIGO map
// and the ratio slider (M02), the screening alert and its flowchart (M07),
// and the clipboard report. The patient lives in a RenalModel; this class
// shows it on the controls and edits it from them.
class RenalCalculator : public QObject
{
    Q_OBJECT
public:
    explicit RenalCalculator(Host &host);

    // Data entry
    void sele(int n);
    QString introducir(double ent, double dec) const;
    void extraer(const QString &valor);
    void EnteroChange();
    void CAClick(int n); // CA01Click .. CA10Click
    void SEXClick();
    // The data entry's sex button: asks first when clearing would lose
    // what the clearing guard names (the family chart's test results).
    void SEXButtonClick();
    // A sentence naming what a change of sex, clear all or default values
    // would also clear; empty when nothing would be lost.
    void setClearingGuard(std::function<QString()> guard) { m_clearingGuard = std::move(guard); }
    void AfroClick();
    void Circle4Click();   // clear all
    void Circle18Click();  // default values
    void Circle20Click();  // calculate
    void Circle102Click(); // "+info"

    // Results
    void NUCLEOCALCULO();
    void ESTADIAR();
    void GRAFICAR();
    void SCKPClick();
    void Circle37Click();
    void CambioAlbumCreatChange();
    void Circle21Click(); // copy the report
    void PaginaFormulasClick(); // turns the page of the formulas sheet, after the last back to the first
    static constexpr int FormulasPages = 3;
    // The page of the formulas sheet shown, 0 for the first.
    int formulasPage() const { return m_formulasPage; }
    void showFormulasPage(int page);
    // Switches the equation that stages adults between CKD-EPI 2009 and 2021,
    // remembers it and restages the patient on the screen; nothing when an
    // administrator locks it.
    void CambioEcuacionClick();
    // Opens the details of the calculation on the text page: every eGFR, why
    // there is no stage, the cystatin C confirmation, the CKiD U25 value from
    // 18 to 25 years and the kidney failure risk.
    void VerDetallesClick();
    // The patient report of the last calculation: saved as a PDF file the
    // user names, or printed, with the same layout.
    void Circle131Click();
    void Circle132Click();
    // Hides the map; false, having said so, before any calculation. Then
    // asks for the patient identifier of the report's header: false when
    // the user cancels.
    bool reportReady();
    // The identifier typed for the report; empty: none. A new patient
    // clears it.
    const QString &reportPatientId() const { return m_reportPatientId; }
    // Who offers an identifier the user has typed elsewhere (the follow-up
    // series) when none has been typed for the report yet.
    void setPatientIdSuggestion(std::function<QString()> suggestion) { m_patientIdSuggestion = std::move(suggestion); }
    renal::PatientReport patientReport() const;
    // Who tells the report the organs marked on the check list, in a language.
    void setMarkedOrgans(std::function<QStringList(bool spanish)> organs) { m_markedOrgans = std::move(organs); }
    // Who adds to the report what other screens hold (the follow-up, the
    // family chart), in a language.
    void setReportExtras(std::function<void(QList<renal::ReportSection> &, bool spanish)> extras)
    {
        m_reportExtras = std::move(extras);
    }
    renal::AdultEquation adultEquation() const { return m_model.adultEquation(); }
    void setAdultEquation(renal::AdultEquation equation);

    // Units: switches the data entry between conventional and SI units,
    // remembers it and shows the values, their units and the results in them;
    // nothing when an administrator locks it.
    void UnidadesClick();
    renal::UnitSystem units() const { return m_model.units(); }
    void setUnits(renal::UnitSystem units);

    // Screening
    void ProgPoli();
    void SST0Timer();
    void SST8Timer();
    void SST9Timer();

    // Hides the KDIGO map: on leaving the results screen by its back button.
    void hideMap();
    // Re-labels the screens after a language change.
    void retranslate();

    // An alert's frames blink this long after the calculation that raised
    // it, then stay shown, steady.
    static constexpr int AlertBlinkMs = 5000;

    // The patient, for the other subsystems and the tests.
    renal::RenalModel &model() { return m_model; }
    const renal::RenalModel &model() const { return m_model; }
    QString patientSex() const;
    renal::RenalInput currentInput() const { return m_model.input(); }
    renal::PatientFactors factors() const { return m_model.factors(); }
    bool isMale() const { return m_model.isMale(); }
    bool isAfroAmerican() const { return m_model.afroAmerican(); }
    double cocienteAC() const { return m_model.computedRatio(); }
    double cocienteManual() const { return m_model.handRatio(); }
    bool deslizadorActivo() const { return DeslizadorActivo; }
    bool ratioSetByHand() const { return m_model.ratioSetByHand(); }

signals:
    // The patient's sex was toggled or set by a reset (a new patient): the
    // sex shown, after which the family chart starts again.
    void patientSexChanged(bool male);
    // All inputs were cleared or set to their defaults: a new patient.
    void patientCleared();
    // The details of the calculation, to be read on the text page.
    void textPageRequested(const TextPage &page);
    // The add-to-follow-up button of the results: the calculation becomes a visit.
    void addToFollowUpRequested();

protected:
    // The keys of the field that has the keyboard, and the keys typed on a slider.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDataEntry();
    void buildResults();
    void buildScreening();
    void buildFormulas();
    void connectHandlers();

    void showInputs();
    void stopAlerts();
    void setRatioSliderFromCalculation();
    void resetInputs(bool defaults);
    void showStagingEquation();
    // The note over the stage: the most pressing of why there is no stage,
    // a cystatin C or CKiD U25 category that differs, the kidney failure
    // risk, and what the staging equation means for this patient.
    void showNote();
    // S10 and S11 with their captions, of the family chosen for adults.
    void showCystatinFamily();
    // The units in force on the switch, the unit captions, the ratio slider
    // and the KDIGO map's limits, and what a screen reader says of them.
    void buildUnits();
    void showUnits();
    // The stage octagon in the colour of the patient's cell on the KDIGO
    // map, with the risk in words.
    void showStage();
    // What a screen reader says of the values, the toggles and the stage.
    void showSpokenInputs();
    void showSpokenResults();
    void describeMap();
    // The screening alert written as one line, announced when it appears.
    void showAlertLine();
    int selectedField() const;
    // Starts an alert's blink unless it is already raised (blinking or steady).
    void raiseAlert(QTimer *timer, QDateTime &since, std::initializer_list<QWidget *> frames);
    void blink(QTimer *timer, const QDateTime &since, std::initializer_list<QWidget *> frames);

    // Typed values
    void orderKeyboard();
    void fieldFocused(int n, Qt::FocusReason reason);
    void fieldLeft(Qt::FocusReason reason);
    bool fieldKey(int n, QKeyEvent *event);
    // Takes what was typed into the field with the keyboard; false when it is
    // refused (the old value stays and the reason is shown next to the field).
    bool finishTyping();
    void dropTyping();
    void setFieldSliders(int n, const renal::SliderValues &sliders);
    void stepField(int n, int steps);
    void refuse(int n, renal::TypedRefusal refusal);
    void hideRefusal();
    void showRefusal();
    void showEntryBox();

    Host &m_host;
    std::function<QString()> m_clearingGuard;
    // The question with the guard's sentence, if any.
    QString withClearingNote(const QString &question) const;
    renal::RenalModel m_model;

    // M01
    std::array<TextLabel *, 10> E{};
    std::array<SvgPicture *, 10> OP{};
    std::array<HotSpot *, 10> CA{};
    RingSlider *Entero = nullptr;
    RingSlider *Decimal = nullptr;
    // Over the value of the field with the keyboard. Guarded: while the
    // window's widgets are destroyed, events still reach the filter.
    QPointer<TypedEntryBox> Tecleo;
    TextLabel *AvisoEntrada = nullptr; // why a typed value was refused
    TextLabel *SEX = nullptr;
    Shape *Afro = nullptr;
    TextLabel *Unidades = nullptr;         // the units switch
    TextLabel *UnidadesFijadas = nullptr;  // over it when an administrator locks the units
    std::array<TextLabel *, 10> UnidadE{}; // the unit captions that change with the units

    // M02
    std::array<TextLabel *, 12> S{};
    TextLabel *SCKP = nullptr;
    QWidget *GRAFICA = nullptr;
    std::array<Shape *, 18> GS{};
    RatioSlider *CambioAlbumCreat = nullptr;
    TextLabel *EcuacionFG = nullptr;     // the staging equation's name, over the eGFR
    TextLabel *CambioEcuacion = nullptr; // the switch button's live area
    TextLabel *NotaEcuacion = nullptr;   // why the adult choice does not apply
    TextLabel *EcuacionFijada = nullptr; // over the switch when an administrator locks the equation
    TextLabel *VerDetalles = nullptr;    // the details button's live area
    TextLabel *TituloS10 = nullptr;      // the family of S10, with its year
    TextLabel *TituloS11 = nullptr;      // the family of S11, with its year
    TextLabel *UnidadS09 = nullptr;      // the ratio's unit
    TextLabel *UnidadS12 = nullptr;      // the corrected calcium's unit
    TextLabel *UnidadSS9b = nullptr;     // the ratio's unit on the flowchart
    TextLabel *TituloDeslizador = nullptr; // the ratio slider's caption, with its unit
    std::array<TextLabel *, 3> LimiteA{}; // the KDIGO map's albuminuria limits over A1..A3

    SvgPicture *SS8 = nullptr;
    SvgPicture *SS9 = nullptr;
    SvgPicture *AlertScreener = nullptr;
    TextLabel *AlertaCribado = nullptr; // the alert in words, one line

    Shape *OctagonoEstadio = nullptr;   // the stage octagon, coloured as the patient's map cell
    TextLabel *TituloEstadio = nullptr; // its caption over the colour
    TextLabel *RiesgoEstadio = nullptr; // the risk in words
    SvgPicture *MapaKdigo = nullptr;    // the map's picture
    QString m_mapStage;                 // the stage whose cell the map marks

    // M05: the second page of the formulas, laid over the first
    SvgPicture *PaginaFormulas2 = nullptr;
    SvgPicture *PaginaFormulas3 = nullptr;
    int m_formulasPage = 0;
    std::function<QStringList(bool)> m_markedOrgans;
    std::function<QString()> m_patientIdSuggestion;
    QString m_reportPatientId;
    bool m_reportPatientAsked = false;
    std::function<void(QList<renal::ReportSection> &, bool)> m_reportExtras;
    TextLabel *PaginaFormulas = nullptr;

    // M07
    TextLabel *SS8b = nullptr;
    TextLabel *SS9b = nullptr;
    SvgPicture *SSS8b = nullptr;
    SvgPicture *SSS9b = nullptr;
    SvgPicture *TotMen = nullptr;
    SvgPicture *TotNoMen = nullptr;
    SvgPicture *TotWomen = nullptr;

    QTimer *SST0 = nullptr;
    QTimer *SST8 = nullptr;
    QTimer *SST9 = nullptr;
    // When each alert began to blink.
    QDateTime m_blinkSince0;
    QDateTime m_blinkSince8;
    QDateTime m_blinkSince9;

    // M01 hot spots that show a value or a state (and CA above).
    HotSpot *SexSpot = nullptr;
    HotSpot *AfroSpot = nullptr;
    HotSpot *StageSpot = nullptr;

    int m_keyboardField = 0; // the field that has the keyboard, 0 for none
    bool m_typing = false;   // digits typed and not yet taken
    QString m_typed;
    int m_refusedField = 0;  // the field whose typed value was refused
    renal::TypedRefusal m_refusal = renal::TypedRefusal::None;

    bool CargandoValores = false;
    bool m_loadingField = false; // the sliders are being set to the selected field's value
    bool DeslizadorActivo = false;
    bool m_settingsNoticeShown = false; // that the settings file was left unchanged
};
