#pragma once

#include "news/usagereport.h"

#include <QObject>

class Host;

// The usage report inside the window: provides FICHEROREG to the start-up
// tick and to the first acceptance of the terms, with the window's scratch
// buffer, settings, language, news flag and Lanzador.
class NewsReport : public QObject
{
    Q_OBJECT
public:
    explicit NewsReport(Host &host);

    bool FICHEROREG(const QString &programa) { return m_report.FICHEROREG(programa); }

private:
    UsageReport m_report;
};
