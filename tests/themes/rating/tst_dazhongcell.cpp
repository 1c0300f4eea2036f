/*
 * Checks the rating row on three levels: DaZhongModel keeps the server's texts, DaZhongFrame
 * places head, name and score by screen width alone, and DaZhongCell shows a frame's row in a live
 * table. RatingRows serves prepared frames to a TableView, which dequeues cells registered under
 * "cell" and hands each its frame through setDzFrame. The last test then gives a shown cell
 * another frame, to check that nothing of the earlier row remains. Animations stay off for the
 * whole case, and the screen size is reset after each test.
 */
#include "themes/rating/DaZhongCell.h"
#include "themes/rating/DaZhongFrame.h"
#include "themes/rating/DaZhongModel.h"

#include "kit/form/RoundImageView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/TableView.h"

#include "ServerFixture.h"
#include "Shots.h"

#include <QTest>

namespace {

// A rating tab's rows as the page shows them: frames made once, cells reused under "cell".
class RatingRows : public TableViewDataSource
{
public:
    int numberOfRows(TableView *, int) override { return int(frames.size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        // The static cast holds only because the table registers DaZhongCell under this identifier
        // before any row is asked for.
        auto *cell = static_cast<DaZhongCell *>(table->dequeueReusableCell(QStringLiteral("cell")));
        cell->setDzFrame(frames.at(path.row));
        return cell;
    }
    QList<DaZhongFrame> frames;
};

DaZhongFrame frameOf(const QVariantMap &entry)
{
    DaZhongFrame frame;
    frame.setDzDataModel(DaZhongModel::DZDataModelWithDict(entry));
    return frame;
}

} // namespace

class TestDaZhongCell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { ScreenMetrics::reset(); }
    void modelKeepsTheServersTexts();
    void layoutFollowsTheScreenWidth_data();
    void layoutFollowsTheScreenWidth();
    void rowsShowTheirRaterAndNothingOfAnEarlierRow_data();
    void rowsShowTheirRaterAndNothingOfAnEarlierRow();
};

void TestDaZhongCell::modelKeepsTheServersTexts()
{
    const DaZhongModel model = DaZhongModel::DZDataModelWithDict(
        {{"UserID", "88"}, {"Name", QVariant::fromValue(nullptr)}, {"Meanscore", "86.50"}});
    QCOMPARE(model.DZ_UserID(), QStringLiteral("88"));
    QVERIFY(!model.DZ_Name().isNull());
    QCOMPARE(model.DZ_Name(), QString());
    QVERIFY(model.DZ_HeadPhotoUrl().isNull());
    // Shown unchanged: no rounding, no unit.
    QCOMPARE(model.DZ_Meanscore(), QStringLiteral("86.50"));
}

void TestDaZhongCell::layoutFollowsTheScreenWidth_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QRectF>("name");
    QTest::addColumn<QRectF>("score");
    // The name width is the screen width minus 110, and the score is 50 wide at the screen width
    // minus 60: 210 and 260 at 320.
    QTest::newRow("320") << ScreenMetrics::narrowSize << QRectF(50, 0, 210, 40) << QRectF(260, 0, 50, 40);
    QTest::newRow("375") << ScreenMetrics::defaultSize << QRectF(50, 0, 265, 40) << QRectF(315, 0, 50, 40);
}

void TestDaZhongCell::layoutFollowsTheScreenWidth()
{
    QFETCH(QSizeF, screen);
    QFETCH(QRectF, name);
    QFETCH(QRectF, score);
    ScreenMetrics::setSize(screen);
    // The rectangles do not depend on what the row says.
    for (const QVariantMap &entry : {QVariantMap{}, QVariantMap{{"Name", QString(40, QChar(u'名'))}}}) {
        const DaZhongFrame frame = frameOf(entry);
        QCOMPARE(frame.img_HeadFrame(), QRectF(10, 5, 30, 30));
        QCOMPARE(frame.lbl_UserNameFrame(), name);
        QCOMPARE(frame.lbl_FractionFrame(), score);
    }
}

void TestDaZhongCell::rowsShowTheirRaterAndNothingOfAnEarlierRow_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestDaZhongCell::rowsShowTheirRaterAndNothingOfAnEarlierRow()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    ServerFixture fixture;
    fixture.server().setMediaFolder(ServerFixture::samplesFolder() + "/files/media");
    const QString head = fixture.server().serverUrl() + "/media/still-life-1.jpg";

    Window window;
    window.resize(screen.toSize());
    auto *screenVC = new ViewController;
    window.setRootViewController(screenVC);
    RatingRows rows;
    rows.frames << frameOf({{"UserID", "1"}, {"Name", "王老师"}, {"HeadPhotoUrl", head}, {"Meanscore", "92"}})
                << frameOf({{"UserID", "2"}, {"Name", QVariant::fromValue(nullptr)}, {"Meanscore", "60.5"}});
    auto *table = new TableView(TableView::Style::Plain, screenVC->view());
    table->registerCellClass<DaZhongCell>(QStringLiteral("cell"));
    table->setGeometry(0, 64, int(screen.width()), 300);
    table->setDataSource(&rows);
    window.makeKeyAndVisible();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Rows are loaded only once the window is exposed, and the zero wait lets queued events run
    // before the cells are read.
    table->reloadData();
    QTest::qWait(0);

    auto *first = qobject_cast<DaZhongCell *>(table->cellForRow({0, 0}));
    auto *second = qobject_cast<DaZhongCell *>(table->cellForRow({0, 1}));
    QVERIFY(first && second);
    // The table's default row height; the content fills the top 40 points.
    QCOMPARE(table->rectForRow({0, 1}).top(), table->rowHeight());
    QCOMPARE(first->lbl_UserNameText()->text(), QStringLiteral("王老师"));
    QCOMPARE(first->lbl_Fraction()->text(), QStringLiteral("92"));
    QCOMPARE(first->lbl_Fraction()->geometry().x(), int(screen.width()) - 60);
    // The radius is half the 30-point head, so the picture draws as a circle.
    QCOMPARE(first->img_Head()->cornerRadius(), 15.0);
    // Waits while the head picture loads from the fixture's media folder.
    QTRY_VERIFY(first->img_Head()->hasImage());
    QCOMPARE(second->lbl_UserNameText()->text(), QString());
    QCOMPARE(second->lbl_Fraction()->text(), QStringLiteral("60.5"));
    // No placeholder picture while nothing loads.
    QVERIFY(!second->img_Head()->hasImage());
    Shots::save(&window, "rating", QStringLiteral("rows-%1").arg(int(screen.width())));

    // A reused cell shows only the new row.
    first->setDzFrame(rows.frames.at(1));
    QVERIFY(!first->img_Head()->hasImage());
    QCOMPARE(first->lbl_UserNameText()->text(), QString());
    QCOMPARE(first->lbl_Fraction()->text(), QStringLiteral("60.5"));
    // rows is destroyed before the window that owns the table, so the table must stop pointing at
    // it first.
    table->setDataSource(nullptr);
}

QTEST_MAIN(TestDaZhongCell)
#include "tst_dazhongcell.moc"
