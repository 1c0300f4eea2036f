#pragma once

// A tiny loopback web server for the web view, image and page tests: serves fixed bytes per path
// (with any headers, honouring nothing but what the test scripts) and records every request.
// Header only, so the tests of several folders include it without another library.

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QList>
#include <QPair>
#include <QSet>
#include <QUrl>

#include <functional>

class StaticSite : public QAbstractHttpServer
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        Reply(const QByteArray &body = {}, const QByteArray &contentType = "text/html; charset=utf-8",
              int status = 200, const Headers &headers = {})
            : body(body), contentType(contentType), status(status), headers(headers)
        {
        }
        QByteArray body;
        QByteArray contentType;
        int status;
        Headers headers;
    };

    struct Hit
    {
        QString path;
        QString query;
        Headers headers;
        QByteArray header(const QByteArray &name) const
        {
            for (const auto &h : headers)
                if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                    return h.second;
            return {};
        }
    };

    // Listens on 127.0.0.1 at a free port, or at port; host may name the loopback differently
    // ("localhost").
    explicit StaticSite(const QString &host = QStringLiteral("127.0.0.1"), quint16 port = 0) : m_host(host)
    {
        m_port = listen(QHostAddress::LocalHost, port);
    }

    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://%1:%2").arg(m_host).arg(m_port); }
    QUrl url(const QString &pathAndQuery) const { return QUrl(base() + pathAndQuery); }

    void setPage(const QString &path, const QByteArray &html) { m_replies.insert(path, Reply{html}); }
    void setReply(const QString &path, const Reply &reply) { m_replies.insert(path, reply); }
    // A reply made per request (for example from its Range header).
    void setHandler(const QString &path, std::function<Reply(const Hit &)> handler)
    {
        m_handlers.insert(path, std::move(handler));
    }
    // While held, requests for path are recorded and never answered.
    void setHeld(const QString &path, bool held)
    {
        if (held)
            m_held.insert(path);
        else
            m_held.remove(path);
    }

    QList<Hit> hits() const { return m_hits; }
    int hitCount(const QString &path) const
    {
        int n = 0;
        for (const Hit &hit : m_hits)
            n += hit.path == path ? 1 : 0;
        return n;
    }
    Hit lastHit(const QString &path) const
    {
        for (auto it = m_hits.crbegin(); it != m_hits.crend(); ++it)
            if (it->path == path)
                return *it;
        return {};
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Hit hit{request.url().path(), request.url().query(), request.headers()};
        m_hits.append(hit);
        if (m_held.contains(hit.path))
            return true;
        Reply reply;
        if (m_handlers.contains(hit.path))
            reply = m_handlers.value(hit.path)(hit);
        else if (m_replies.contains(hit.path))
            reply = m_replies.value(hit.path);
        else
            reply = Reply("not found", "text/plain", 404);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder.writeHeader("Content-Type", reply.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        for (const auto &h : reply.headers)
            responder.writeHeader(h.first, h.second);
        responder.writeBody(reply.body);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    QString m_host;
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
    QHash<QString, std::function<Reply(const Hit &)>> m_handlers;
    QSet<QString> m_held;
    QList<Hit> m_hits;
};
