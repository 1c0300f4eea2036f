/*
 * Tests RelatedToMeFrame's layout arithmetic, RelatedToMeCell's display and
 * RelatedToMeViewController's paging, playback and theme opening against the local server's "1350"
 * replies. relatedItem builds one list entry from a fixed base plus overrides, relatedMedia builds
 * one media entry, and serveItems sets the server's reply, which must happen before open pushes
 * the list, because the list asks at once. A test that needs a given width makes m_stage itself
 * first; otherwise open or serveItems creates it, and cleanup drops it. Without a served reply the
 * server's sample pages are used: ten rows, then five, then none.
 */
#include "Ink.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "core/shell/ThemeDetailScreens.h"
#include "kit/form/RoundImageView.h"
#include "personal/messages/RelatedToMeCell.h"
#include "personal/messages/RelatedToMeFrame.h"
#include "personal/messages/RelatedToMeViewController.h"
#include "platform/media/AudioStandIns.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace {
// Every stage signs in as this user, and the page requests are expected to carry it as UserID.
const QString kRelatedUser = QStringLiteral("10086");

// Keys in changes replace the base's; a null QVariant stays as a null value, which is how the
// tests serve a null IsRead or Grade.
QVariantMap relatedItem(const QVariantMap &changes)
{
    QVariantMap item{{"CommContent", "画得真好"},
                     {"CommIsDown", 0},
                     {"CommMediaLength", 0},
                     {"CommMediaList", QVariant()},
                     {"Date", "2016-06-14 09:30:00"},
                     {"Grade", 11},
                     {"HeadImagePath", ""},
                     {"IsRead", 1},
                     {"Name", "小墨"},
                     {"ThemeContent", "静物长期作业"},
                     {"ThemeID", "30103"},
                     {"ThemeMediaType", 1},
                     {"ThemeMediaUrl", ""},
                     {"UserID", "10087"}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

// Length is in milliseconds; in these tests type 2 is a voice clip and type 1 a picture.
QVariantMap relatedMedia(int type, int length, const QString &url = QString(), const QString &id = QString())
{
    return {{"MediaType", type}, {"MediaLength", length}, {"MediaUrl", url}, {"MediaID", id}};
}
} // namespace

// The related-to-me rows and list against the local server's sample "1350" pages.
class TestRelatedToMe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanup() { m_stage.reset(); }

    void frameMeasuresTheRow_data();
    void frameMeasuresTheRow();
    void cellShowsTheItem_data();
    void cellShowsTheItem();
    void voiceBubbleStaysInTheRow_data();
    void voiceBubbleStaysInTheRow();
    void reusedCellStandsStillForAPictureTheme();
    void themeTextShowsUpToTwoLines_data();
    void themeTextShowsUpToTwoLines();
    void firstPageAsksTenOfTheUser();
    void pullUpAsksEveryNextPage();
    void emptyFirstPageShowsTheTip();
    void returningShowsPageOneAgainAndLeavingCancels();
    void bubbleTappedTwicePlaysThenStops();
    void voiceThemePlaysAndAnotherClipStopsIt();
    void failedClipAlertsAndLeavesNoMark_data();
    void failedClipAlertsAndLeavesNoMark();
    void rowOpensItsTheme();
    void grabs_data();
    void grabs();

private:
    RelatedToMeViewController *open(qreal width = 375);
    void serveItems(const QVariantList &items);
    RelatedToMeCell *rowCell(int row);

    std::unique_ptr<ScreenStage> m_stage;
    RelatedToMeViewController *m_list = nullptr;
};

// Keeps an existing stage, so a width or reply set earlier in the test holds; every call pushes a
// new list.
RelatedToMeViewController *TestRelatedToMe::open(qreal width)
{
    if (!m_stage)
        m_stage = std::make_unique<ScreenStage>(kRelatedUser, width);
    m_list = new RelatedToMeViewController;
    m_stage->nav->pushViewController(m_list, false);
    return m_list;
}

