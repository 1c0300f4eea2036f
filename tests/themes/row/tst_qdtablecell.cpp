/*
 * Tests QDTableCell, the cell that draws one theme row, with rows read from the sample page the
 * local server sends. RowScreen puts one cell in a window as wide as the screen and hands it a row
 * through frameOf, as a list does. It can call show again to reuse the cell for another row, which
 * the reuse tests rely on to check that advert lines, banners, strips and the shared mark do not
 * linger. Calls logs each delegate call with its arguments, so tapping any part of a row can be
 * checked against one expected line. The narrow screen is set before each test and reset after.
 */
#include "Ink.h"
#include "Shots.h"
#include "ThemeRowFixture.h"
#include "Touch.h"
#include "Waits.h"

#include "kit/form/RoundImageView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "themes/row/QDCollectionCell.h"
#include "themes/row/QDTableCell.h"

#include <QTest>

using namespace ThemeRowFixture;

namespace {

// Every delegate call, written out with its arguments.
struct Calls : QDTableCellDelegate
{
    // The cell the delegate should receive. Logging "cell" or "other" shows whether the callback
    // passed the right sender.
    QDTableCell *expectedCell = nullptr;
    QStringList log;
    QString who(QDTableCell *cell) const
    {
        return cell == expectedCell ? QStringLiteral("cell") : QStringLiteral("other");
    }
    void imgHeadClick(QDTableCell *cell, qint64 index) override
    {
        log << QStringLiteral("imgHeadClick %1 %2").arg(who(cell)).arg(index);
    }
    void imageClick(QDTableCell *cell, qint64 index) override
    {
        log << QStringLiteral("imageClick %1 %2").arg(who(cell)).arg(index);
    }
    void audioClick(QDTableCell *cell, qint64 index) override
    {
        log << QStringLiteral("audioClick %1 %2").arg(who(cell)).arg(index);
    }
    void openClick(QDTableCell *cell, qint64 index) override
    {
        log << QStringLiteral("openClick %1 %2").arg(who(cell)).arg(index);
    }
    void guangGaoClick(QDTableCell *cell, qint64 index) override
    {
        log << QStringLiteral("guangGaoClick %1 %2").arg(who(cell)).arg(index);
    }
    // Only the last path part of each address is kept, because the addresses start with the local
    // server's URL, which the fixture substitutes at load time.
    void doubleImageClickCell(const QStringList &large, qint64 index) override
    {
        QStringList names;
        for (const QString &address : large)
            names << address.section(QLatin1Char('/'), -1);
        log << QStringLiteral("doubleImageClickCell [%1] %2").arg(names.join(QLatin1Char(' '))).arg(index);
    }
    void AdvClickWithUrl(const QString &url, const QString &title) override
    {
        log << QStringLiteral("AdvClickWithUrl %1 \"%2\"").arg(url, title);
    }
};

// One row cell in a phone-wide window, given its row as a list does: frame, index, delegate.
struct RowScreen
{
    QWidget window;
    QDTableCell *cell;
    Calls calls;

    // The default index is 7, so tap reports show the row index, except where a call passes some
    // other index.
    explicit RowScreen(qint64 index = 7)
    {
        window.resize(int(ScreenMetrics::W()), 600);
        View::setBackgroundColor(&window, Qt::white);
        cell = new QDTableCell(QDTableCell::homeCellIdentifier(), &window);
        calls.expectedCell = cell;
        cell->setQDIndex(index);
        cell->setQDDelegate(&calls);
    }

    void show(const QVariantMap &dic)
    {
        // The frame computes the layout, and the cell is sized to its height rounded up. The
        // window follows, with at least 1 so it never has zero height.
        const auto frame = frameOf(dic);
        cell->setQdFrame(frame);
        cell->setGeometry(0, 0, int(ScreenMetrics::W()), int(std::ceil(frame->cellHeight())));
        window.resize(int(ScreenMetrics::W()), std::max(1, cell->height()));
        // The window is shown and waited for only once. Later calls reuse the cell as a list
        // reloads a row.
        if (!window.isVisible()) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Lets pending layout and paint events run before the test reads geometry or taps.
        QCoreApplication::processEvents();
    }
};

// The strip's picture buttons, left to right.
QList<Button *> stripButtons(ThreechartAdvertisementView *strip)
{
    QList<Button *> buttons = strip->findChildren<Button *>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](Button *a, Button *b) { return a->x() < b->x(); });
    return buttons;
}

