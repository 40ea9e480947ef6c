#pragma once

#include "renal/core/patientreport.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

// Lays the patient report out on pages and paints it: one layout for the PDF
// file and the printer. Text is drawn as text (a PDF reader can search and
// copy it), the KDIGO map as vector drawing; no block is cut at a page edge.
namespace renal {

// Paints the report on a device's pages (a QPdfWriter or a QPrinter whose
// page layout is set). False when the device could not be painted on.
bool paintPatientReport(QPagedPaintDevice &device, const PatientReport &report);

// The report as the bytes of a PDF file on the given paper.
QByteArray patientReportPdf(const PatientReport &report, PaperSize paper);

// Writes the report's PDF to path, whole or not at all (an old file there is
// kept when writing fails). False with error set.
bool savePatientReportPdf(const QString &path, const PatientReport &report, PaperSize paper,
                          QString *error = nullptr);

} // namespace renal