// Creates a 375-wide stage only if the test has none yet.
void TestRelatedToMe::serveItems(const QVariantList &items)
{
    if (!m_stage)
        m_stage = std::make_unique<ScreenStage>(kRelatedUser);
    m_stage->fixture.server().setReply(QStringLiteral("1350"),
                                       LocalServer::successReply(QVariantMap{{"DynamicList", items}}));
}

// Scrolling to the middle and then handling events lets the table lay out and make the row's cell;
// the cast can still give null, so callers retry.
RelatedToMeCell *TestRelatedToMe::rowCell(int row)
{
    m_list->relatedToMeTable()->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    return qobject_cast<RelatedToMeCell *>(m_list->relatedToMeTable()->cellForRow(IndexPath{0, row}));
}

// The expected widths grow one point per whole second over 60: a 12.5 s clip gives 72, and a
// zero-length voice clip or a text comment gives 60.
void TestRelatedToMe::frameMeasuresTheRow_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<qreal>("bubbleWidth");
    QTest::addColumn<bool>("voice");
    QTest::newRow("12.5 s voice comment")
        << relatedItem({{"CommMediaLength", 12500}, {"CommMediaList", QVariantList{relatedMedia(2, 12500)}}})
        << qreal(72) << true;
    QTest::newRow("voice without a length")
        << relatedItem({{"CommMediaList", QVariantList{relatedMedia(2, 0)}}}) << qreal(60) << true;
    QTest::newRow("text comment") << relatedItem({}) << qreal(60) << false;
}

void TestRelatedToMe::frameMeasuresTheRow()
{
    QFETCH(QVariantMap, item);
    QFETCH(qreal, bubbleWidth);
    QFETCH(bool, voice);
    // The frame reads the screen size, so it is fixed to the default for the 375-based numbers
    // below.
    ScreenMetrics::setSize(ScreenMetrics::defaultSize);
    const RelatedToMeFrame frame(RelatedToMeModel::QDRelatedToMeModelWithDict(item));
    QCOMPARE(frame.RTMF_commentBubble.width(), bubbleWidth);
    // Head at (15, 5), 40 square; the new mark is 26 square, 36 from the right edge; the comment
    // type ends at 375 − 20 + 5 = 360.
    QCOMPARE(frame.RTMF_head, QRectF(15, 5, 40, 40));
    QCOMPARE(frame.RTMF_newImage, QRectF(375 - 36, 0, 26, 26));
    QCOMPARE(frame.RTMF_commentType.right(), 375 - 20 + 5.0);
    // The theme box sits under the bubble for a voice comment, under the text otherwise.
    const qreal base = voice ? frame.RTMF_commentBubble.bottom() : frame.RTMF_comment.bottom();
    // The box is inset 15 on each side (375 − 30 = 345 wide), 50 high, 5 below whichever element
    // sits above it.
    QCOMPARE(frame.RTMF_kuangView, QRectF(15, base + 5, 375 - 30, 50));
    // The row ends 10 below the box.
    QCOMPARE(qreal(frame.RTMF_cellHeight), frame.RTMF_kuangView.bottom() + 10);

    // A longer comment makes the row taller by its text's height; no grade gives no grade width.
    item.insert("CommContent", QString(60, QChar(0x753B)));
    item.insert("Grade", QVariant());
    const RelatedToMeFrame longer(RelatedToMeModel::QDRelatedToMeModelWithDict(item));
    QCOMPARE(longer.RTMF_grade.width(), 0.0);
    if (!voice)
        QVERIFY(longer.RTMF_cellHeight > frame.RTMF_cellHeight);
    ScreenMetrics::reset();
}

