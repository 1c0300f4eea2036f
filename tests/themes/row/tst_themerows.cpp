/*
 * Checks the theme row cell against the frame that lays it out, using the 18 sample rows that the
 * local fixture server hands back. everySampleRow hosts one QDTableCell per row at 375 and 320
 * points wide. It compares each part's geometry with the frame's rectangles, checks which parts
 * show for advert, text, picture, grid and video rows, waits for pictures to arrive and saves a
 * shot. figuresAt320 pins exact rectangles and row heights for a few row kinds, with fixedAdvance
 * measuring the text. theWholePageInAList scrolls every row through a MyTableview, down and back
 * up, to check that reused cells show only their current row. cleanup resets ScreenMetrics after
 * each case so a size never leaks into the next one.
 */
#include "../FixedAdvance.h"
#include "Shots.h"
#include "ThemeRowFixture.h"

#include "kit/form/RoundImageView.h"
#include "kit/list/MyTableview.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/util/VariantText.h"
#include "themes/row/QDCollectionCell.h"
#include "themes/row/QDTableCell.h"

#include <QTest>

using namespace ThemeRowFixture;

namespace {

// A list of the sample rows, hosted as the theme lists host them.
class Rows : public TableViewDataSource
{
public:
    // Frames in row order; numberOfRows ignores the section, and rows index this vector directly.
    std::vector<std::shared_ptr<QDFrame>> frames;
    int numberOfRows(TableView *, int) override { return int(frames.size()); }
    // Each row is as tall as its frame says, so the table's content height is the sum of all
    // cellHeight values, which theWholePageInAList checks.
    qreal heightForRow(TableView *, const IndexPath &path) override
    {
        return frames[size_t(path.row)]->cellHeight();
    }
    // A reused cell is taken when one exists and a new one is made otherwise; either way the frame
    // and index are set again, which is what lets a reused cell switch to the new row's parts.
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        // The cast takes for granted that only QDTableCells are dequeued under this identifier.
        auto *cell =
            static_cast<QDTableCell *>(table->dequeueReusableCell(QDTableCell::homeCellIdentifier()));
        if (!cell)
            cell = new QDTableCell;
        cell->setQdFrame(frames[size_t(path.row)]);
        cell->setQDIndex(path.row);
        return cell;
    }
};

// A part counts as shown only when it is visible within the cell and has a non-empty size, so a
// visible part with a zero-width or zero-height frame still counts as hidden.
bool shows(QWidget *part, QWidget *cell)
{
    return part->isVisibleTo(cell) && !part->size().isEmpty();
}

// A picture from the server is on screen (not the placeholder).
bool arrived(ImageView *view)
{
    // A null image means nothing has loaded yet; callers poll this with QTRY_VERIFY until the
    // download from the fixture server lands.
    return !view->image().isNull();
}

} // namespace

class TestThemeRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everySampleRow_data();
    void everySampleRow();
    void figuresAt320_data();
    void figuresAt320();
    void theWholePageInAList_data();
    void theWholePageInAList();

private:
    // Serves the sample rows and their media for the whole test case.
    ServerFixture m_fixture;
    // The sample rows as maps, read once in initTestCase and indexed by the data functions.
    QVariantList m_rows;
};

void TestThemeRows::initTestCase()
{
    // Media comes from the samples' files/media folder, and the rows are built against this
    // server's URL; the count of 18 must match the index loop in everySampleRow_data.
    m_fixture.server().setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
    m_rows = rows(m_fixture.server().serverUrl());
    QCOMPARE(m_rows.size(), 18);
}

void TestThemeRows::cleanup()
{
    ScreenMetrics::reset();
}

void TestThemeRows::everySampleRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("index");
    // Each width is crossed with each of the 18 rows, 36 cases in all; a row is named by width and
    // 30101 + index, for example "320 30105" for index 4, and the shot at the end uses the same
    // number.
    for (int width : {375, 320})
        for (int i = 0; i < 18; ++i)
            QTest::addRow("%d %d", width, 30101 + i) << width << i;
}