// Widgets of type T the user can see inside the cell.
template <class T> int visibleCount(QWidget *cell)
{
    int count = 0;
    // Uses isVisibleTo so only visibility within the cell counts. Zero-sized widgets are left out,
    // so a leftover child shrunk to nothing counts as gone.
    for (T *widget : cell->findChildren<T *>())
        if (widget->isVisibleTo(cell) && !widget->size().isEmpty())
            ++count;
    return count;
}

} // namespace

class TestQDTableCell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyTapReachesItsDelegateCall_data();
    void everyTapReachesItsDelegateCall();
    void voiceBoxOutsideTheIconReportsNothing();
    void sharedMarkDoesNotStay();
    void advertStripsDoNotStay_data();
    void advertStripsDoNotStay();
    void mixedListShowsOwnKindOnly();
    void fourPicturesTwoPerLine();
    void bannerShowsTheFirstAdvert();
    void voiceFlagAnimatesTheIcon();
    void textAdvertLabels();
    void noDelegateNothingFails();

private:
    ServerFixture m_fixture;
    QVariantList m_rows;
};

void TestQDTableCell::initTestCase()
{
    // The row addresses point at the local server, which serves the sample media from this folder.
    m_fixture.server().setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
    m_rows = rows(m_fixture.server().serverUrl());
    // 18 rows, one for each Row value in the fixture.
    QCOMPARE(m_rows.size(), 18);
}

void TestQDTableCell::init()
{
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
}

void TestQDTableCell::cleanup()
{
    ScreenMetrics::reset();
}

// The data function reads m_rows, which initTestCase fills because QtTest runs it before any test
// or data function.
void TestQDTableCell::everyTapReachesItsDelegateCall_data()
{
    QTest::addColumn<qint64>("row");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("call");

    QTest::newRow("head") << qint64(Plain) << "head"
                          << "imgHeadClick cell 7";
    QTest::newRow("name") << qint64(Plain) << "name"
                          << "imgHeadClick cell 7";
    QTest::newRow("more") << qint64(Plain) << "more"
                          << "openClick cell 7";
    QTest::newRow("single picture") << qint64(Wide) << "picture"
                                    << "imageClick cell 7";
    QTest::newRow("video cover, on the play glyph") << qint64(Video) << "play"
                                                    << "imageClick cell 7";
    QTest::newRow("voice icon") << qint64(Voice) << "voice"
                                << "audioClick cell 7";
    // Tapping the third grid picture reports index 2 and the large addresses of every picture in
    // the grid.
    QTest::newRow("third grid picture")
        << qint64(Three) << "grid 2"
        << "doubleImageClickCell [paint-1-large.jpg paint-2-large.jpg paint-3-large.jpg] 2";
    QTest::newRow("banner: the advert's position, not the row") << qint64(Banner) << "banner"
                                                                << "guangGaoClick cell 0";
    // Tapping strip picture 2 reports ads 8, and the badge on picture 1 reports ads 7, the same
    // address as that picture. Both titles are empty.
    QTest::newRow("strip picture") << qint64(ThreePictures) << "strip 2"
                                   << "AdvClickWithUrl http://ads.example.cn/8 \"\"";
    QTest::newRow("strip play badge: same address as its picture")
        << qint64(ThreePictures) << "badge"
        << "AdvClickWithUrl http://ads.example.cn/7 \"\"";
    QTest::newRow("text advert line")
        << qint64(TextAdverts) << "line 1"
        << "AdvClickWithUrl http://ads.example.cn/2 \"校考真题解析直播今晚八点\"";
}