// Three picture media put a count before the comment; CommIsDown 1 gives the reply kind; a null
// IsRead shows the new mark; a voice clip shows whole seconds, 12500 ms as 12".
void TestRelatedToMe::cellShowsTheItem_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("voiceTime");
    QTest::addColumn<bool>("newMark");
    QTest::newRow("three pictures") << relatedItem({{"CommMediaList",
                                                     QVariantList{relatedMedia(1, 0), relatedMedia(1, 0),
                                                                  relatedMedia(1, 0)}}})
                                    << "[图3张]画得真好"
                                    << "[评论我]"
                                    << "" << false;
    QTest::newRow("reply, unread by null")
        << relatedItem({{"CommIsDown", 1}, {"IsRead", QVariant()}}) << "画得真好"
        << "[回复我]"
        << "" << true;
    QTest::newRow("voice 12.5 s") << relatedItem({{"CommMediaLength", 12500},
                                                  {"CommMediaList", QVariantList{relatedMedia(2, 12500)}}})
                                  << ""
                                  << "[评论我]"
                                  << "12\"" << false;
}

void TestRelatedToMe::cellShowsTheItem()
{
    QFETCH(QVariantMap, item);
    QFETCH(QString, comment);
    QFETCH(QString, kind);
    QFETCH(QString, voiceTime);
    QFETCH(bool, newMark);
    serveItems({item});
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 1);
    RelatedToMeCell *cell = nullptr;
    // The assignment sits inside QTRY_VERIFY so the lookup is retried until the cell exists.
    QTRY_VERIFY((cell = rowCell(0)));
    QCOMPARE(cell->RTM_commentType()->text(), kind);
    QCOMPARE(cell->RTM_newImage()->imageName(), newMark ? QStringLiteral("newIcon.png") : QString());
    QCOMPARE(cell->RTM_name()->text(), QStringLiteral("小墨"));
    // Grade 11 from relatedItem is expected to appear as this label.
    QCOMPARE(cell->RTM_grade()->text(), QStringLiteral("高二"));
    QCOMPARE(cell->RTM_title()->text(), QStringLiteral("静物长期作业"));
    const bool voice = !voiceTime.isEmpty();
    QCOMPARE(cell->RTM_comment()->isVisible(), !voice);
    QCOMPARE(cell->RTM_commentBubble()->isVisible(), voice);
    if (voice) {
        QCOMPARE(cell->RTM_commentTime()->text(), voiceTime);
        // Bubble width follows the frame's 72; the caps of 30 and 20 keep the image's corners
        // unstretched.
        QCOMPARE(cell->RTM_commentBubble()->width(), 72);
        QCOMPARE(cell->RTM_commentBubble()->imageName(), QStringLiteral("留言对话框1.png"));
        QCOMPARE(cell->RTM_commentBubble()->leftCapWidth(), 30);
        QCOMPARE(cell->RTM_commentBubble()->topCapHeight(), 20);
        QVERIFY(!cell->RTM_commentVoiceIcon()->isAnimating());
    } else {
        QCOMPARE(cell->RTM_comment()->text(), comment);
    }
}

void TestRelatedToMe::voiceBubbleStaysInTheRow_data()
{
    QTest::addColumn<qreal>("screenWidth");
    // Data rows cover ordinary lengths and overflowing ones: the largest int shows as 2147483"
    // (milliseconds over 1000), while a negative length and INT_MIN show 0" at the 60-point
    // minimum.
    QTest::addColumn<int>("length");      // milliseconds, as served
    QTest::addColumn<int>("bubbleWidth"); // 0: as wide as the row lets the length beside it be
    QTest::addColumn<QString>("voiceTime");
    QTest::newRow("12.5 s") << 375.0 << 12500 << 72 << "12\"";
    QTest::newRow("59 s at 320") << 320.0 << 59000 << 119 << "59\"";
    QTest::newRow("400 s") << 375.0 << 400000 << 0 << "400\"";
    QTest::newRow("400 s at 320") << 320.0 << 400000 << 0 << "400\"";
    QTest::newRow("the largest int") << 375.0 << 2147483647 << 0 << "2147483\"";
    QTest::newRow("negative") << 375.0 << -5000 << 60 << "0\"";
    QTest::newRow("the lowest int") << 320.0 << std::numeric_limits<int>::min() << 60 << "0\"";
}

