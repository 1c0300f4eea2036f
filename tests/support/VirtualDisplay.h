#pragma once

// A virtual X display (Xvfb) for one test program, made before its application object, or none
// where Xvfb is missing. Beside it the offscreen platform reaches a real window system's GL
// driver (GLX), so what GL changes in a window happens in the test as it does on a desktop.

#include <QProcess>

class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        // Xvfb picks a free display number and prints it.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (!number.trimmed().isEmpty()) {
            m_running = true;
            qputenv("DISPLAY", ":" + number.trimmed());
        }
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return m_running; }

private:
    QProcess m_server;
    bool m_running = false;
};
