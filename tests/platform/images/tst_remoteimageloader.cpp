/*
 * Tests RemoteImageLoader against a StaticSite: a placeholder first and then the picture, the
 * memory and disk caches, decoding scaled down to cover the shown size, refusal of hostile files
 * and of addresses that are not web addresses, failures that are remembered unless a retry is
 * asked for, and a widget that is reused or deleted before its picture arrives. init builds a new
 * TestHome, site and loader, with the loader's disk cache under the home's Library/Caches/images;
 * cleanup destroys the three in reverse order. Each answer is recorded through Answer. setImage
 * takes a widget and an address string; load takes a QUrl, a shown size and a null widget.
 */
#include "../web/StaticSite.h"
#include "HostilePictures.h"
#include "Shots.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/Button.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Encodes a solid RGB32 image in the given format; it supplies both the site replies and the raw
// bytes of the data rows.
QByteArray pictureBytes(QSize size, const QColor &color, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

StaticSite::Reply picture(QSize size, const QColor &color)
{
    // A 200 PNG reply; the last member is left empty.
    return StaticSite::Reply{pictureBytes(size, color), "image/png", 200, {}};
}

// Waits for one answer of the loader.
struct Answer
{
    bool called = false;
    QImage image;
    // The callback captures this, so each Answer must outlive its load; every test keeps it on the
    // stack until it has waited for the call.
    RemoteImageLoader::Completion callback()
    {
        return [this](const QImage &i) {
            called = true;
            image = i;
        };
    }
};
} // namespace

class TestRemoteImageLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsPlaceholderThenPicture();
    void keepsPicturesInMemoryAndOnDisk();
    void scalesDownToCover();
    void decodesToTheShownSize_data();
    void decodesToTheShownSize();
    void viewLaidOutAfterTheCallGetsItsSize();
    void refusesBeyondTheLimits_data();
    void refusesBeyondTheLimits();
    void refusesNonWebAddresses_data();
    void refusesNonWebAddresses();
    void failedAddressesWaitForRetry();
    void notAPictureIsNotKept();
    void laterCallOnSameWidgetWins();
    void deadWidgetGetsNothing();
    void setsButtonStateImage();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<StaticSite> m_site;
    std::unique_ptr<RemoteImageLoader> m_loader;
};

void TestRemoteImageLoader::init()
{
    m_home = std::make_unique<TestHome>();
    m_site = std::make_unique<StaticSite>();
    m_loader = std::make_unique<RemoteImageLoader>(m_home->path() + QStringLiteral("/Library/Caches/images"));
}

void TestRemoteImageLoader::cleanup()
{
    m_loader.reset();
    m_site.reset();
    m_home.reset();
}

void TestRemoteImageLoader::showsPlaceholderThenPicture()
{
    m_site->setReply(QStringLiteral("/head.png"), picture(QSize(60, 60), QColor("#2b71b8")));
    QLabel label;
    label.resize(60, 60);
    QPixmap placeholder(60, 60);
    placeholder.fill(Qt::lightGray);
    Answer answer;
    m_loader->setImage(&label, m_site->url(QStringLiteral("/head.png")).toString(), placeholder, {},
                       answer.callback());
    // The placeholder is already shown when setImage returns, before the picture is fetched.
    QCOMPARE(label.pixmap().toImage().pixelColor(30, 30), QColor(Qt::lightGray));
    QTRY_VERIFY(answer.called);
    QCOMPARE(label.pixmap().toImage().pixelColor(30, 30), QColor("#2b71b8"));
    QCOMPARE(m_site->hitCount(QStringLiteral("/head.png")), 1);
    Shots::save(&label, "web", "remote-image-label");
}

