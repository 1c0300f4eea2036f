#pragma once

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A picture host on loopback for tests that load pictures: "/<colour>-<w>x<h>.png" answers a PNG
// of that colour and size (a white diagonal stripe shows its orientation), "/stall/..." never
// answers, anything else is 404. It counts the requests per path.
class PictureServer : public QTcpServer
{
public:
    PictureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        // It listens on any free port, which url() reads back from serverPort(). The result is not
        // kept, so tests check isListening.
        listen(QHostAddress::LocalHost);
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
    QString picture(const QString &colour, int width, int height) const
    {
        return url(QStringLiteral("%1-%2x%3.png").arg(colour).arg(width).arg(height));
    }
    int requestsFor(const QString &address) const { return m_requests.value(QUrl(address).path()); }
    int totalRequests() const
    {
        int total = 0;
        for (int n : m_requests)
            total += n;
        return total;
    }

    static QImage render(const QString &colour, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // Six hex digits without "#" (a "#" would start the address's fragment) or a colour name.
        const bool hex = colour.size() == 6 && QColor::isValidColorName(QLatin1Char('#') + colour);
        image.fill(QColor(hex ? QLatin1Char('#') + colour : colour));
        QPainter painter(&image);
        // The stripe width grows with the picture but is never under 2 pixels: a 600-wide picture
        // gets 15.
        painter.setPen(QPen(Qt::white, std::max(2, width / 40)));
        painter.drawLine(0, 0, width, height);
        return image;
    }

private:
    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        // The second space-separated word of "GET /red-600x400.png HTTP/1.1" is the path.
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        // Counted before the stall check, so stalled paths are counted too.
        ++m_requests[path];
        if (path.startsWith(QStringLiteral("/stall/")))
            return;
        // "/red-600x400.png" gives the parts red and 600x400, then a size of 600 and 400. A path
        // without "-" or "x" leaves the size with one entry and falls through to 404.
        const QStringList parts = path.mid(1).section(QLatin1Char('.'), 0, 0).split(QLatin1Char('-'));
        const QStringList size = parts.value(1).split(QLatin1Char('x'));
        QByteArray body;
        QByteArray status = "404 Not Found";
        if (path.endsWith(QStringLiteral(".png")) && size.size() == 2) {
            QBuffer buffer(&body);
            buffer.open(QIODevice::WriteOnly);
            render(parts.first(), size.at(0).toInt(), size.at(1).toInt()).save(&buffer, "PNG");
            status = "200 OK";
        }
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QHash<QString, int> m_requests;
};
