#pragma once

// A location source a test drives: it delivers the fixes or the refusal the test hands it, and
// tells whether the screen keeps it running. Installed as the maker of every later source.

#include "platform/location/LocationSource.h"

#include <QPointer>

class FakeLocationSource : public LocationSource
{
public:
    using LocationSource::LocationSource;

    void startUpdatingLocation() override
    {
        m_updating = true;
        ++m_starts;
    }
    void stopUpdatingLocation() override { m_updating = false; }
    bool isUpdating() const override { return m_updating; }
    int starts() const { return m_starts; }

    void deliver(double latitude, double longitude) { emit located({latitude, longitude}); }
    void refuse() { emit refused(); }

    // Makes every later source a fake; last() is the newest one while it lives.
    static void install()
    {
        LocationSource::setMaker([](QObject *parent) {
            auto *source = new FakeLocationSource(parent);
            newest() = source;
            return source;
        });
    }
    static void uninstall() { LocationSource::setMaker({}); }
    static FakeLocationSource *last() { return newest(); }

private:
    static QPointer<FakeLocationSource> &newest()
    {
        static QPointer<FakeLocationSource> source;
        return source;
    }
    bool m_updating = false;
    int m_starts = 0;
};