void TestRemoteImageLoader::keepsPicturesInMemoryAndOnDisk()
{
    m_site->setReply(QStringLiteral("/a.png"), picture(QSize(40, 30), Qt::red));
    const QUrl url = m_site->url(QStringLiteral("/a.png"));
    Answer first;
    m_loader->load(url, {}, nullptr, first.callback());
    QTRY_VERIFY(first.called);
    QCOMPARE(first.image.size(), QSize(40, 30));
    // After one load the picture is in memory and on disk, and the cache folder holds files.
    QVERIFY(!m_loader->cachedImage(url).isNull());
    QVERIFY(m_loader->isOnDisk(url));
    QVERIFY(!QDir(m_home->path() + QStringLiteral("/Library/Caches/images")).isEmpty());

    Answer fromMemory;
    m_loader->load(url, {}, nullptr, fromMemory.callback());
    QVERIFY(!fromMemory.called); // answers arrive later, never inside the call
    QTRY_VERIFY(fromMemory.called);
    // With memory cleared, the next load must come from disk; a hit count still at 1 shows the
    // site was not asked again.
    m_loader->clearMemory();
    Answer fromDisk;
    m_loader->load(url, {}, nullptr, fromDisk.callback());
    QTRY_VERIFY(fromDisk.called);
    QCOMPARE(fromDisk.image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(m_site->hitCount(QStringLiteral("/a.png")), 1);

    m_loader->clearMemory();
    // Once both caches are cleared, the picture is fetched again, so there are two hits.
    m_loader->clearDisk();
    QVERIFY(!m_loader->isOnDisk(url));
    Answer again;
    m_loader->load(url, {}, nullptr, again.callback());
    QTRY_VERIFY(again.called);
    QCOMPARE(m_site->hitCount(QStringLiteral("/a.png")), 2);
}

void TestRemoteImageLoader::scalesDownToCover()
{
    m_site->setReply(QStringLiteral("/big.png"), picture(QSize(800, 600), Qt::green));
    m_site->setReply(QStringLiteral("/small.png"), picture(QSize(50, 40), Qt::green));
    Answer big, small;
    m_loader->load(m_site->url(QStringLiteral("/big.png")), QSize(100, 100), nullptr, big.callback());
    m_loader->load(m_site->url(QStringLiteral("/small.png")), QSize(100, 100), nullptr, small.callback());
    QTRY_VERIFY(big.called && small.called);
    // To cover 100×100, the 800×600 picture scales by the larger of 100/800 and 100/600, which is
    // 1/6, giving 133×100.
    QCOMPARE(big.image.size(), QSize(133, 100));
    QCOMPARE(small.image.size(), QSize(50, 40)); // never scaled up
}

void TestRemoteImageLoader::decodesToTheShownSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown");
    // The first row scales 4500×3000 by 100/3000 to cover 100×100, which gives 150×100.
    QTest::addColumn<QSize>("decoded");
    // JPEG decodes reduced, so one beyond what may be decoded whole still shows.
    QTest::newRow("13.5 MP JPEG, shown small")
        << pictureBytes(QSize(4500, 3000), Qt::green, "JPEG") << QSize(100, 100) << QSize(150, 100);
    // Without a shown size there is still an upper bound: 3000×1000 comes back as 1334×444 with
    // its aspect kept, while the 600×400 of the next row fits within it and stays whole.
    QTest::newRow("PNG for a view without a size")
        << pictureBytes(QSize(3000, 1000), Qt::green) << QSize() << QSize(1334, 444);
    QTest::newRow("PNG within the bound, no size")
        << pictureBytes(QSize(600, 400), Qt::green) << QSize() << QSize(600, 400);
}

void TestRemoteImageLoader::decodesToTheShownSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    // Every row is served as "image/jpeg", the PNGs too, so a successful decode does not depend on
    // the type header.
    m_site->setReply(QStringLiteral("/p"), StaticSite::Reply{bytes, "image/jpeg", 200, {}});
    Answer answer;
    m_loader->load(m_site->url(QStringLiteral("/p")), shown, nullptr, answer.callback());
    QTRY_VERIFY_WITH_TIMEOUT(answer.called, 10000);
    QCOMPARE(answer.image.size(), decoded);
    // A green middle pixel shows the pixels were really decoded, not just sized.
    QCOMPARE(answer.image.pixelColor(decoded.width() / 2, decoded.height() / 2).green(), 255);
}

void TestRemoteImageLoader::viewLaidOutAfterTheCallGetsItsSize()
{
    m_site->setReply(QStringLiteral("/big.png"), picture(QSize(800, 600), Qt::green));
    for (int pass = 0; pass < 2; ++pass) { // from the network, then from the disk
        m_loader->clearMemory();
        QLabel label;
        Answer answer;
        m_loader->setImage(&label, m_site->url(QStringLiteral("/big.png")).toString(), QPixmap(), {},
                           answer.callback());
        label.resize(100, 100); // as a cell is laid out after it is filled
        QTRY_VERIFY(answer.called);
        // The size is taken from the label after it was resized, so both passes give 133×100; the
        // single hit shows the second pass came from disk.
        QCOMPARE(answer.image.size(), QSize(133, 100));
    }
    QCOMPARE(m_site->hitCount(QStringLiteral("/big.png")), 1);
}

void TestRemoteImageLoader::refusesBeyondTheLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Only files without a still are used; a file with a still would decode to a picture.
    for (const HostilePictures::File &file : HostilePictures::all())
        if (!file.hasStill)
            QTest::newRow(file.name) << file.bytes;
}

void TestRemoteImageLoader::refusesBeyondTheLimits()
{
    QFETCH(QByteArray, bytes);
    m_site->setReply(QStringLiteral("/p"), StaticSite::Reply{bytes, "image/gif", 200, {}});
    const QUrl url = m_site->url(QStringLiteral("/p"));
    // Each load is tried with a size and without one. RetryFailed makes the second pass fetch
    // again instead of returning the failure it remembered.
    for (const QSize shown : {QSize(40, 40), QSize()}) {
        Answer answer;
        m_loader->load(url, shown, nullptr, answer.callback(), RemoteImageLoader::RetryFailed);
        QTRY_VERIFY(answer.called);
        QVERIFY(answer.image.isNull());
        QVERIFY(!m_loader->isOnDisk(url)); // fetched again when asked again
    }
}

