/*
 * Wires a blocking UsageReport to the host's services and news flag; news links open through the
 * host's Lanzador.
 */
#include "news/newsreport.h"

#include "app/links.h"
#include "app/host.h"

NewsReport::NewsReport(Host &host)
    : m_report(host.platform(), host.language(), host.memoria(), host.settings(), host.state().MostrarNoticias)
{
    setObjectName(QStringLiteral("NewsReport"));
    m_report.setLanzador([&host](const QUrl &link) { host.web().Lanzador(link); });
}
