/*
 * Tests ImageSize, which learns a remote picture's width and height by asking the server only for
 * the bytes that hold them, choosing those bytes by the file extension. A StaticSite serves
 * encoded pictures through the ranged handler, so each test checks both the size found and the
 * exact Range that was asked for. Further tests cover a server that ignores ranges, replies that
 * are not pictures, inputs that are not web addresses, and the byte parsers called directly on
 * replies of awkward lengths. sizeOf runs the event loop until the callback fires or 20 seconds
 * pass.
 */
#include "../../platform/web/StaticSite.h"

#include "kit/image/ImageSize.h"

#include <QBuffer>
#include <QTest>

namespace {
QByteArray encoded(QSize size, const char *format, QImage::Format pixels = QImage::Format_RGB32)
{
    // Encodes a grey picture with Qt's own writer, so the tests work on real file headers.
    QImage image(size, pixels);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF header and logical screen descriptor only: enough for the probe, not a picture.
QByteArray gifHeader(quint16 width, quint16 height)
{
    QByteArray bytes("GIF89a");
    // GIF stores width and height low byte first.
    bytes += char(width & 0xff);
    bytes += char(width >> 8);
    bytes += char(height & 0xff);
    bytes += char(height >> 8);
    // The descriptor's three remaining bytes (packed fields, background index, aspect ratio) are
    // all zero.
    bytes += QByteArray("\0\0\0", 3);
    return bytes;
}

// Serves bytes honouring a "Range: bytes=a-b" header, as a picture server does.
std::function<StaticSite::Reply(const StaticSite::Hit &)> ranged(const QByteArray &bytes,
                                                                 const QByteArray &type)
{
    return [bytes, type](const StaticSite::Hit &hit) {
        const QByteArray range = hit.header("Range");
        if (!range.startsWith("bytes="))
            return StaticSite::Reply(bytes, type);
        // "bytes=16-23" gives from 16 and to 23. to is capped at the last byte, so an end past the
        // data serves only the bytes that exist.
        const QList<QByteArray> ends = range.mid(6).split('-');
        const qsizetype from = ends.value(0).toLongLong();
        const qsizetype to = qMin<qsizetype>(ends.value(1).toLongLong(), bytes.size() - 1);
        // 206 with a Content-Range of "bytes from-to/total" answers the way a range-capable server
        // does; a range of 16-23 sends 23 - 16 + 1 = 8 bytes.
        return StaticSite::Reply(
            bytes.mid(from, to - from + 1), type, 206,
            {{"Content-Range", "bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/' +
                                   QByteArray::number(bytes.size())}});
    };
}

// Asks as a caller would and waits for the answer; (-1, -1) when none came.
template <typename Address> QSize sizeOf(const Address &address)
{
    QObject context;
    // (-1, -1) marks that no answer has come yet; every answer expected in these tests is zero or
    // positive.
    QSize size(-1, -1);
    ImageSize::downloadImageSizeWithURL(address, &context, [&](QSize answer) { size = answer; });
    // qWaitFor keeps the event loop running so the network reply and the callback can arrive.
    QTest::qWaitFor([&] { return size != QSize(-1, -1); }, 20000);
    return size;
}
} // namespace

class TestImageSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void probesByExtension_data();
    void probesByExtension();
    void serverIgnoringRangeFallsBackToDownload();
    void notAPictureIsZero();
    void onlyAddressesCount();
    void jpegReplyLengths_data();
    void jpegReplyLengths();
    void probeReplySizes();
};

void TestImageSize::probesByExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<QSize>("size");
    // For PNG the probe asks for bytes 16 to 23: after the 8-byte signature and the 8-byte chunk
    // header come 4 bytes of width and 4 of height.
    QTest::newRow("png") << "/p/a.png" << encoded(QSize(300, 200), "PNG") << QByteArray("bytes=16-23")
                         << QSize(300, 200);
    // The extension is matched without regard to case.
    QTest::newRow("PNG in capitals") << "/p/B.PNG" << encoded(QSize(31, 17), "PNG")
                                     << QByteArray("bytes=16-23") << QSize(31, 17);
    // GIF asks for bytes 6 to 9. A width of 40000 does not fit a signed 16-bit value, so it must
    // be read as unsigned.
    QTest::newRow("gif 40000 wide") << "/p/wide.gif" << gifHeader(40000, 12) << QByteArray("bytes=6-9")
                                    << QSize(40000, 12);
    // Both colour and grey JPEGs are probed with the same first 210 bytes.
    QTest::newRow("colour jpeg, two tables")
        << "/p/c.jpg" << encoded(QSize(640, 480), "JPEG") << QByteArray("bytes=0-209") << QSize(640, 480);
    QTest::newRow("grey jpeg, one table")
        << "/p/g.jpeg" << encoded(QSize(123, 45), "JPEG", QImage::Format_Grayscale8)
        << QByteArray("bytes=0-209") << QSize(123, 45);
    // A path with no extension is probed with the JPEG range.
    QTest::newRow("no extension counts as jpeg")
        << "/p/photo" << encoded(QSize(64, 32), "JPEG") << QByteArray("bytes=0-209") << QSize(64, 32);
}

