/*
 * Checks that the process-wide opener is always the one last installed. Installing null clears it,
 * and installing a recording opener makes current() return that same object. An address opened
 * through current() lands in that opener's record.
 */
#include "platform/services/UrlOpener.h"

#include <QTest>

// The seam through which addresses go to the system.
class TestUrlOpener : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theInstalledOpenerTakesTheAddresses();
};

void TestUrlOpener::theInstalledOpenerTakesTheAddresses()
{
    // Starting and ending with install(nullptr) keeps any earlier or later opener out of this
    // check.
    UrlOpener::install(nullptr);
    QVERIFY(!UrlOpener::current());
    auto recording = std::make_unique<RecordingUrlOpener>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    RecordingUrlOpener *opener = recording.get();
    UrlOpener::install(std::move(recording));
    QCOMPARE(UrlOpener::current(), opener);
    QVERIFY(UrlOpener::current()->openUrl(QUrl(QStringLiteral("tel://400-820-6688"))));
    QCOMPARE(opener->opened(), QList<QUrl>{QUrl(QStringLiteral("tel://400-820-6688"))});
    UrlOpener::install(nullptr);
    QVERIFY(!UrlOpener::current());
}

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
