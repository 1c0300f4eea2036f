#pragma once

// A virtual X display (Xvfb) for one test program, made before its application object, or none
// where Xvfb is missing. Beside it the offscreen platform reaches a real window system's GL
// driver (GLX), so what GL changes in a window happens in the test as it does on a desktop. The
// benchmarks start their app programs on it by name.

#include <QProcess>

class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        // Xvfb picks a free display number and prints it.
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            qWarning("Xvfb gave no display: %s", m_server.readAllStandardError().constData());
            return;
        }
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        qputenv("DISPLAY", m_name.toLatin1());
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return !m_name.isEmpty(); }
    // ":" and the display's number; empty when none runs.
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};