void TestQDTableCell::everyTapReachesItsDelegateCall()
{
    QFETCH(qint64, row);
    QFETCH(QString, part);
    QFETCH(QString, call);
    RowScreen screen;
    screen.show(ThemeRowFixture::row(m_rows, row));
    QDTableCell *cell = screen.cell;

    QWidget *target = nullptr;
    // Each part name maps to the widget that shows it. The index after "grid ", "strip " or "line
    // " picks an item, and value() gives null when that item does not exist.
    if (part == QLatin1String("head"))
        target = cell->img_Head();
    else if (part == QLatin1String("name"))
        target = cell->lbl_UserNameText();
    else if (part == QLatin1String("more"))
        target = cell->lbl_OpenBtn();
    else if (part == QLatin1String("picture"))
        target = cell->imgV_ImageView();
    else if (part == QLatin1String("play"))
        target = cell->lbl_videoPlayIcon();
    else if (part == QLatin1String("voice"))
        target = cell->img_pictureAudio();
    else if (part.startsWith(QLatin1String("grid ")))
        target = cell->clt_Collection()->qdCollection()->cellForItem({0, part.mid(5).toInt()});
    else if (part == QLatin1String("banner"))
        target = cell->col_GangGao()->cellForItem({0, 0});
    else if (part.startsWith(QLatin1String("strip ")))
        target = stripButtons(cell->advThreeChartView()).value(part.mid(6).toInt());
    else if (part == QLatin1String("badge"))
        target = stripButtons(cell->advThreeChartView()).value(1)->findChild<Button *>();
    else if (part.startsWith(QLatin1String("line ")))
        target = cell->arrTextAdv().value(part.mid(5).toInt());
    // A part missing from this row fails here and names the part, rather than crashing on the tap.
    QVERIFY2(target, qPrintable(part));
    QVERIFY(target->isVisible());

    // A tap on the window where the part is: hit-testing decides what receives it.
    Touch::tapAt(&screen.window, Touch::windowPoint(target));
    QTRY_COMPARE(screen.calls.log, QStringList{call});
}

void TestQDTableCell::voiceBoxOutsideTheIconReportsNothing()
{
    RowScreen screen;
    screen.show(row(m_rows, Voice));
    const QRect box = screen.cell->vi_frameBackView()->geometry();
    // A point 20 from the right of the voice box, at its vertical centre, is inside the box but
    // away from the icon.
    Touch::tapAt(&screen.window, QPoint(box.right() - 20, box.center().y()));
    QVERIFY(Waits::holdsFor(300, [&] { return screen.calls.log.isEmpty(); }));
    QVERIFY(screen.cell->lbl_contentDescription()->text().startsWith(QStringLiteral("录了一段")));
}

void TestQDTableCell::sharedMarkDoesNotStay()
{
    RowScreen screen;
    screen.show(row(m_rows, Shared));
    QVERIFY(screen.cell->lbl_Share()->isVisible());
    QCOMPARE(screen.cell->lbl_Share()->text(), QStringLiteral("[分享]"));
    // The mark is placed exactly where the frame computed it.
    QCOMPARE(screen.cell->lbl_Share()->geometry(), screen.cell->qdFrame()->lbl_ShareFrame().toRect());
    // The whole mark is drawn where it stands, not an ellipsis or nothing: its ink in the window is
    // as wide as the text.
    Label *mark = screen.cell->lbl_Share();
    const Ink::Span ink = Ink::columns(Ink::shown(mark));
    const qreal text = QFontMetricsF(mark->font()).horizontalAdvance(mark->text());
    // Allows 4 points less than the text's advance for bearing at the glyph edges.
    QVERIFY2(ink.length() >= text - 4,
             qPrintable(QStringLiteral("ink %1 wide of a text %2 wide").arg(ink.length()).arg(text)));
    // Reusing the cell for a plain row hides the mark, and the other labels take the new row's
    // values.
    screen.show(row(m_rows, Plain));
    QVERIFY(!screen.cell->lbl_Share()->isVisible());
    QCOMPARE(screen.cell->lbl_UserNameText()->text(), QStringLiteral("小墨"));
}