// However long the served clip, the bubble and the length beside it stay inside the row's box.
void TestRelatedToMe::voiceBubbleStaysInTheRow()
{
    QFETCH(qreal, screenWidth);
    QFETCH(int, length);
    QFETCH(int, bubbleWidth);
    QFETCH(QString, voiceTime);
    m_stage = std::make_unique<ScreenStage>(kRelatedUser, screenWidth);
    serveItems({relatedItem(
        {{"CommMediaLength", length}, {"CommMediaList", QVariantList{relatedMedia(2, length)}}})});
    open(screenWidth);
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 1);
    RelatedToMeCell *cell = nullptr;
    QTRY_VERIFY((cell = rowCell(0)));
    QVERIFY(cell->RTM_commentBubble()->isVisible());
    QCOMPARE(cell->RTM_commentTime()->text(), voiceTime);
    // All three rectangles are in the cell's coordinates, so their edges can be compared directly.
    const QRect bubble(cell->RTM_commentBubble()->mapTo(cell, QPoint()), cell->RTM_commentBubble()->size());
    const QRect time(cell->RTM_commentTime()->mapTo(cell, QPoint()), cell->RTM_commentTime()->size());
    const QRect box(cell->RTM_kuangView()->mapTo(cell, QPoint()), cell->RTM_kuangView()->size());
    // QRect::right() is the last pixel column, so the length label starts 1 + 5 after the bubble's
    // last column.
    QCOMPARE(time.left(), bubble.right() + 1 + 5);
    // The length is shown whole, inside the box's right edge.
    QVERIFY(QFontMetricsF(cell->RTM_commentTime()->font()).horizontalAdvance(voiceTime) <= time.width() + 1);
    QVERIFY2(
        time.right() <= box.right(),
        qPrintable(QStringLiteral("length ends at %1, the box at %2").arg(time.right()).arg(box.right())));
    if (bubbleWidth > 0)
        QCOMPARE(bubble.width(), bubbleWidth);
    else
        QVERIFY2(time.right() >= box.right() - 2, qPrintable(QString::number(bubble.width())));
    QVERIFY(cell->rect().contains(time));
}

// One cell receives a frame with a playing voice theme and then a plain one, as a reused table
// cell would; the second must stop the picture, drop its frames and bring back the text comment.
void TestRelatedToMe::reusedCellStandsStillForAPictureTheme()
{
    ScreenMetrics::setSize(ScreenMetrics::defaultSize);
    RelatedToMeFrame playing(RelatedToMeModel::QDRelatedToMeModelWithDict(
        relatedItem({{"ThemeMediaType", 2}, {"CommMediaList", QVariantList{relatedMedia(2, 3000)}}})));
    // Marking the theme open is what makes setRTM_Frame start the picture's animation.
    playing.relatedToMeModel().RTMM_IsOpenTheme = true;
    const RelatedToMeFrame still(RelatedToMeModel::QDRelatedToMeModelWithDict(relatedItem({})));
    RelatedToMeCell cell(QStringLiteral("cell"));
    // Sized to the frame's height and shown, so the visibility checks below reflect a real layout.
    cell.resize(375, int(playing.RTMF_cellHeight));
    cell.show();
    cell.setRTM_Frame(&playing);
    QVERIFY(cell.RTM_picture()->isAnimating());
    QVERIFY(!cell.RTM_commentVoiceIcon()->isAnimating());
    cell.setRTM_Frame(&still);
    QVERIFY(!cell.RTM_picture()->isAnimating());
    QVERIFY(cell.RTM_picture()->animationImages().isEmpty());
    QVERIFY(cell.RTM_comment()->isVisible());
    QVERIFY(!cell.RTM_commentBubble()->isVisible());
    ScreenMetrics::reset();
}

