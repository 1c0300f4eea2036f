/*
 * Holds the process-wide device orientation and status bar state. Each setter stores the new value
 * and emits its change signal only when the value actually differs.
 */
#include "Device.h"

Device &Device::current()
{
    static Device device;
    return device;
}

void Device::setOrientation(int orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    emit orientationChanged(orientation);
}

StatusBar &StatusBar::shared()
{
    static StatusBar bar;
    return bar;
}

void StatusBar::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged(hidden);
}

void StatusBar::setLightContent(bool light)
{
    if (m_lightContent == light)
        return;
    m_lightContent = light;
    emit styleChanged(light);
}