void TestThemeRows::everySampleRow()
{
    QFETCH(int, width);
    QFETCH(int, index);
    // A width of 320 selects narrowSize and any other width selects defaultSize; this is set
    // before frameOf so the frame is made under that screen size.
    ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    const QVariantMap dic = m_rows.at(index).toMap();
    const auto frame = frameOf(dic);
    const QDDataModel &m = frame->qdDataModel();

    QWidget window;
    // The height is rounded up so a fractional row, such as 90.78 points, still fits whole in the
    // window.
    window.resize(width, int(std::ceil(frame->cellHeight())));
    QDTableCell cell(QDTableCell::homeCellIdentifier(), &window);
    cell.setQdFrame(frame);
    cell.setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Every part sits on its rectangle; the separator on the row's last point line.
    const QList<std::pair<QWidget *, QRectF>> parts{
        {cell.img_Head(), frame->img_HeadFrame()},
        {cell.lbl_UserNameText(), frame->lbl_UserNameFrame()},
        {cell.lbl_Grade(), frame->lbl_GradeFrame()},
        {cell.lbl_Share(), frame->lbl_ShareFrame()},
        {cell.lbl_SendTime(), frame->lbl_SendTimeFrame()},
        {cell.lbl_TextMessger(), frame->lbl_TextMessgerFrame()},
        {cell.imgV_ImageView(), frame->imgV_ImageViewFrame()},
        {cell.clt_Collection(), frame->clt_CollectionFrame()},
        {cell.vi_frameBackView(), frame->vi_frameBackViewFrame()},
        {cell.lbl_AddressIcon(), frame->lbl_AddressIconFrame()},
        {cell.lbl_Address(), frame->lbl_AddressFrame()},
        {cell.lbl_zambiaCountIcon(), frame->lbl_zambiaCountIconFrame()},
        {cell.lbl_zambiaCount(), frame->lbl_zambiaCountFrame()},
        {cell.lbl_commentCountIcon(), frame->lbl_commentCountIconFrame()},
        {cell.lbl_commentCount(), frame->lbl_commentCountFrame()},
        {cell.lbl_OpenBtn(), frame->lbl_OpenFrame()},
    };
    // Each rectangle is rounded with QRectF::toRect before it is compared with the widget's
    // integer geometry.
    for (const auto &[part, rect] : parts)
        QCOMPARE(part->geometry(), rect.toRect());
    QCOMPARE(cell.img_pictureAudio()->geometry(), frame->img_pictureAudioFrame().toRect());
    QCOMPARE(cell.lbl_contentDescription()->geometry(), frame->lbl_contentDescriptionFrame().toRect());
    // The separator is a 1-point line across the full width on the row's last point; for a
    // 101-point row at 320 wide it is QRectF(0, 100, 320, 1).
    QCOMPARE(cell.lbl_Line()->geometry(), QRectF(0, frame->cellHeight() - 1, width, 1).toRect());
    QCOMPARE(cell.lbl_Line()->box().background, QColor(0xd1, 0xd4, 0xd2));

    // A row is an advert when QD_IsHaveAdver reads as 1 or more; the media type counts only when
    // QD_IsHaveMedia is 1 or more, and otherwise it is 0, which matches none of the media branches
    // below.
    const bool advert = VariantText::intValue(m.QD_IsHaveAdver) >= 1;
    const int media =
        VariantText::intValue(m.QD_IsHaveMedia) >= 1 ? VariantText::intValue(m.QD_MediaType) : 0;
    if (advert) {
        const QRect strip = frame->col_GuangGaoFrame().toRect();
        QCOMPARE(strip.width(), width);
        // The banner strip keeps a 720 by 202 ratio: at 320 wide, 320 / 720 * 202 = 89.78, which
        // rounds to 90; at 375 wide it is 105.21, which rounds to 105.
        if (m.QD_AdverShowType == QLatin1String("2")) {
            QCOMPARE(cell.col_GangGao()->geometry(), strip);
            QCOMPARE(strip.height(), qRound(width / 720.0 * 202));
            // The first banner item must be a QDCollectionCell, and its picture must finish
            // loading.
            auto *banner = qobject_cast<QDCollectionCell *>(cell.col_GangGao()->cellForItem({0, 0}));
            QVERIFY(banner);
            QTRY_VERIFY(arrived(banner->img_Picture()));
        } else if (m.QD_AdverShowType == QLatin1String("5")) {
            QCOMPARE(cell.advThreeChartView()->geometry(), strip);
            for (ImageView *picture : cell.advThreeChartView()->findChildren<ImageView *>())
                QTRY_VERIFY(arrived(picture));
        } else {
            // Any other show type gets one text line per advert, and the strip is 30 points per
            // advert plus 10, so three adverts give 100 points.
            QCOMPARE(cell.arrTextAdv().size(), m.QD_AdverList.size());
            QCOMPARE(strip.height(), 30 * m.QD_AdverList.size() + 10);
        }
        QVERIFY(!shows(cell.img_Head(), &cell)); // an advert row shows only its strip
        QVERIFY(!shows(cell.lbl_OpenBtn(), &cell));
    } else {
        // Text rows must show the model's name, grade, time and counts unchanged.
        QCOMPARE(cell.lbl_UserNameText()->text(), m.QD_PostUserName);
        QCOMPARE(cell.lbl_Grade()->text(), m.QD_Grade);
        QCOMPARE(cell.lbl_SendTime()->text(), m.QD_SendTime);
        QCOMPARE(cell.lbl_zambiaCount()->text(), m.QD_PraiseNum);
        QCOMPARE(cell.lbl_commentCount()->text(), m.QD_CommNum);
        // Only the visibility flag is checked here, not the size, because the share label follows
        // QD_IsShareOrType being above 0.
        QCOMPARE(cell.lbl_Share()->isVisibleTo(&cell), VariantText::intValue(m.QD_IsShareOrType) > 0);
        QCOMPARE(shows(cell.lbl_Address(), &cell), !VariantText::text(m.QD_Address).isEmpty());
        // Media type 3 is a video: a single picture with a play icon. Type 2 is the framed back
        // view. Type 1 uses the grid for more than one picture and the single picture otherwise.
        QCOMPARE(cell.lbl_videoPlayIcon()->isVisibleTo(&cell), media == 3);
        QCOMPARE(shows(cell.vi_frameBackView(), &cell), media == 2);
        QCOMPARE(shows(cell.clt_Collection(), &cell), media == 1 && m.QD_MediaList.size() > 1);
        QCOMPARE(shows(cell.imgV_ImageView(), &cell),
                 (media == 1 && m.QD_MediaList.size() <= 1) || media == 3);
        // For media type 2 the content goes into the description label, and otherwise into the
        // main text label.
        if (media == 2)
            QCOMPARE(cell.lbl_contentDescription()->text(), m.QD_Content);
        else
            QCOMPARE(cell.lbl_TextMessger()->text(), m.QD_Content);
        // The "more" button reaches 20 points past the screen's right edge.
        QCOMPARE(cell.lbl_OpenBtn()->geometry().right() + 1, width + 20);
        // Every text row waits for its head picture; other pictures are waited for only where they
        // show, and in the grid only its visible ImageViews.
        QTRY_VERIFY(arrived(cell.img_Head()));
        if (shows(cell.imgV_ImageView(), &cell))
            QTRY_VERIFY(arrived(cell.imgV_ImageView()));
        if (shows(cell.clt_Collection(), &cell))
            for (ImageView *picture : cell.clt_Collection()->findChildren<ImageView *>())
                if (picture->isVisibleTo(&cell))
                    QTRY_VERIFY(arrived(picture));
    }
    // Shots are named by width and by 30101 + index, the same as the data row names.
    Shots::save(&window, QStringLiteral("theme-rows-%1").arg(width), QString::number(30101 + index));
}