void TestRelatedToMe::themeTextShowsUpToTwoLines_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    // At both widths: a short text fits one line, this text takes two, and three copies of it are
    // still cut to two.
    const QString twoLines = QStringLiteral("周末色彩静物写生作业，请老师帮忙看看构图和色调");
    const QString more = QString(twoLines).repeated(3);
    for (qreal width : {375.0, 320.0}) {
        const QString w = QString::number(int(width));
        QTest::newRow(qPrintable(w + ", short")) << width << QStringLiteral("静物长期作业") << 1;
        QTest::newRow(qPrintable(w + ", two lines")) << width << twoLines << 2;
        QTest::newRow(qPrintable(w + ", longer")) << width << more << 2;
    }
}

// Read from the window's picture: the theme's text shows as many lines as it needs, at most two,
// inside its box.
void TestRelatedToMe::themeTextShowsUpToTwoLines()
{
    QFETCH(qreal, width);
    QFETCH(QString, text);
    QFETCH(int, lines);
    m_stage = std::make_unique<ScreenStage>(kRelatedUser, width);
    serveItems({relatedItem({{"ThemeContent", text}})});
    open(width);
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 1);
    RelatedToMeCell *cell = nullptr;
    QTRY_VERIFY((cell = rowCell(0)));
    Label *title = cell->RTM_title();
    QCOMPARE(title->text(), text);
    // Both rectangles are taken in window coordinates, so containment compares like with like.
    const QRect box(Touch::windowPoint(cell->RTM_kuangView(), QPoint(0, 0)), cell->RTM_kuangView()->size());
    const QRect titleArea(Touch::windowPoint(title, QPoint(0, 0)), title->size());
    QVERIFY(box.contains(titleArea));
    QVERIFY(cell->RTM_kuangView()->height() >= 50);

    // The label is rendered and its inked pixel rows measured; ceil(ink height / line spacing)
    // counts lines because a single line's ink is lower than one spacing, and two lines' ink is
    // higher than one spacing but below two.
    const QImage picture = Ink::shown(title);
    const qreal spacing = QFontMetricsF(title->font()).lineSpacing();
    const Ink::Span ink = Ink::rows(picture);
    QVERIFY(!ink.empty());
    // Lines of ink a line spacing apart: one line's ink is less than a line spacing high.
    QCOMPARE(int(std::ceil(ink.length() / spacing)), lines);
    if (lines == 2)
        QVERIFY(ink.length() > spacing);
    Shots::save(m_stage->window.get(), QStringLiteral("messages"),
                QStringLiteral("related-theme-%1-%2").arg(int(width)).arg(QTest::currentDataTag()));
}

void TestRelatedToMe::firstPageAsksTenOfTheUser()
{
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    // Page numbers and page size are sent as strings: PageIndex "1", ShowIndexNum "10".
    QCOMPARE(m_stage->sent(QStringLiteral("1350")).first().param(),
             (QVariantMap{{"UserID", kRelatedUser}, {"PageIndex", "1"}, {"ShowIndexNum", "10"}}));
    QVERIFY(!m_list->nocontTipsView()->isVisible());
}

void TestRelatedToMe::pullUpAsksEveryNextPage()
{
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    // Page 2 is short and page 3 empty, yet each pull-up asks for the next page.
    for (int page = 2; page <= 4; ++page) {
        // Starts the pull-up load directly instead of by dragging.
        m_list->relatedToMeTable()->footerRereshing();
        // The first page was request 1, so the count of sent requests equals the page asked for.
        QTRY_COMPARE(m_stage->sent(QStringLiteral("1350")).size(), page);
        QCOMPARE(m_stage->sent(QStringLiteral("1350")).last().param().value("PageIndex"),
                 QVariant(QString::number(page)));
        QTRY_VERIFY(Waits::repliesHandled());
        // Each pull starts only after the previous one has finished and the footer is no longer
        // refreshing.
        QTRY_VERIFY(!m_list->relatedToMeTable()->IsFooterRefresh());
    }
    // Ten from page 1, five from page 2 and none from pages 3 and 4.
    QCOMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 15);
}

