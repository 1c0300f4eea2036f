/*
 * Shows a QDVideoCollectionCell at 180 x 320 and gives it two frames in turn. The first frame has
 * a tall cover and a head photo served by the local ServerFixture; the second has no title, cover
 * or head. The first half checks the texts, the laid-out geometry and that both images load. The
 * second half checks that the reused cell drops them, shows its placeholder image names and a
 * shorter picture, and that the first cover's download never lands afterwards.
 */
#include "ServerFixture.h"
#include "Waits.h"

#include "kit/form/RoundImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "videos/QDVideoCollectionCell.h"

#include <QTest>

// A reused video cell shows its new video whole and nothing of the one before.
class TestQDVideoCollectionCell : public QObject
{
    Q_OBJECT
private slots:
    void reuseLeavesNothingOfTheEarlierVideo();
};

void TestQDVideoCollectionCell::reuseLeavesNothingOfTheEarlierVideo()
{
    // The fixture's server serves the sample media folder, and the cover and head URLs below are
    // built from its address.
    ServerFixture fixture;
    fixture.server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
    const QString server = fixture.server().serverUrl();
    QDVideoCollectionCell cell;
    // 180 is the column width a 375-point screen gives in the frame tests, and 320 is the height a
    // 720 x 1280 cover scales to at that width.
    cell.resize(180, 320);
    cell.show();
    // PraiseCount arrives as a number and CommCount as text; both must show as plain digits. The
    // layout comes from the 375 screen width given here, not from the cell's own size.
    cell.setQdVideoFrame(QDVideoCollectionFrame(
        QDVideoCollectionModel::QDVideoCollectionModelDict(
            {{QStringLiteral("VideoTitle"), QStringLiteral("校园街舞快闪")},
             {QStringLiteral("PraiseCount"), 7},
             {QStringLiteral("CommCount"), QStringLiteral("12")},
             {QStringLiteral("CoverImageUrl"), server + QStringLiteral("/media/video-cover-01.jpg")},
             {QStringLiteral("HeadPhotoUrl"), server + QStringLiteral("/media/video-head-1.jpg")},
             {QStringLiteral("CoverImageWidth"), 720},
             {QStringLiteral("CoverImageHeight"), 1280}}),
        375));
    QCOMPARE(cell.video_Title()->text(), QStringLiteral("校园街舞快闪"));
    QCOMPARE(cell.video_ThumbsUpCount()->text(), QStringLiteral("7"));
    QCOMPARE(cell.video_CommentCount()->text(), QStringLiteral("12"));
    QCOMPARE(cell.video_ThumbsUpIcon()->text(), QStringLiteral("A"));
    QCOMPARE(cell.video_CommentIcon()->text(), QStringLiteral("B"));
    QCOMPARE(cell.video_Picture()->geometry(), QRect(0, 0, 180, 320));
    // The 46-point strip sits on the picture's bottom edge: 320 - 46 = 274.
    QCOMPARE(cell.video_Back()->geometry(), QRect(0, 274, 180, 46));
    // Images arrive asynchronously from the server, hence the retrying checks.
    QTRY_VERIFY(!cell.video_Picture()->image().isNull());
    QTRY_VERIFY(!cell.video_Header()->image().isNull());
    // Covers arrive at column width, not at the picture's full size.
    QVERIFY(cell.video_Picture()->image().width() <= 180 * cell.devicePixelRatio());

    // The same cell for an untitled video without cover or head, whose counts are null.
    cell.setQdVideoFrame(QDVideoCollectionFrame(
        QDVideoCollectionModel::QDVideoCollectionModelDict({{QStringLiteral("VideoTitle"), QVariant()},
                                                            {QStringLiteral("PraiseCount"), QVariant()},
                                                            {QStringLiteral("CoverImageUrl"), QString()}}),
        375));
    QVERIFY(cell.video_Picture()->image().isNull());
    QCOMPARE(cell.video_Picture()->imageName(), QStringLiteral("图片"));
    QVERIFY(cell.video_Header()->image().isNull());
    QCOMPARE(cell.video_Header()->imageName(), QStringLiteral("defaultHead.png"));
    QCOMPARE(cell.video_Title()->text(), QString());
    QCOMPARE(cell.video_ThumbsUpCount()->text(), QStringLiteral("0"));
    // Without a cover size the picture falls back to 101.25 points, which the integer QRect holds
    // as 101. CommCount is absent from this dictionary and is not checked.
    QCOMPARE(cell.video_Picture()->geometry(), QRect(0, 0, 180, 101));
    // The earlier cover never comes back late.
    QVERIFY(Waits::holdsFor(200, [&] { return cell.video_Picture()->image().isNull(); }));
}

QTEST_MAIN(TestQDVideoCollectionCell)
#include "tst_qdvideocollectioncell.moc"