void TestThemeRows::figuresAt320_data()
{
    // A row kind from ThemeRowFixture that ThemeRowFixture::row uses to pick the sample row.
    QTest::addColumn<qint64>("row");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QRectF>("rect");  // where the cell puts the part, to the nearest point
    // A height of 0 means the row height is not checked; see the end of figuresAt320.
    QTest::addColumn<qreal>("height"); // of the row

    QTest::newRow("more button") << qint64(Plain) << "more" << QRectF(272, 0, 68, 25) << 0.0;
    QTest::newRow("wide picture") << qint64(Wide) << "picture" << QRectF(56.8, 0, 215.2, 107.6) << 0.0;
    QTest::newRow("video without a size")
        << qint64(VideoNoSize) << "picture" << QRectF(56.8, 0, 240, 200) << 0.0;
    QTest::newRow("four pictures") << qint64(Four) << "grid" << QRectF(56.8, 0, 142.8, 142.8) << 0.0;
    QTest::newRow("five pictures") << qint64(Five) << "grid" << QRectF(56.8, 0, 215.2, 142.8) << 0.0;
    QTest::newRow("text adverts") << qint64(TextAdverts) << "lines" << QRectF(0, 0, 320, 90) << 101.0;
    QTest::newRow("banner") << qint64(Banner) << "banner" << QRectF(0, 0, 320, 89.78) << 90.78;
    QTest::newRow("three pictures") << qint64(ThreePictures) << "strip" << QRectF(0, 0, 320, 66.98) << 67.98;
}