void TestImageSize::probesByExtension()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    StaticSite site;
    site.setHandler(path, ranged(bytes, "application/octet-stream"));
    QTEST(sizeOf(site.url(path)), "size");
    // A single hit shows the ranged probe was enough, with no full download.
    QCOMPARE(site.hitCount(path), 1); // the probe was enough
    QTEST(site.lastHit(path).header("Range"), "range");
}

void TestImageSize::serverIgnoringRangeFallsBackToDownload()
{
    StaticSite site;
    // This reply ignores Range, and the helper then makes a second request without a Range header
    // and reads the size from the whole picture.
    site.setReply(QStringLiteral("/full.png"), StaticSite::Reply(encoded(QSize(90, 70), "PNG"), "image/png"));
    QCOMPARE(sizeOf(site.url(QStringLiteral("/full.png")).toString()), QSize(90, 70));
    QCOMPARE(site.hitCount(QStringLiteral("/full.png")), 2);
    QCOMPARE(site.lastHit(QStringLiteral("/full.png")).header("Range"), QByteArray());
}

void TestImageSize::notAPictureIsZero()
{
    StaticSite site;
    site.setPage(QStringLiteral("/x.jpg"), "<html>nothing to see</html>");
    // An HTML page under a .jpg name and a missing file both give (0, 0).
    QCOMPARE(sizeOf(site.url(QStringLiteral("/x.jpg"))), QSize(0, 0));
    QCOMPARE(sizeOf(site.url(QStringLiteral("/missing.png"))), QSize(0, 0));
}

void TestImageSize::onlyAddressesCount()
{
    // Anything that is not an http address gives (0, 0): a number, an empty variant or a file URL.
    QCOMPARE(sizeOf(QVariant(42)), QSize(0, 0));
    QCOMPARE(sizeOf(QVariant()), QSize(0, 0));
    QCOMPARE(sizeOf(QUrl(QStringLiteral("file:///etc/hostname.png"))), QSize(0, 0));
    QCOMPARE(ImageSize().diskImageDataBySearchingAllPathsForKey(QStringLiteral("k")), QByteArray());
}

void TestImageSize::jpegReplyLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    // Bytes with a marker at 21 and the one-table size fields at 94..97 (height 0x0102, width 0x0304).
    QTest::newRow("88 bytes") << 88 << QSize(0, 0);
    // 95 bytes reach the marker but not all four size bytes at 94 to 97, so no size is read.
    QTest::newRow("95 bytes, fields cut off") << 95 << QSize(0, 0);
    // 98 is the shortest length that reaches byte 97. Width comes from 96 and 97 and height from
    // 94 and 95, high byte first: 0x0304 = 772 and 0x0102 = 258.
    QTest::newRow("98 bytes") << 98 << QSize(0x0304, 0x0102);
    QTest::newRow("209 bytes") << 209 << QSize(0x0304, 0x0102);
    // 210 bytes, the full probe length, still reads the one-table fields.
    QTest::newRow("210 bytes, one table") << 210 << QSize(0x0304, 0x0102);
}

void TestImageSize::jpegReplyLengths()
{
    QFETCH(int, length);
    QByteArray bytes(length, '\0');
    // The 0xDB marker byte at 21 is written only when the buffer is long enough to hold it.
    if (length > 21)
        bytes[21] = char(0xDB);
    if (length > 97) {
        bytes[94] = 0x01;
        bytes[95] = 0x02;
        bytes[96] = 0x03;
        bytes[97] = 0x04;
    }
    QTEST(ImageSize::jpgSizeFromBytes(bytes), "size");
}

void TestImageSize::probeReplySizes()
{
    // A reply of the wrong length (a server sending more or less than asked) gives (0, 0).
    QCOMPARE(ImageSize::pngSizeFromBytes(QByteArray(7, '\1')), QSize(0, 0));
    // 7 and 9 bytes, one either side of the eight the PNG probe asks for, both fail. For GIF, 5
    // bytes is one more than the four asked for.
    QCOMPARE(ImageSize::pngSizeFromBytes(QByteArray(9, '\1')), QSize(0, 0));
    QCOMPARE(ImageSize::gifSizeFromBytes(QByteArray(5, '\1')), QSize(0, 0));
    QByteArray noMarker(210, '\0');
    // Without 0xDB at byte 21, even a full 210-byte reply gives (0, 0).
    QCOMPARE(ImageSize::jpgSizeFromBytes(noMarker), QSize(0, 0));
}

QTEST_MAIN(TestImageSize)
#include "tst_imagesize.moc"
