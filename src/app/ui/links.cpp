/*
 * Binds the clickable controls under root, by object name, to handlers that open web pages, and
 * routes every page through Lanzador to the platform's browser call. Each handler either opens a
 * documentation page at once through openDocs, or first asks a Yes/No question through askAndOpen
 * and builds the address only after Yes. Addresses come from the WebLinks built from the host's
 * settings, and the language is read at each click, so a language switch takes effect on the next
 * page opened. The named controls must already exist under root when the object is built.
 */
#include "app/ui/links.h"

#include "app/core/platform.h"
#include "app/ui/screenkit.h"
#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/core/settings.h"
#include "app/core/texts.h"

// The root is the QObject parent, so this object is deleted with the window; m_urls is built once
// from the settings the host holds at that moment.
Links::Links(Host &host, QWidget &root) : QObject(&root), m_host(host), m_root(root), m_urls(host.settings())
{
    // Binding happens here, once, so a control added under root later is never connected.
    connectButtons();
}

QString Links::followUpCitation()
{
    return QStringLiteral("Monitoring and follow-up of patients. In: Mehta A, Beck M, Sunder-Plassmann G, editors. "
                          "Fabry Disease: Perspectives from 5 Years of FOS. Oxford: Oxford PharmaGenesis; 2006. "
                          "Chapter 42.");
}

void Links::Lanzador(const QUrl &web)
{
    // An invalid or empty address is dropped here, so a handler can pass whatever WebLinks returns
    // without checking it first.
    if (web.isValid() && !web.isEmpty())
        m_host.platform().openUrl(web);
}

bool Links::spanish() const
{
    // Read on every call rather than stored, so each address follows the language in force at that
    // moment.
    return m_host.language().EnEspanol;
}

template <typename MakeUrl>
void Links::askAndOpen(const QString &question, MakeUrl makeUrl)
{
    // The question is modal; on No the address is never built.
    if (!m_host.platform().ask(question))
        return;
    // The page follows the language at the moment of the answer.
    Lanzador(makeUrl());
}

void Links::openDocs(const QString &page, bool secure)
{
    // Pages opened this way pass secure as false unless a caller asks otherwise; the references
    // pages build their address directly with true instead.
    Lanzador(m_urls.docsPage(page, spanish(), secure));
}

void Links::bind(const char *name, void (Links::*handler)())
{
    // Types are tried in the order HotSpot, ClickableWidget, TextLabel, and the first child of the
    // name wins; findChild searches every level below root, not only direct children.
    const QString objectName = QLatin1String(name);
    if (auto *spot = m_root.findChild<HotSpot *>(objectName))
        connect(spot, &HotSpot::clicked, this, handler);
    else if (auto *drawn = m_root.findChild<ClickableWidget *>(objectName))
        connect(drawn, &ClickableWidget::clicked, this, handler);
    else if (auto *label = m_root.findChild<TextLabel *>(objectName))
        connect(label, &TextLabel::clicked, this, handler);
    else
        Q_ASSERT_X(false, "Links::bind", name); // no clickable control of that name
}

void Links::connectButtons()
{
    bind("Circle111", &Links::Circle111Click);
    bind("Circle116", &Links::Circle116Click);
    bind("Circle55", &Links::Circle55Click);
    bind("Circle97", &Links::Circle97Click);
    bind("Circle99", &Links::Circle99Click);
    bind("Circle70", &Links::Circle70Click);
    bind("Circle105", &Links::Circle105Click);
    bind("Circle108", &Links::Circle108Click);
    bind("Circle109", &Links::Circle109Click);
    bind("Circle106", &Links::Circle106Click);
    bind("Circle110", &Links::Circle110Click);
    bind("Circle98", &Links::Circle98Click);
    bind("CLK0", &Links::CLK0Click);
}

void Links::Circle111Click()
{
    // With no sponsor site set (offline, or a host that is not a host),
    // opening it is not offered: neither here nor after the first acceptance.
    if (!m_urls.sponsorHome(spanish()).isValid())
        return;
    // The lambda builds the address again rather than reusing the one checked above, so a language
    // change while the question is open is honoured.
    askAndOpen(m_host.language().text(TextId::LinkDorvaneQuestion),
               [this] { return m_urls.sponsorHome(spanish()); });
}

void Links::Circle116Click()
{
    askAndOpen(m_host.language().text(TextId::LinkOskavQuestion),
               [this] { return m_urls.society(false); });
}

void Links::Circle55Click()
{
    askAndOpen(m_host.language().text(TextId::LinkWebGuidesQuestion),
               [this] { return m_urls.docsPage(QStringLiteral("fabry.htm"), spanish()); });
}

void Links::Circle97Click()
{
    askAndOpen(m_host.language().text(TextId::LinkOskavQuestion),
               [this] { return m_urls.society(true); });
}

void Links::Circle99Click()
{
    askAndOpen(m_host.language().text(TextId::LinkDorvaneQuestion),
               [this] { return m_urls.rareDiseaseFabry(); });
}

void Links::Circle70Click()
{
    openDocs(QStringLiteral("fabrydisease.htm"));
}

void Links::FRClick(int organ)
{
    // Organs 1 to 8 map to f1.htm to f8.htm (3 gives "f3.htm"); any other number opens nothing.
    if (organ >= 1 && organ <= 8)
        openDocs(QStringLiteral("f%1.htm").arg(organ));
}

void Links::Circle105Click()
{
    openDocs(QStringLiteral("flowchart.htm"));
}

void Links::Circle108Click()
{
    openDocs(QStringLiteral("steps1.htm"));
}

void Links::Circle109Click()
{
    openDocs(QStringLiteral("steps2.htm"));
}

void Links::BOTREFClick(int page)
{
    // Page 0 (no topic) or anything above 5 returns before asking; page 2 opens "fu2.htm" with
    // secure set to true.
    if (page < 1 || page > 5)
        return;
    askAndOpen(m_host.language().text(TextId::LinkWebReferencesQuestion),
               [this, page] { return m_urls.docsPage(QStringLiteral("fu%1.htm").arg(page), spanish(), true); });
}

void Links::Circle106Click()
{
    openDocs(QStringLiteral("highriskscreener.htm"));
}

void Links::Circle110Click()
{
    openDocs(QStringLiteral("infogenetic.htm"));
}

void Links::Circle98Click()
{
    askAndOpen(m_host.language().text(TextId::LinkWebReferencesQuestion),
               [this] { return m_urls.docsPage(QStringLiteral("followup-ref.htm"), spanish(), true); });
}

void Links::CLK0Click()
{
    // The citation is appended straight to the question text, with no separator added here.
    askAndOpen(m_host.language().text(TextId::LinkCitationQuestion) + followUpCitation(),
               [this] { return m_urls.literatureRecord(); });
}
