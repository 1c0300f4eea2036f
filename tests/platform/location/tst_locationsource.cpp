/*
 * Tests how LocationSource::make picks a position source and how ReverseGeocoder answers. When
 * AppConfig holds a location log, set directly or through a settings file, the source it makes
 * replays that log and emits located. A missing log, or no usable platform source, makes it emit
 * refused once. An installed FakeLocationSource is handed out in place of either. init resets the
 * config, the fake and the geocoder, so no test sees another test's log, fake or configured
 * answer.
 */
#include "FakeLocationSource.h"
#include "ServerFixture.h"
#include "TestHome.h"

#include "platform/location/LocationSource.h"
#include "platform/location/ReverseGeocoder.h"
#include "platform/services/AppConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>

// The platform's positions: an NMEA log replayed, a source that cannot start, the fake tests use,
// and the reverse geocoder stand-in.
class TestLocationSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        AppConfig::instance().reset();
        FakeLocationSource::uninstall();
        ReverseGeocoder::reset();
    }
    void nmeaLogGivesItsFix()
    {
        AppConfig::instance().setLocationLog(ServerFixture::samplesFolder() +
                                             QStringLiteral("/files/nearby.nmea"));
        // The source is parented to owner, so it is destroyed when the test function returns.
        QObject owner;
        LocationSource &source = *LocationSource::make(&owner);
        QSignalSpy fixes(&source, &LocationSource::located);
        QSignalSpy refusals(&source, &LocationSource::refused);
        source.startUpdatingLocation();
        // The first fix must match to six decimal places, and no refusal may come alongside it.
        QTRY_VERIFY(!fixes.isEmpty());
        const auto fix = fixes.first().first().value<LocationFix>();
        QVERIFY(qAbs(fix.latitude - 31.230416) < 1e-6);
        QVERIFY(qAbs(fix.longitude - 121.473701) < 1e-6);
        QCOMPARE(refusals.count(), 0);
    }
    void settingsFileNamesTheLog()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(ServerFixture::samplesFolder() + QStringLiteral("/files/nearby.nmea"),
                            folder.filePath(QStringLiteral("route.nmea"))));
        // The settings file sits beside the log and names it by a relative path. locationLog must
        // resolve that path against the settings file's own folder.
        QFile ini(folder.filePath(QStringLiteral("tamor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[location]\nnmea=route.nmea\n");
        ini.close();
        AppConfig::instance().loadSettingsFile(ini.fileName());
        QCOMPARE(AppConfig::instance().locationLog(), folder.filePath(QStringLiteral("route.nmea")));
        QObject owner;
        LocationSource *source = LocationSource::make(&owner);
        QSignalSpy fixes(source, &LocationSource::located);
        source->startUpdatingLocation();
        QTRY_VERIFY(!fixes.isEmpty());
        // Resetting the config drops the log that came from the settings file.
        AppConfig::instance().reset();
        QVERIFY(AppConfig::instance().locationLog().isEmpty());
    }
    void unusableSourceRefuses_data()
    {
        QTest::addColumn<QString>("log");
        QTest::newRow("missing log") << QStringLiteral("/nonexistent/route.nmea");
        // An empty log means no log at all, so make falls back to the platform source.
        QTest::newRow("no platform source") << QString();
    }
    void unusableSourceRefuses()
    {
        QFETCH(QString, log);
        AppConfig::instance().setLocationLog(log);
        QObject owner;
        LocationSource &source = *LocationSource::make(&owner);
        QSignalSpy fixes(&source, &LocationSource::located);
        QSignalSpy refusals(&source, &LocationSource::refused);
        source.startUpdatingLocation();
        // Offscreen test machines have no positioning plugin: the default source counts as refused.
        QTRY_COMPARE(refusals.count(), 1);
        QCOMPARE(fixes.count(), 0);
        // After refusing, the source also reports that it is not updating.
        QVERIFY(!source.isUpdating());
    }
    void makerHandsOutTheFake()
    {
        FakeLocationSource::install();
        QObject owner;
        LocationSource *source = LocationSource::make(&owner);
        // While the fake is installed, make returns it, and FakeLocationSource::last() is that
        // same object.
        QCOMPARE(source, FakeLocationSource::last());
        QSignalSpy fixes(source, &LocationSource::located);
        source->startUpdatingLocation();
        // deliver emits located at once, since the count is checked without waiting.
        FakeLocationSource::last()->deliver(1.5, 2.5);
        QCOMPARE(fixes.count(), 1);
        FakeLocationSource::uninstall();
        // After uninstall, make hands out a source that is not the fake.
        QVERIFY(!dynamic_cast<FakeLocationSource *>(LocationSource::make(&owner)));
    }
    void geocoderAnswersLaterAndOnlyWhileTheAskerLives()
    {
        QObject owner;
        QList<Placemark> got;
        bool answered = false;
        ReverseGeocoder::reverseGeocode(31.23, 121.47, &owner, [&](bool ok, const QList<Placemark> &places) {
            answered = ok;
            got = places;
        });
        // The answer never arrives inside the call itself, only later from the event loop.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
        QCOMPARE(got.value(0).value(QStringLiteral("State")).toString(), QStringLiteral("上海市"));
        QCOMPARE(got.value(0).value(QStringLiteral("SubLocality")).toString(), QStringLiteral("黄浦区"));

        // The asker is destroyed before any event runs, so its callback must never be called.
        ReverseGeocoder::setAnswer(false, {});
        bool called = false;
        {
            QObject gone;
            ReverseGeocoder::reverseGeocode(0, 0, &gone,
                                            [&](bool, const QList<Placemark> &) { called = true; });
        }
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestLocationSource)
#include "tst_locationsource.moc"