void TestRelatedToMe::emptyFirstPageShowsTheTip()
{
    // An empty DynamicList: the tip shows and no rows are kept.
    serveItems({});
    open();
    QTRY_VERIFY(m_list->nocontTipsView()->isVisible());
    QCOMPARE(m_list->nocontTipsView()->tipsLabel()->text(), QStringLiteral("暂无与我相关"));
    QCOMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 0);
}

void TestRelatedToMe::returningShowsPageOneAgainAndLeavingCancels()
{
    // Pages 1 and 2 give 15 rows before the slow third request is started.
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    m_list->relatedToMeTable()->footerRereshing();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 15);
    // A page under way when the screen leaves is dropped.
    m_stage->fixture.server().setFault(QStringLiteral("1350"), LocalServer::Fault::Slow);
    m_list->relatedToMeTable()->footerRereshing();
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1350")).size(), 3);
    // Pushing a host leaves the list while the slow reply is still on its way; the wait lets that
    // reply arrive and be handled.
    m_stage->nav->pushViewController(new ScreenStageHost, false);
    QTRY_VERIFY(Waits::repliesHandled());
    m_stage->fixture.server().setFault(QStringLiteral("1350"), LocalServer::Fault::None);
    m_stage->nav->popViewController(false);
    // Coming back asks for page 1 again, and the list holds just its 10 rows, with nothing kept
    // from the page dropped on leaving.
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1350")).size(), 4);
    QCOMPARE(m_stage->sent(QStringLiteral("1350")).last().param().value("PageIndex"), QVariant("1"));
    QTRY_VERIFY(Waits::repliesHandled());
    QCOMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
}

void TestRelatedToMe::bubbleTappedTwicePlaysThenStops()
{
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    RelatedToMeCell *cell = rowCell(1); // the sample's 12.5 s voice comment
    QVERIFY(cell && cell->RTM_commentBubble()->isVisible());
    QCOMPARE(cell->RTM_commentTime()->text(), QStringLiteral("12\""));
    TouchChecks::tap(cell->RTM_commentBubble());
    // The first tap creates playerOne and marks the item's voice open.
    QTRY_VERIFY(m_list->playerOne() && m_list->playerOne()->isPlaying());
    // Fetched again so the checks read whatever cell the table now shows for row 1.
    cell = rowCell(1);
    QVERIFY(cell->RTM_commentVoiceIcon()->isAnimating());
    QVERIFY(m_list->relatedToMeDataOperationArrs()[1].relatedToMeModel().RTMM_IsOpenVoice);
    TouchChecks::tap(cell->RTM_commentBubble());
    // A second tap on the same bubble releases the player and clears the mark.
    QTRY_VERIFY(!m_list->playerOne());
    QVERIFY(!rowCell(1)->RTM_commentVoiceIcon()->isAnimating());
    QVERIFY(!m_list->relatedToMeDataOperationArrs()[1].relatedToMeModel().RTMM_IsOpenVoice);
}

void TestRelatedToMe::voiceThemePlaysAndAnotherClipStopsIt()
{
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    // The theme's picture shows the play image and stands still until tapped; a tap plays the
    // clip, animates the picture and selects row 4.
    RelatedToMeCell *theme = rowCell(4); // a comment on the sample's voice theme
    QVERIFY(theme);
    QCOMPARE(theme->RTM_picture()->imageName(), QStringLiteral("加在图标_播音.png"));
    QVERIFY(!theme->RTM_picture()->isAnimating());
    TouchChecks::tap(theme->RTM_picture());
    QTRY_VERIFY(m_list->playerOne() && m_list->playerOne()->isPlaying());
    QVERIFY(rowCell(4)->RTM_picture()->isAnimating());
    QCOMPARE(m_list->selectVoiceAndTheme(), 4);
    // Another row's voice comment: the theme's clip stops and its button stands still.
    RelatedToMeCell *comment = rowCell(5);
    // Playing row 5's voice comment moves the selection to 5 and clears row 4's theme mark.
    TouchChecks::tap(comment->RTM_commentBubble());
    QTRY_COMPARE(m_list->selectVoiceAndTheme(), 5);
    QTRY_VERIFY(m_list->playerOne() && m_list->playerOne()->isPlaying());
    QVERIFY(!rowCell(4)->RTM_picture()->isAnimating());
    QVERIFY(!m_list->relatedToMeDataOperationArrs()[4].relatedToMeModel().RTMM_IsOpenTheme);
    // The clip's end clears the mark and the selection.
    AudioStandIns::lastOutput()->finish();
    QTRY_COMPARE(m_list->selectVoiceAndTheme(), -1);
    QVERIFY(!rowCell(5)->RTM_commentVoiceIcon()->isAnimating());
}