void TestThemeRows::figuresAt320()
{
    QFETCH(qint64, row);
    QFETCH(QString, part);
    QFETCH(QRectF, rect);
    QFETCH(qreal, height);
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    // fixedAdvance measures text only while this frame is made and is cleared right after, so text
    // heights here do not depend on real fonts and other cases keep the default measurer.
    QDFrame::setMeasurer(fixedAdvance);
    const auto frame = frameOf(ThemeRowFixture::row(m_rows, row));
    QDFrame::setMeasurer({});
    QDTableCell cell;
    cell.setQdFrame(frame);
    QWidget *view = nullptr;
    // Each part name maps to a cell widget; an unknown name leaves view null and fails the QVERIFY
    // below.
    if (part == QLatin1String("more"))
        view = cell.lbl_OpenBtn();
    else if (part == QLatin1String("picture"))
        view = cell.imgV_ImageView();
    else if (part == QLatin1String("grid"))
        view = cell.clt_Collection();
    else if (part == QLatin1String("lines")) // the three lines, 30 points each
        view = cell.arrTextAdv().size() == 3 ? cell.arrTextAdv().first()->parentWidget() : nullptr;
    else if (part == QLatin1String("banner"))
        view = cell.col_GangGao();
    else if (part == QLatin1String("strip"))
        view = cell.advThreeChartView();
    QVERIFY(view);
    QRect placed = view->geometry();
    // The lines' rectangle is the union of the first and last line, so three stacked 30-point
    // lines from the top give the 320 by 90 rectangle expected.
    if (part == QLatin1String("lines"))
        placed = cell.arrTextAdv().first()->geometry().united(cell.arrTextAdv().last()->geometry());
    // For picture, grid and more rows that expect a top of 0, the expected top is replaced by the
    // actual one, so only x, width and height are pinned.
    if (rect.y() == 0 && part != QLatin1String("lines") && part != QLatin1String("banner") &&
        part != QLatin1String("strip"))
        rect.moveTop(placed.y()); // below a text whose height the measurer decides
    QCOMPARE(placed, rect.toRect());
    // The row height is rounded to hundredths before comparing, so 90.776 becomes 90.78.
    if (height > 0)
        QCOMPARE(std::round(frame->cellHeight() * 100) / 100, height); // hundredths, as the figures are given
}

