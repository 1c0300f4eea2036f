#include "../../circles/find/FindStage.h"
#include "../../themes/ThemePageStage.h"

#include "circles/find/ArtCircleSearchTableViewCell.h"
#include "circles/find/ArtCircleSearchVC.h"
#include "circles/find/CircleHeadView.h"
#include "kit/form/RoundImageView.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"

#include "HostilePictures.h"
#include "StepMeter.h"
#include "Waits.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// No step of the main thread may take more of its time while pictures arrive; in wall time a
// loaded machine may stretch a step, but never to a freeze.
constexpr double kLongestStepMs = 50;
constexpr double kLongestWallStepMs = 150;
// Pictures are held back this long, so they arrive once the screen stands and the meter runs.
constexpr int kPictureDelayMs = 1500;

// A media folder where every sample picture's name holds the same bytes, so one file is every
// picture a screen shows.
class PictureFolder
{
public:
    explicit PictureFolder(const QByteArray &bytes)
    {
        const QDir samples(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
        for (const QString &name : samples.entryList({"*.jpg", "*.png", "*.gif"}, QDir::Files)) {
            QFile file(m_dir.filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            m_names << name;
        }
    }
    QString path() const { return m_dir.path(); }
    // Holds every picture back for ms.
    void delay(LocalServer &server, int ms) const
    {
        server.setSlowDelay(ms);
        for (const QString &name : m_names)
            server.setFault(QStringLiteral("/media/") + name, LocalServer::Fault::Slow);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};

void checkSteps(StepMeter &meter)
{
    qInfo("longest main-thread step: %.1f ms (thread CPU %.1f ms)", meter.longestMs(), meter.longestCpuMs());
    QVERIFY2(meter.longestCpuMs() <= kLongestStepMs,
             qPrintable(QString::number(meter.longestCpuMs()) + " ms"));
    QVERIFY2(meter.longestMs() <= kLongestWallStepMs, qPrintable(QString::number(meter.longestMs()) + " ms"));
}

// What a widget draws, over nothing.
QImage drawnBy(QWidget *widget)
{
    QImage image((QSizeF(widget->size()) * widget->devicePixelRatioF()).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(widget->devicePixelRatioF());
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The picture a view shows: its own pixmap, or none when it shows its named placeholder.
bool showsPlaceholder(const ImageView *view, const QString &placeholder)
{
    return view->image().isNull() && view->imageName() == placeholder;
}

} // namespace

class TestHostilePictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Animations::setEnabled(false);
        for (const HostilePictures::File &file : HostilePictures::all())
            m_files.append(file);
    }
    void init() { RemoteImageLoader::shared().clearMemory(); }

    void themePage_data();
    void themePage();
    void circleList_data();
    void circleList();
    void movieOverItsDecodeBudgetIsGivenUp();

private:
    QList<HostilePictures::File> m_files;
};

void TestHostilePictures::themePage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hasStill");
    for (const HostilePictures::File &file : m_files)
        QTest::newRow(file.name) << file.bytes << file.hasStill;
    QTest::newRow("normal.png") << HostilePictures::normalPng(QSize(300, 300), QColor("#2b71b8")) << true;
}

// The theme page of four pictures, every picture (the poster's head, the pictures, the comments'
// heads) the same file.
void TestHostilePictures::themePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hasStill);
    ThemePageTest::Stage stage(QStringLiteral("3003"));
    RemoteImageLoader::shared().clearDisk();
    const PictureFolder folder(bytes);
    stage.fixture.server().setMediaFolder(folder.path());
    folder.delay(stage.fixture.server(), kPictureDelayMs);
    stage.open(QStringLiteral("502"));
    QTRY_VERIFY(stage.page->detailTableView()->isVisible());
    QTRY_VERIFY(stage.fixture.server().heldConnections() > 0);
    StepMeter meter;

    ThemeHeadView *head = stage.page->headView();
    const auto *round = qobject_cast<RoundImageView *>(head->img_headImg());
    QVERIFY(round);
    const QList<ImageView *> grid = head->col_picture()->findChildren<ImageView *>();
    QVERIFY(!grid.isEmpty());
    // Every picture answered and decoded (or refused).
    QTRY_VERIFY_WITH_TIMEOUT(stage.fixture.server().heldConnections() == 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(RemoteImageLoader::shared().isIdle(), 10000);
    const auto settled = [&] {
        if (round->image().isNull() == hasStill)
            return false;
        for (const ImageView *cell : grid)
            if (cell->isVisible() && cell->image().isNull() != !hasStill)
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    QVERIFY(Waits::holdsFor(300, settled));
    head->grab(); // a paint of whatever arrived
    checkSteps(meter);

    if (hasStill) {
        // Decoded at the size it is shown at: covering the head, never the file's own size.
        const QSize shown = (QSizeF(round->size()) * round->devicePixelRatioF()).toSize();
        QCOMPARE(round->image().size(), shown);
        return;
    }
    QVERIFY(showsPlaceholder(round, QStringLiteral("defaultHead.png")));
    for (const ImageView *cell : grid)
        QVERIFY(!cell->isVisible() || showsPlaceholder(cell, QStringLiteral("图片.png")));
    // What is drawn is the placeholder, rounded.
    RoundImageView expected;
    expected.resize(round->size());
    expected.setCornerRadius(round->cornerRadius());
    expected.setContentMode(round->contentMode());
    expected.setImageName(QStringLiteral("defaultHead.png"));
    const QImage drawn = drawnBy(const_cast<RoundImageView *>(round));
    QCOMPARE(drawn, drawnBy(&expected));
    QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0); // the corner is cut
}

