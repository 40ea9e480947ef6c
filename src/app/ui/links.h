#pragma once

#include "app/core/weblinks.h"

#include <QObject>
#include <QUrl>

class Host;

// The buttons that open web pages, and Lanzador, through which every page is
// opened in the default browser. Part of the window: it binds the window's
// own link hot spots under root by their names; a subsystem's link buttons
// are connected to these handlers by the window.
class Links : public QObject
{
    Q_OBJECT
public:
    Links(Host &host, QWidget &root);

    // Opens the page; an address that is not configured opens nothing.
    void Lanzador(const QUrl &web);
    const WebLinks &urls() const { return m_urls; }

    // The one-line source of the follow-up guide.
    static QString followUpCitation();

    void Circle111Click();
    void Circle116Click();
    void Circle55Click();
    void Circle97Click();
    void Circle99Click();
    void Circle70Click();
    void FRClick(int organ); // FR1Click .. FR8Click
    void Circle105Click();
    void Circle108Click();
    void Circle109Click();
    // The text page's references button, with the follow-up topic it shows
    // (0 for none: then it does nothing).
    void BOTREFClick(int followUpPage);
    void Circle106Click();
    void Circle110Click();
    void Circle98Click();
    void CLK0Click();

private:
    void connectButtons();
    void bind(const char *name, void (Links::*handler)());
    bool spanish() const;
    // Asks the question; on Yes opens the URL built then.
    template <typename MakeUrl>
    void askAndOpen(const QString &question, MakeUrl makeUrl);
    void openDocs(const QString &page, bool secure = false);

    Host &m_host;
    QWidget &m_root;
    WebLinks m_urls;
};