void TestRelatedToMe::failedClipAlertsAndLeavesNoMark_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("mediaId");
    // Either the URL names a clip the server does not have, or the media ID is one the store
    // refuses; both must end in the playback-error alert.
    QTest::newRow("missing clip") << "/media/none.amr"
                                  << "8201";
    QTest::newRow("ID the store refuses") << "/media/voice-01.amr"
                                          << "../8202";
}

void TestRelatedToMe::failedClipAlertsAndLeavesNoMark()
{
    QFETCH(QString, url);
    QFETCH(QString, mediaId);
    m_stage = std::make_unique<ScreenStage>(kRelatedUser);
    // The address points at the local server, so the clip fetch is answered there.
    const QString address = m_stage->fixture.server().serverUrl() + url;
    serveItems({relatedItem({{"CommMediaLength", 3000},
                             {"CommMediaList", QVariantList{relatedMedia(2, 3000, address, mediaId)}}})});
    open();
    RelatedToMeCell *cell = nullptr;
    QTRY_VERIFY((cell = rowCell(0)));
    TouchChecks::tap(cell->RTM_commentBubble());
    QTRY_VERIFY(m_stage->alert(QStringLiteral("播放出错")));
    // After the failure no voice or theme mark is left, the icon stands still and no player
    // remains.
    const RelatedToMeModel &model = m_list->relatedToMeDataOperationArrs()[0].relatedToMeModel();
    QVERIFY(!model.RTMM_IsOpenVoice && !model.RTMM_IsOpenTheme);
    QVERIFY(!rowCell(0)->RTM_commentVoiceIcon()->isAnimating());
    QVERIFY(!m_list->playerOne());
}

void TestRelatedToMe::rowOpensItsTheme()
{
    QString opened;
    auto &makers = ThemeDetailScreens::shared();
    // The shared maker is swapped for one that records the theme ID and returns a plain host; the
    // kept one is put back at the end.
    const auto kept = makers.themeDetail;
    makers.themeDetail = [&opened](const ThemeDetailOpening &opening) -> PublicController * {
        opened = opening.themeID;
        return new ScreenStageHost;
    };
    open();
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    RelatedToMeCell *cell = rowCell(0);
    // A tap on the theme's text, which passes it on to the row.
    Touch::tapAt(m_stage->window.get(), Touch::windowPoint(cell->RTM_title()));
    // Row 0 of the server's sample, not relatedItem's base, supplies this theme ID.
    QTRY_COMPARE(opened, QStringLiteral("30102"));
    makers.themeDetail = kept;
}

void TestRelatedToMe::grabs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestRelatedToMe::grabs()
{
    QFETCH(qreal, width);
    if (qEnvironmentVariableIsEmpty("TAMOR_SHOTS"))
        QSKIP("TAMOR_SHOTS not set");
    m_stage = std::make_unique<ScreenStage>(kRelatedUser, width);
    open(width);
    // Waits for all ten rows and for the replies to be handled, so the saved picture shows the
    // loaded list.
    QTRY_COMPARE(int(m_list->relatedToMeDataOperationArrs().size()), 10);
    QTRY_VERIFY(Waits::repliesHandled());
    Shots::save(m_stage->window.get(), QStringLiteral("messages"),
                QStringLiteral("related-%1").arg(int(width)));
}

QTEST_MAIN(TestRelatedToMe)
#include "tst_relatedtome.moc"
