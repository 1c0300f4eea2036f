#pragma once

#include <QObject>

// The phone's physical orientation, in the platform's numbers: 0 unknown, 1 portrait, 2 portrait
// upside down, 3 landscape left (home button right), 4 landscape right, 5 face up, 6 face down.
// A desktop never turns, so it stays portrait; tests turn it with setOrientation.
class Device : public QObject
{
    Q_OBJECT
public:
    static Device &current();

    int orientation() const { return m_orientation; }
    // Announces the change (none when it stays the same).
    void setOrientation(int orientation);

signals:
    void orientationChanged(int orientation);

private:
    int m_orientation = 1;
};

// The status bar's hidden state and text style: set by full-screen and dark views, read by
// whoever draws or checks it.
class StatusBar : public QObject
{
    Q_OBJECT
public:
    static StatusBar &shared();

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // Light text over a dark screen; dark text otherwise.
    bool isLightContent() const { return m_lightContent; }
    void setLightContent(bool light);

signals:
    void hiddenChanged(bool hidden);
    void styleChanged(bool lightContent);

private:
    bool m_hidden = false;
    bool m_lightContent = false;
};