void TestQDTableCell::advertStripsDoNotStay_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<QVariantMap>("second");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("strip");

    QVariantMap oneLine = row(m_rows, TextAdverts);
    // A copy of the text advert row with only its first advert, to check that a shorter list
    // removes the extra lines.
    oneLine[QStringLiteral("AdverList")] = oneLine.value(QStringLiteral("AdverList")).toList().mid(0, 1);
    QTest::newRow("three lines, then one") << qint64(TextAdverts) << oneLine << 1 << false << false;
    QTest::newRow("three lines, then a banner")
        << qint64(TextAdverts) << row(m_rows, Banner) << 0 << true << false;
    QTest::newRow("banner, then a strip")
        << qint64(Banner) << row(m_rows, ThreePictures) << 0 << false << true;
    QTest::newRow("strip, then a theme") << qint64(ThreePictures) << row(m_rows, Nine) << 0 << false << false;
}

void TestQDTableCell::advertStripsDoNotStay()
{
    QFETCH(qint64, first);
    QFETCH(QVariantMap, second);
    QFETCH(int, lines);
    QFETCH(bool, banner);
    QFETCH(bool, strip);
    RowScreen screen;
    screen.show(row(m_rows, first));
    screen.show(second);
    QCoreApplication::processEvents();
    QDTableCell *cell = screen.cell;
    QCOMPARE(cell->arrTextAdv().size(), lines);
    QCOMPARE(visibleCount<TextAdsView>(cell), lines);
    QCOMPARE(visibleCount<QDCollectionCell>(cell), banner ? 1 : 0);
    QCOMPARE(visibleCount<ThreechartAdvertisementView>(cell), strip ? 1 : 0);
    // The banner and strip views are null when the second row has none, not merely hidden.
    QCOMPARE(bool(cell->col_GangGao()), banner);
    QCOMPARE(bool(cell->advThreeChartView()), strip);
    // Where the second and third lines were, a tap reaches no advert of the old row.
    if (!banner && !strip && lines <= 1) {
        Touch::tapAt(&screen.window, QPoint(200, 30 + 15));
        Touch::tapAt(&screen.window, QPoint(200, 60 + 15));
        QVERIFY(Waits::holdsFor(300, [&] { return !screen.calls.log.join(' ').contains("AdvClick"); }));
    }
}

void TestQDTableCell::mixedListShowsOwnKindOnly()
{
    RowScreen screen;
    screen.show(row(m_rows, Mixed));
    const QDCollectionPicture *grid = screen.cell->clt_Collection();
    // Five entries: three pictures, a voice clip and a null.
    QCOMPARE(grid->QDCPDataArr().size(), 3);
    for (const QString &address : grid->QDCPDataArr())
        QVERIFY2(address.endsWith(QLatin1String("-thumb.jpg")), qPrintable(address));
    QCOMPARE(grid->qdCollection()->numberOfItems(0), 3);
    // Sized for all four non-null entries: two lines of two.
    QCOMPARE(grid->geometry(), screen.cell->qdFrame()->clt_CollectionFrame().toRect());
    QCOMPARE(grid->QDCPmaxCountInLine(), 3);
}

void TestQDTableCell::fourPicturesTwoPerLine()
{
    RowScreen screen;
    screen.show(row(m_rows, Four));
    const QDCollectionPicture *grid = screen.cell->clt_Collection();
    QCOMPARE(grid->QDCPmaxCountInLine(), 2);
    // Two per line in a square 142.8 wide, starting at x 56.8.
    QCOMPARE(grid->geometry(), QRectF(56.8, grid->y(), 142.8, 142.8).toRect());
    const auto first = grid->qdCollection()->layoutAttributesForItem({0, 0});
    const auto third = grid->qdCollection()->layoutAttributesForItem({0, 2});
    QVERIFY(first && third);
    // The same x as the first item and below it, so the third item wraps to a second line.
    QCOMPARE(third->frame.x(), first->frame.x()); // the third starts the second line
    QVERIFY(third->frame.y() > first->frame.bottom());
}