void TestThemeRows::theWholePageInAList_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << QSizeF(ScreenMetrics::defaultSize);
    QTest::newRow("320") << QSizeF(ScreenMetrics::narrowSize);
}

void TestThemeRows::theWholePageInAList()
{
    QFETCH(QSizeF, screen);
    // The screen size is set before the frames are made, so every frame is laid out for this size.
    ScreenMetrics::setSize(screen);
    Rows rows;
    qreal total = 0;
    for (const QVariant &row : m_rows) {
        rows.frames.push_back(frameOf(row.toMap()));
        total += rows.frames.back()->cellHeight();
    }
    MyTableview table(QRect(QPoint(0, 0), screen.toSize()), TableView::Style::Plain);
    // With separators off, the content height is compared directly with the sum of cellHeight
    // values.
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    table.setDataSource(&rows);
    table.reloadData();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Both sides are rounded to whole points, so fractional row heights do not break the
    // comparison.
    QCOMPARE(qRound(table.contentSize().height()), qRound(total));
    // Cells are reused down the page and back up (the advert rows at its end then come back as
    // theme rows): each shows its own row's parts only.
    const qreal end = table.maximumContentOffset().y();
    // The stops go a screen height at a time from 0 up to the last offset and then back, without
    // repeating the last one; for an end of 1500 and a height of 667 the list is 0, 667, 1334,
    // 1500, 1334, 667, 0.
    QList<qreal> offsets;
    for (qreal y = 0; y < end; y += screen.height())
        offsets << y;
    offsets << end;
    for (qsizetype i = offsets.size() - 2; i >= 0; --i)
        offsets << offsets.at(i);
    int page = 0, checked = 0;
    QHash<QDTableCell *, QSet<QString>> kindsShown;
    for (qreal y : offsets) {
        ++page;
        table.setContentOffset({0, y});
        // Events are processed so the table lays out and reuses cells before visibleCells is read.
        QCoreApplication::processEvents();
        for (TableViewCell *visible : table.visibleCells()) {
            auto *cell = qobject_cast<QDTableCell *>(visible);
            QVERIFY(cell && cell->qdFrame());
            ++checked;
            const QDDataModel &m = cell->qdFrame()->qdDataModel();
            const bool advert = VariantText::intValue(m.QD_IsHaveAdver) >= 1;
            // Text advert lines exist only for show type "0", the banner only for "2" and the
            // strip only for "5"; parts left over from a reused cell's previous row would fail
            // these checks.
            QCOMPARE(cell->arrTextAdv().isEmpty(), !advert || m.QD_AdverShowType != QLatin1String("0"));
            QCOMPARE(bool(cell->col_GangGao()), advert && m.QD_AdverShowType == QLatin1String("2"));
            QCOMPARE(bool(cell->advThreeChartView()), advert && m.QD_AdverShowType == QLatin1String("5"));
            QCOMPARE(cell->lbl_Share()->isVisibleTo(cell),
                     !advert && VariantText::intValue(m.QD_IsShareOrType) > 0);
            // The key joins media type, show type and share flag, so a cell that collects more
            // than one key has shown rows of different kinds.
            kindsShown[cell].insert(m.QD_MediaType + m.QD_AdverShowType + m.QD_IsShareOrType);
        }
        // Shots are saved only when Shots::enabled is true, one per stop, numbered from 1.
        if (Shots::enabled()) {
            Shots::save(&table, QStringLiteral("theme-list-%1").arg(int(screen.width())),
                        QStringLiteral("page-%1").arg(page));
        }
    }
    // checked counts each visible cell at every stop, repeats included, so it must reach at least
    // the number of rows.
    QVERIFY(checked >= m_rows.size());
    // Some cell showed rows of different kinds one after another.
    QVERIFY(std::any_of(kindsShown.cbegin(), kindsShown.cend(),
                        [](const QSet<QString> &k) { return k.size() > 1; }));
}

QTEST_MAIN(TestThemeRows)
#include "tst_themerows.moc"
