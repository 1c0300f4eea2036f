/*
 * Tests RenderedStore, which keeps rendered images as files under the test home's Library/Rendered
 * folder, looked up by a string key. Each test makes its own TestHome so the folder starts empty,
 * writes through the store, and uses QTRY_COMPARE so a write that finishes later still counts;
 * then it reads the image back or damages the stored file. Any truncated, altered or padded file
 * must read as a null image. The last test checks that ImageNamed::storedPixmap matches a direct
 * QSvgRenderer drawing and stores one file.
 */
#include "platform/resources/ImageNamed.h"
#include "platform/resources/RenderedStore.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

QStringList storedFiles(const TestHome &home)
{
    // Counts only regular files in the store folder.
    return QDir(home.path() + QStringLiteral("/Library/Rendered")).entryList(QDir::Files);
}

QImage patternPicture(QSize size, qreal dpr)
{
    // Colour and alpha vary with every pixel so misplaced or swapped bytes change the read-back
    // image; qPremultiply matches the premultiplied format.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qPremultiply(qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, (x * y) % 256)));
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

class TestRenderedStore : public QObject
{
    Q_OBJECT
private slots:
    void picturesComeBackWhole_data();
    void picturesComeBackWhole();
    void damagedFilesAreMisses_data();
    void damagedFilesAreMisses();
    void storedRenderIsTheDrawnOne();
};

void TestRenderedStore::picturesComeBackWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("strip") << QSize(61, 17) << qreal(1);
    QTest::newRow("dense") << QSize(90, 40) << qreal(2);
    QTest::newRow("one pixel") << QSize(1, 1) << qreal(3);
}

void TestRenderedStore::picturesComeBackWhole()
{
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    TestHome home;
    // A fresh home has nothing stored, so the first read is a miss.
    QVERIFY(RenderedStore::read("a key").isNull());
    const QImage picture = patternPicture(size, dpr);
    RenderedStore::write("a key", picture);
    QTRY_COMPARE(storedFiles(home).size(), 1);
    const QImage back = RenderedStore::read("a key");
    QCOMPARE(back.size(), size);
    QCOMPARE(back.devicePixelRatio(), dpr);
    // Pixels, size and ratio must all come back unchanged.
    QCOMPARE(back, picture);
    QVERIFY(RenderedStore::read("another key").isNull());
}

void TestRenderedStore::damagedFilesAreMisses_data()
{
    QTest::addColumn<int>("keep");  // bytes kept of the file, -1 for all
    QTest::addColumn<int>("flip");  // byte offset flipped, -1 for none
    QTest::addColumn<int>("extra"); // bytes appended
    QTest::newRow("empty") << 0 << -1 << 0;
    QTest::newRow("header only") << 16 << -1 << 0;
    // The rows assume a 16-byte header followed by 4 bytes per pixel for the 10x5 picture; keeping
    // 16 + 10*4*4 bytes drops the last of the 5 rows.
    QTest::newRow("one row short") << 16 + 10 * 4 * 4 << -1 << 0;
    // Offset 0 falls in the file's mark and offset 7 in its width field, as the row names state.
    QTest::newRow("wrong mark") << -1 << 0 << 0;
    QTest::newRow("wrong width") << -1 << 7 << 0;
    QTest::newRow("trailing bytes") << -1 << -1 << 3;
}

void TestRenderedStore::damagedFilesAreMisses()
{
    QFETCH(int, keep);
    QFETCH(int, flip);
    QFETCH(int, extra);
    TestHome home;
    RenderedStore::write("damaged", patternPicture(QSize(10, 5), 1));
    QTRY_COMPARE(storedFiles(home).size(), 1);
    QFile file(home.path() + QStringLiteral("/Library/Rendered/") + storedFiles(home).constFirst());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (keep >= 0)
        bytes.truncate(keep);
    if (flip >= 0)
        bytes[flip] = char(bytes.at(flip) ^ 0x5a);
    // With extra at 0 this appends nothing.
    bytes.append(extra, 'x');
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QVERIFY(RenderedStore::read("damaged").isNull());
}

void TestRenderedStore::storedRenderIsTheDrawnOne()
{
    TestHome home;
    const QString name = QStringLiteral("syicon6.png");
    const QPixmap stored = ImageNamed::storedPixmap(name, QSizeF(41, 41), 2);
    QCOMPARE(stored.size(), QSize(82, 82));
    QCOMPARE(stored.devicePixelRatio(), 2.0);
    QImage drawn(82, 82, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QSvgRenderer renderer(ImageNamed::resourcePath(name));
        QPainter painter(&drawn);
        // The reference is drawn with the same render hints so the stored pixmap can be compared
        // exactly.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, 82, 82));
    }
    QImage shown = stored.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown, drawn);
    // Kept for a later start; unknown names store nothing.
    QTRY_COMPARE(storedFiles(home).size(), 1);
    QVERIFY(ImageNamed::storedPixmap(QStringLiteral("no such picture"), QSizeF(10, 10), 1).isNull());
    // qWait(0) lets pending events run, so a store started for the unknown name would have
    // happened before the count is checked.
    QTest::qWait(0);
    QCOMPARE(storedFiles(home).size(), 1);
}

QTEST_MAIN(TestRenderedStore)
#include "tst_renderedstore.moc"