void TestQDTableCell::bannerShowsTheFirstAdvert()
{
    RowScreen screen;
    screen.show(row(m_rows, Banner));
    CollectionView *banner = screen.cell->col_GangGao();
    QVERIFY(banner);
    // The banner spans the 320 width and is 89.78 high, so it rounds to 90. The separator line
    // sits at y 90 below it.
    QCOMPARE(banner->geometry(), QRectF(0, 0, 320, 89.78).toRect());
    QCOMPARE(banner->numberOfItems(0), 1);
    auto *item = qobject_cast<QDCollectionCell *>(banner->cellForItem({0, 0}));
    QVERIFY(item);
    QCOMPARE(item->lbl_Title()->text(), QStringLiteral("名师素描课程限时免费"));
    QCOMPARE(item->lbl_TitleIcon()->text(), QStringLiteral("广告"));
    QCOMPARE(item->size(), banner->size());
    QCOMPARE(screen.cell->lbl_Line()->geometry(), QRect(0, 90, 320, 1));
}

void TestQDTableCell::voiceFlagAnimatesTheIcon()
{
    RowScreen screen;
    QVariantMap voice = row(m_rows, Voice);
    auto frame = frameOf(voice);
    // The frame is kept so the flag can be changed on it. Setting it again on the cell redraws the
    // row as playing.
    frame->qdDataModel().QD_isAnimation = true; // the list marks the playing row and reloads it
    screen.show(voice);
    screen.cell->setQdFrame(frame);
    ImageView *icon = screen.cell->img_pictureAudio();
    QVERIFY(icon->isAnimating());
    QCOMPARE(View::backgroundColor(icon), QColor::fromRgbF(0.937f, 0.522f, 0.549f));
    // The icon is checked both by its property and by a grabbed pixel, so the colour must actually
    // be painted.
    QCOMPARE(icon->grab().toImage().pixelColor(1, 1).name(), QColor::fromRgbF(0.937f, 0.522f, 0.549f).name());
    const QString firstFrame = icon->currentAnimationImage();
    // The animation is running if its current image changes over time.
    QTRY_VERIFY(icon->currentAnimationImage() != firstFrame);

    frame->qdDataModel().QD_isAnimation = false;
    screen.cell->setQdFrame(frame);
    QVERIFY(!icon->isAnimating());
    // Clearing the flag and setting the frame again stops the animation and restores the static
    // icon with its grey background.
    QCOMPARE(icon->grab().toImage().pixelColor(1, 1).name(), QStringLiteral("#d4d5d5"));
    QCOMPARE(icon->imageName(), QStringLiteral("加在图标_播音.png"));
}

void TestQDTableCell::textAdvertLabels()
{
    RowScreen screen;
    screen.show(row(m_rows, TextAdverts));
    const QList<TextAdsView *> &lines = screen.cell->arrTextAdv();
    QCOMPARE(lines.size(), 3);
    // advTextView is the last of the three lines.
    QCOMPARE(screen.cell->advTextView(), lines.last());
    QCOMPARE(lines[0]->typeLabel()->text(), QStringLiteral("推荐"));
    QCOMPARE(lines[1]->typeLabel()->text(), QStringLiteral("推荐")); // null kind
    QCOMPARE(lines[1]->typeLabel()->box().background, QColor(0x52, 0xc3, 0xf1));
    // Kind 7 shows its own word with a transparent box, while the null kind falls back to the kind
    // 1 word and colour.
    QCOMPARE(lines[2]->typeLabel()->text(), QStringLiteral("广告")); // kind 7
    QCOMPARE(lines[2]->typeLabel()->box().background.alpha(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines[i]->geometry(), QRect(0, 30 * i, 320, 30));
    QCOMPARE(lines[0]->contentLabel()->textColor(), QColor(0xea, 0x53, 0x5d));
    QCOMPARE(View::backgroundColor(screen.cell->contentView()), QColor(0xef, 0xef, 0xef));
    QCOMPARE(screen.cell->height(), 101);
}

void TestQDTableCell::noDelegateNothingFails()
{
    RowScreen screen;
    // Cleared before show, so the row is set up with no delegate at all.
    screen.cell->setQDDelegate(nullptr);
    screen.show(row(m_rows, Plain));
    // Touch::tap reports that the tap was delivered, and the empty log shows that no call reached
    // the Calls object.
    QVERIFY(Touch::tap(screen.cell->lbl_OpenBtn()));
    QVERIFY(Touch::tap(screen.cell->img_Head()));
    QVERIFY(screen.calls.log.isEmpty());
}

QTEST_MAIN(TestQDTableCell)
#include "tst_qdtablecell.moc"
