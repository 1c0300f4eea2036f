/*
 * Checks pictureOperate, which writes a post's pictures as JPEG files named currentImage<N>.jpg
 * into Documents/currentImages, returns the path for an index, and deletes files by count. Each
 * test gets its own TestHome, so the folder starts absent. pictures(n) builds n models from solid
 * colours whose hue steps 36 degrees per index, which lets a test tell which picture landed in
 * which file, and whether a later write replaced it.
 */
#include "TestHome.h"

#include "composer/QDImageModel.h"
#include "composer/pictureOperate.h"
#include "kit/image/PendingPictureStore.h"
#include "platform/ui/Delay.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {
// The default 60 by 40 matches the size the written files are checked for, and (30, 20) is its
// centre.
QImage picture(QColor colour, QSize size = QSize(60, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Hue i*36 at full saturation and value: index 0 is red, index 1 is hue 36, index 9 is hue 324. Up
// to ten pictures all differ.
QList<QDImageModelPtr> pictures(int count)
{
    QList<QDImageModelPtr> out;
    for (int i = 0; i < count; ++i)
        out.append(
            QDImageModel::MyCommentWithQDImageModelWithImage(picture(QColor::fromHsv(i * 36, 255, 255))));
    return out;
}

// File names only, sorted by name. That ordering is lexical, so currentImage10 would come before
// currentImage2, and the expected list is sorted the same way.
QStringList pendingFiles()
{
    return QDir(PendingPictureStore::folder()).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestPictureOperate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }
    void writesOneFilePerPicture_data();
    void writesOneFilePerPicture();
    void writingOffTheMainThreadGivesTheSameFiles();
    void pathOfAnIndexWithoutItsFile();
    void deletingByCount_data();
    void deletingByCount();
    void cameraPictureHasNoThumbnail();
    void oddNamesWriteNothing_data();
    void oddNamesWriteNothing();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestPictureOperate::writesOneFilePerPicture_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("nine") << 9;
}

void TestPictureOperate::writesOneFilePerPicture()
{
    QFETCH(int, count);
    const auto list = pictures(count);
    // The two-argument call writes before it returns, so the folder can be read straight after.
    pictureOperate::writeImageArr(list);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << QStringLiteral("currentImage%1.jpg").arg(i);
    expected.sort();
    QCOMPARE(pendingFiles(), expected);
    // Zero pictures: the folder is not even created.
    if (count == 0) {
        QVERIFY(!QDir(PendingPictureStore::folder()).exists());
        return;
    }
    // JPEG of the full-screen picture, in the post's order.
    for (int i : {0, count - 1}) {
        const QString path = m_home->documents() + QStringLiteral("/currentImages/currentImage%1.jpg").arg(i);
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        const QImage written(path);
        QCOMPARE(written.size(), QSize(60, 40));
        const QColor expectedColour = list.at(i)->QDIM_FullScreenImage().pixelColor(30, 20);
        const QColor got = written.pixelColor(30, 20);
        // JPEG is lossy, so the centre pixel's channels are compared with a summed tolerance under
        // 40 rather than exactly.
        QVERIFY2(qAbs(got.red() - expectedColour.red()) + qAbs(got.green() - expectedColour.green()) +
                         qAbs(got.blue() - expectedColour.blue()) <
                     40,
                 qPrintable(got.name() + " " + expectedColour.name()));
    }
}

void TestPictureOperate::writingOffTheMainThreadGivesTheSameFiles()
{
    // A later post with fewer pictures overwrites the lower indexes only.
    QList<QDImageModelPtr> black;
    for (int i = 0; i < 4; ++i)
        black.append(QDImageModel::MyCommentWithQDImageModelWithImage(picture(Qt::black)));
    // Four black files first, indexes 0 to 3.
    pictureOperate::writeImageArr(black);
    int written = -1;
    // The form with a receiver and callback finishes later. It reports the count written, which
    // the test waits for.
    pictureOperate::writeImageArr(pictures(2), this, [&written](int n) { written = n; });
    QTRY_COMPARE(written, 2);
    QCOMPARE(pendingFiles().size(), 4);
    // Index 1 now holds the hue-36 picture, within 12 degrees for JPEG. Index 3 was not rewritten
    // and is still black (value 0).
    QVERIFY(qAbs(QImage(pictureOperate::getPictureCount(1)).pixelColor(30, 20).hue() - 36) < 12);
    QCOMPARE(QImage(pictureOperate::getPictureCount(3)).pixelColor(30, 20).value(), 0);
}

void TestPictureOperate::pathOfAnIndexWithoutItsFile()
{
    pictureOperate::writeImageArr(pictures(3));
    // The path is built even for an index with no file: three pictures fill indexes 0 to 2, so
    // index 3 has a path and no file.
    const QString path = pictureOperate::getPictureCount(3);
    QCOMPARE(path, m_home->documents() + QStringLiteral("/currentImages/currentImage3.jpg"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QFile::exists(pictureOperate::getPictureCount(2)));
}

void TestPictureOperate::deletingByCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::newRow("zero") << 0 << 5;
    QTest::newRow("negative") << -1 << 5;
    QTest::newRow("two") << 2 << 3;
    QTest::newRow("more than written") << 9 << 0;
}

void TestPictureOperate::deletingByCount()
{
    QFETCH(int, count);
    QFETCH(int, left);
    pictureOperate::writeImageArr(pictures(5));
    pictureOperate::deteleImages(count);
    QCOMPARE(pendingFiles().size(), left);
    // Whenever files remain, the highest index 4 is among them.
    if (left > 0)
        QVERIFY(QFile::exists(pictureOperate::getPictureCount(4)));
}

void TestPictureOperate::cameraPictureHasNoThumbnail()
{
    const auto model = QDImageModel::MyCommentWithQDImageModelWithImage(picture(Qt::red));
    // A model built from a camera image has a null thumbnail, and its full-screen image is that
    // image unchanged.
    QVERIFY(model->QDIM_Thumbnail().isNull());
    QCOMPARE(model->QDIM_FullScreenImage().pixelColor(0, 0), QColor(Qt::red));
}

void TestPictureOperate::oddNamesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    // A name reaching up a folder, a nested name, and an empty name: none may produce a file.
    QTest::newRow("up a folder") << QStringLiteral("../escape.jpg");
    QTest::newRow("nested") << QStringLiteral("a/b.jpg");
    QTest::newRow("empty") << QString();
}

void TestPictureOperate::oddNamesWriteNothing()
{
    QFETCH(QString, name);
    // saveImage is called on a temporary pictureOperate. Both the escape target beside
    // currentImages and the pending folder are checked for files.
    pictureOperate().saveImage(picture(Qt::red), name);
    QVERIFY(!QFile::exists(m_home->documents() + QStringLiteral("/escape.jpg")));
    QVERIFY(pendingFiles().isEmpty());
}

QTEST_MAIN(TestPictureOperate)
#include "tst_pictureoperate.moc"