void TestRemoteImageLoader::refusesNonWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    // The rows are a file path, another scheme, inline data and a relative path; none of them may
    // reach the site.
    QTest::newRow("local file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
    QTest::newRow("data") << "data:image/png;base64,AAAA";
    QTest::newRow("relative") << "/a.png";
}

void TestRemoteImageLoader::refusesNonWebAddresses()
{
    QFETCH(QString, address);
    QLabel label;
    QPixmap placeholder(10, 10);
    placeholder.fill(Qt::blue);
    Answer answer;
    m_loader->setImage(&label, address, placeholder, {}, answer.callback());
    // A refused address is answered within the call itself, so this is checked without waiting,
    // and the placeholder stays.
    QVERIFY(answer.called);
    QVERIFY(answer.image.isNull());
    QCOMPARE(label.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    QVERIFY(m_site->hits().isEmpty());
}

void TestRemoteImageLoader::failedAddressesWaitForRetry()
{
    // No reply is set for this path, so the first load fails.
    const QUrl url = m_site->url(QStringLiteral("/missing.png"));
    Answer first, second, retried;
    m_loader->load(url, {}, nullptr, first.callback());
    QTRY_VERIFY(first.called);
    QVERIFY(first.image.isNull());
    m_loader->load(url, {}, nullptr, second.callback());
    QTRY_VERIFY(second.called);
    // The second load is answered without a new hit, because the failure was remembered.
    QCOMPARE(m_site->hitCount(QStringLiteral("/missing.png")), 1);

    m_site->setReply(QStringLiteral("/missing.png"), picture(QSize(8, 8), Qt::red));
    // RetryFailed skips the remembered failure, and the reply is in place this time.
    m_loader->load(url, {}, nullptr, retried.callback(), RemoteImageLoader::RetryFailed);
    QTRY_VERIFY(retried.called);
    QCOMPARE(retried.image.size(), QSize(8, 8));
    QCOMPARE(m_site->hitCount(QStringLiteral("/missing.png")), 2);
}

void TestRemoteImageLoader::notAPictureIsNotKept()
{
    // HTML served under a ".png" name fails to decode and is not kept on disk.
    m_site->setPage(QStringLiteral("/fake.png"), "<html>not a picture</html>");
    const QUrl url = m_site->url(QStringLiteral("/fake.png"));
    Answer answer;
    m_loader->load(url, {}, nullptr, answer.callback());
    QTRY_VERIFY(answer.called);
    QVERIFY(answer.image.isNull());
    QVERIFY(!m_loader->isOnDisk(url));
}

void TestRemoteImageLoader::laterCallOnSameWidgetWins()
{
    m_site->setReply(QStringLiteral("/one.png"), picture(QSize(20, 20), Qt::red));
    m_site->setReply(QStringLiteral("/two.png"), picture(QSize(20, 20), Qt::green));
    QLabel label;
    Answer one, two;
    m_loader->setImage(&label, m_site->url(QStringLiteral("/one.png")).toString(), QPixmap(), {},
                       one.callback());
    // The second setImage on the same label replaces the first: the first callback never fires and
    // the label ends up green.
    m_loader->setImage(&label, m_site->url(QStringLiteral("/two.png")).toString(), QPixmap(), {},
                       two.callback());
    QTRY_VERIFY(two.called);
    QVERIFY(Waits::holdsFor(200, [&] { return !one.called; }));
    QCOMPARE(label.pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));
}

void TestRemoteImageLoader::deadWidgetGetsNothing()
{
    m_site->setReply(QStringLiteral("/late.png"), picture(QSize(20, 20), Qt::red));
    Answer answer;
    auto *label = new QLabel;
    m_loader->setImage(label, m_site->url(QStringLiteral("/late.png")).toString(), QPixmap(), {},
                       answer.callback());
    // Once the label is deleted before the reply, its callback must not fire within 500 ms.
    delete label;
    QVERIFY(Waits::holdsFor(500, [&] { return !answer.called; }));
}

void TestRemoteImageLoader::setsButtonStateImage()
{
    m_site->setReply(QStringLiteral("/icon.png"), picture(QSize(16, 16), Qt::magenta));
    Button button;
    button.resize(16, 16);
    QPixmap placeholder(16, 16);
    placeholder.fill(Qt::gray);
    Answer answer;
    // This overload sets the image for one button state: the placeholder first, then the picture,
    // and the Normal state is left without an image.
    m_loader->setImage(&button, m_site->url(QStringLiteral("/icon.png")).toString(), placeholder,
                       Button::Selected, {}, answer.callback());
    QCOMPARE(button.image(Button::Selected).toImage().pixelColor(1, 1), QColor(Qt::gray));
    QTRY_VERIFY(answer.called);
    QCOMPARE(button.image(Button::Selected).toImage().pixelColor(1, 1), QColor(Qt::magenta));
    QVERIFY(!button.hasImage(Button::Normal));
}

QTEST_MAIN(TestRemoteImageLoader)
#include "tst_remoteimageloader.moc"