void TestHostilePictures::circleList_data()
{
    themePage_data();
}

// A circle search list whose heads are all the same file, half of them as ".gif" movies.
void TestHostilePictures::circleList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hasStill);
    FindTest::Stage stage(FindTest::demoUser);
    RemoteImageLoader::shared().clearDisk();
    LocalServer &server = stage.fixture.server();
    const PictureFolder folder(bytes);
    server.setMediaFolder(folder.path());
    folder.delay(server, kPictureDelayMs);
    QVariantList circles;
    for (int i = 0; i < 8; ++i) {
        const QString file =
            i % 2 ? QStringLiteral("circle-head.gif") : QStringLiteral("head-%1.jpg").arg(i / 2 + 1);
        circles << FindTest::circle(QString::number(40 + i), QStringLiteral("圈子%1").arg(i),
                                    {{"HeadPhotoUrl", server.serverUrl() + "/media/" + file}});
    }
    server.setReply(QStringLiteral("2065"), FindTest::clubList(circles));
    auto *screen = stage.push(new ArtCircleSearchVC);
    QTRY_COMPARE(int(screen->shownRows().size()), 8);
    QTRY_VERIFY(server.heldConnections() > 0);
    StepMeter meter;

    QList<CircleHeadView *> heads;
    for (int row = 0; row < 8; ++row) {
        auto *cell =
            qobject_cast<ArtCircleSearchTableViewCell *>(screen->tbData()->cellForRow(IndexPath{0, row}));
        if (cell && cell->isVisible())
            heads << cell->headImage();
    }
    QVERIFY(heads.size() >= 4);
    QTRY_VERIFY_WITH_TIMEOUT(server.heldConnections() == 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        RemoteImageLoader::shared().isIdle() &&
            std::none_of(heads.begin(), heads.end(), [](CircleHeadView *h) { return h->isLoadingMovie(); }),
        10000);
    const auto settled = [&] {
        for (const CircleHeadView *head : heads)
            if ((head->currentPixmap().cacheKey() == head->placeholder().cacheKey()) == hasStill)
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    // No movie plays: each file is beyond what a head may decode as one.
    QVERIFY(Waits::holdsFor(1200, [&] {
        return settled() &&
               std::none_of(heads.begin(), heads.end(), [](CircleHeadView *h) { return h->isAnimating(); });
    }));
    for (CircleHeadView *head : heads)
        head->grab();
    checkSteps(meter);
    for (CircleHeadView *head : heads) {
        QCOMPARE(head->frameCount(), 0);
        // What is drawn: the placeholder (or the still) filling the head.
        const QImage drawn = head->grab().toImage();
        const QImage shown = head->currentPixmap().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2),
                 shown.pixelColor(shown.width() / 2, shown.height() / 2));
    }
}

void TestHostilePictures::movieOverItsDecodeBudgetIsGivenUp()
{
    // Within the canvas a head may play: 120 frames come back, unless their decode takes longer
    // than the budget.
    const QByteArray movie = HostilePictures::manyFramesGif(2048);
    QCOMPARE(CircleHeadView::decode(movie, QSize(40, 40), 4).images.size(), 120);
    QCOMPARE(CircleHeadView::decode(movie, QSize(40, 40), 4, 1).images.size(), 0);
}

QTEST_MAIN(TestHostilePictures)
#include "tst_hostilepictures.moc"
