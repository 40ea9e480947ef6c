#include "news/newsreport.h"

#include "app/links.h"
#include "app/tvelnora.h"

NewsReport::NewsReport(TVELNORA &window)
    : m_report(window.platform(), window.language(), window.memoria(), window.settings(),
               window.state().MostrarNoticias)
{
    m_report.setLanzador([&window](const QUrl &link) { window.web().Lanzador(link); });
    window.links().FICHEROREG = [this](const QString &programa) { return FICHEROREG(programa); };
}
