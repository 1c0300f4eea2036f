/*
 * Drives the share panel through its public accessors and simulated taps. It checks the model's
 * defaults and list builders, the geometry derived from the frame width, which platforms appear
 * given the installed clients, how cells are filled and where taps are routed. Each test builds a
 * VKShareView from a frame and a VKShareModel, may attach a delegate from the anonymous namespace,
 * shows the panel, then compares geometry or the delegate's recorded calls. Animations are off for
 * the run so show and hide finish at once, except in the one test that turns them on to probe the
 * dismissal. Cleanup resets the kits and screen metrics that some tests change, so every test
 * starts from the defaults.
 */
#include "kit/share/VKShareCell.h"
#include "kit/share/VKShareView.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "Shots.h"
#include "TitleLines.h"
#include "Touch.h"
#include "Waits.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// A delegate that hears platform taps only.
struct PlatformsOnly : VKShareViewDelegate
{
    // Each platform tap is recorded as an (index, type) pair in call order, so tests can compare
    // the exact sequence of calls.
    QList<std::pair<int, quint64>> platforms;
    void shareClickWithIndex(int index, quint64 type) override { platforms.append({index, type}); }
};

// A delegate that hears both kinds of tap and hides the panel, as the web pages do.
struct Handler : PlatformsOnly
{
    // Action taps are recorded the same way as platform taps, as (index, type) pairs.
    QList<std::pair<int, int>> actions;
    // Must point at the panel under test before any action cell is tapped, since the callback uses
    // it without a check.
    VKShareView *panel = nullptr;
    void shareClickWithSelfDefiniton(int index, int type) override
    {
        actions.append({index, type});
        // Hiding from inside the callback lets a test see the panel hidden after an action tap but
        // still shown after a platform tap.
        panel->setHidden(true);
    }
};

// Looks up the cell at section 0, position item, and returns the VKShareCell placed in its content
// view, or null when cellForItem gives no cell there.
VKShareCell *contentAt(CollectionView *row, int item)
{
    CollectionViewCell *cell = row->cellForItem({0, item});
    return cell ? cell->contentView()->findChild<VKShareCell *>() : nullptr;
}

} // namespace

class TestVKShareView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With animations off, showing and hiding complete at once, which most tests rely on when they
    // check geometry right after setHidden or show.
    void initTestCase() { Animations::setEnabled(false); }
    // Runs after each test function, because some tests change which clients are installed and
    // others change the screen size.
    void cleanup()
    {
        Kits::reset();
        ScreenMetrics::reset();
    }
    void modelDefaultsAndBuilders();
    void panelHeightFollowsTheActionList_data();
    void panelHeightFollowsTheActionList();
    void defaultPlatformsFollowTheClients();
    void cellsShowModelContent();
    void collectedTitleShowsTheFilledStar();
    void tapsGoToTheDelegate();
    void tapsDuringTheDismissalAreIgnored();
    void delegateWithoutActionsIgnoresActionTaps();
    void dismissalAndShowingAgain();
    void panelTapOutsideCellsDoesNothing();
    void titlesFitTheirCellsOnOneLine_data();
    void titlesFitTheirCellsOnOneLine();
    void grab();
};

void TestVKShareView::modelDefaultsAndBuilders()
{
    VKShareModel model;
    QCOMPARE(model.title, QStringLiteral("分享到"));
    QCOMPARE(model.titleClose, QStringLiteral("取消"));
    QCOMPARE(model.backCloseBtnColor, QColor::fromRgbF(0.937f, 0.522f, 0.549f));
    QVERIFY(!model.arrShareTitles && !model.arrVKTitles);
    QCOMPARE(model.cellWidth, 0.0f);

    // The third item is a null QString, so the list stops after two entries and the last string
    // never gets in.
    model.shareTitles(
        {QStringLiteral("邮件\n"), QStringLiteral("短信\n"), QString(), QStringLiteral("ignored")});
    QCOMPARE(*model.arrShareTitles, (QStringList{"邮件\n", "短信\n"}));
    // A null first item leaves the list from the previous call in place rather than emptying it.
    model.shareTitles({QString(), QStringLiteral("x")}); // first item absent: unchanged
    QCOMPARE(model.arrShareTitles->size(), 2);
    model.vkImages({QStringLiteral("\u2126")});
    QCOMPARE(*model.arrVKImages, QStringList{QStringLiteral("\u2126")});
}

void TestVKShareView::panelHeightFollowsTheActionList_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("actions"); // -1: no list, 0: empty list
    QTest::addColumn<bool>("actionRow");
    QTest::newRow("375, default actions") << 375 << -1 << true;
    QTest::newRow("375, empty action list") << 375 << 0 << false;
    QTest::newRow("320, one action") << 320 << 1 << true;
}

void TestVKShareView::panelHeightFollowsTheActionList()
{
    QFETCH(int, width);
    QFETCH(int, actions);
    QFETCH(bool, actionRow);
    VKShareModel model;
    // An actions value of -1 leaves both lists unset so the panel supplies its default four
    // actions; 0 sets empty lists, which removes the action row.
    if (actions >= 0) {
        model.arrVKTitles = QStringList(actions, QStringLiteral("删除\n"));
        model.arrVKImages = QStringList(actions, QStringLiteral("\u2126"));
    }
    const int H = 600;
    VKShareView panel(QRect(0, 0, width, H), model);
    // Four cells share the width less 20 points: at 375 wide c = 355 / 4 = 88.75, and each cell is
    // c + 40 = 128.75 tall.
    const float c = (width - 20.0f) / 4;
    // With the action row at 375 wide, P = 2 * 88.75 + 200 = 377.5, so the sheet spans y 222.5 to
    // 600; without it, P = 88.75 + 160 = 248.75.
    const float P = actionRow ? 2 * c + 200 : c + 160;
    QCOMPARE(panel.vksm().cellWidth, c);
    QCOMPARE(panel.vksm().cellHeght, c + 40);
    QCOMPARE(panel.viewShare()->geometry(), QRectF(0, H - P, width, P).toRect());
    // The dim area fills exactly the space above the sheet, and it starts hidden.
    QCOMPARE(panel.viewBlack()->geometry(), QRectF(0, 0, width, H - P).toRect());
    QVERIFY(panel.viewBlack()->isHidden());
    QCOMPARE(bool(panel.collectionViewVK()), actionRow);
    QCOMPARE(bool(panel.separator()), actionRow);
    // The platform row sits below a 40-point title band and is one cell high.
    QCOMPARE(panel.collectionViewShare()->geometry(), QRectF(0, 40, width, c + 40).toRect());
    QCOMPARE(View::tag(panel.collectionViewShare()), 113);
    if (actionRow) {
        QCOMPARE(View::tag(panel.collectionViewVK()), 114);
        // The action row starts one point below the platform row, which leaves room for the
        // separator, and it is one point shorter than a cell.
        QCOMPARE(panel.collectionViewVK()->geometry(), QRectF(0, 40 + c + 40 + 1, width, c + 39).toRect());
        QCOMPARE(panel.numberOfItems(panel.collectionViewVK(), 0), actions < 0 ? 4 : actions);
    }
    // The close button is half the width, centred, and ends 20 points above the sheet's bottom. At
    // 320 wide with one action, c = 75 and P = 350, so the button is at (80, 290, 160, 40).
    QCOMPARE(panel.closeButton()->geometry(), QRectF(width / 4.0, P - 60, width / 2.0, 40).toRect());
    QCOMPARE(panel.lblTitle()->text(), QStringLiteral("分享到"));
    if (actions < 0)
        QCOMPARE(*panel.vksm().arrVKTitles, (QStringList{"收藏\n", "删除\n", "举报\n", "报错"}));
}

void TestVKShareView::defaultPlatformsFollowTheClients()
{
    // With the first default client reported missing, its entry drops out, and the next platform
    // moves to index 0 together with its image and its type.
    Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, false);
    VKShareView noQQ(QRect(0, 0, 375, 667), VKShareModel());
    noQQ.show();
    QCOMPARE(noQQ.vksm().arrShareTitles->first(), QStringLiteral("微信好友\n"));
    QCOMPARE(contentAt(noQQ.collectionViewShare(), 0)->iv()->imageName(), QStringLiteral("logo_wechat.png"));
    QCOMPARE(noQQ.sdkTypeWithIndex(0), quint64(22));

    // Client settings add up in Kits until cleanup, so this panel sees both clients missing and
    // keeps three entries. The list is fixed when each panel is constructed.
    Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, false);
    VKShareView neither(QRect(0, 0, 375, 667), VKShareModel());
    QCOMPARE(*neither.vksm().arrShareTitles, (QStringList{"新浪微博\n", "邮件\n", "短信\n"}));
    QCOMPARE(*neither.vksm().arrShareImages,
             (QStringList{"logo_sinaweibo.png", "logo_email.png", "logo_shortmessage.png"}));
}

void TestVKShareView::cellsShowModelContent()
{
    VKShareModel model;
    model.titleColor = QColor(0x5d, 0x5b, 0x5c);
    VKShareView panel(QRect(0, 0, 375, 667), model);
    panel.show();
    // f is the side of a cell's square. At 375 wide f = 68.75; the square sits 5 points in and 20
    // down, and the 30-point label starts 10 points below it.
    const float c = (375 - 20.0f) / 4;
    const float f = c - 20;
    VKShareCell *qq = contentAt(panel.collectionViewShare(), 0);
    QVERIFY(qq);
    QCOMPARE(qq->img()->geometry(), QRectF(5, 20, f, f).toRect());
    QCOMPARE(qq->iv()->imageName(), QStringLiteral("logo_qq.png"));
    QVERIFY(qq->iv()->isVisibleTo(qq));
    QCOMPARE(qq->lbl()->text(), QStringLiteral("QQ好友\n"));
    QCOMPARE(qq->lbl()->geometry(), QRectF(5, f + 30, f, 30).toRect());
    QCOMPARE(qq->lbl()->textColor(), QColor(0x5d, 0x5b, 0x5c));
    // Cells follow each other at cell width plus 2 points of spacing, so the second cell starts at
    // round(90.75) = 91.
    QCOMPARE(panel.collectionViewShare()->cellForItem({0, 1})->geometry().x(), qRound(2 + c));

    // Action cells draw the model's image text as a title on the square instead of showing an
    // image, so the image view is hidden. The title font scales with the square: round(3 * 68.75 /
    // 5) = 41 at this width.
    VKShareCell *report = contentAt(panel.collectionViewVK(), 2);
    QCOMPARE(report->img()->title(), QStringLiteral("\u2030"));
    QVERIFY(!report->iv()->isVisibleTo(report));
    QCOMPARE(report->img()->titleFont().pixelSize(), qRound(3 * f / 5));
}

void TestVKShareView::collectedTitleShowsTheFilledStar()
{
    VKShareModel model;
    // The first two titles end in a line feed and get a different glyph. The third has the same
    // text as the first but no line feed, so it keeps the glyph from arrVKImages.
    model.arrVKTitles =
        QStringList{QStringLiteral("已收藏\n"), QStringLiteral("取消收藏\n"), QStringLiteral("已收藏")};
    model.arrVKImages = QStringList(3, QStringLiteral("\u201E"));
    VKShareView panel(QRect(0, 0, 375, 667), model);
    Handler handler;
    handler.panel = &panel;
    panel.setDelegate(&handler);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(contentAt(panel.collectionViewVK(), 0)->img()->title(), QStringLiteral("["));
    QCOMPARE(contentAt(panel.collectionViewVK(), 1)->img()->title(), QStringLiteral("["));
    QCOMPARE(contentAt(panel.collectionViewVK(), 2)->img()->title(),
             QStringLiteral("\u201E")); // no line feed
    // Tapping a cell whose glyph was swapped still reports index 0 with type 0; only what is drawn
    // changes.
    QVERIFY(Touch::tap(panel.collectionViewVK()->cellForItem({0, 0})));
    QTRY_COMPARE(handler.actions, (QList<std::pair<int, int>>{{0, 0}}));
}

void TestVKShareView::tapsGoToTheDelegate()
{
    VKShareView panel(QRect(0, 0, 375, 667), VKShareModel());
    Handler handler;
    handler.panel = &panel;
    panel.setDelegate(&handler);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // A tap on the white square of a platform cell counts as a tap on the cell.
    VKShareCell *weChat = contentAt(panel.collectionViewShare(), 1);
    // The tap point is the square's centre, given in the cell's own coordinates, since the
    // square's geometry is relative to the cell.
    QVERIFY(Touch::tap(panel.collectionViewShare()->cellForItem({0, 1}), weChat->img()->geometry().center()));
    QTRY_COMPARE(handler.platforms, (QList<std::pair<int, quint64>>{{1, 22}}));
    QVERIFY(!panel.isHidden()); // the panel leaves hiding to its delegate
    QVERIFY(Touch::tap(panel.collectionViewVK()->cellForItem({0, 1})));
    // The action at position 1 arrives as type 2, so the reported type is not just the position.
    // Handler hides the panel from inside the callback.
    QTRY_COMPARE(handler.actions, (QList<std::pair<int, int>>{{1, 2}}));
    QVERIFY(panel.isHidden());
}

void TestVKShareView::tapsDuringTheDismissalAreIgnored()
{
    // This test needs real animations so the slide-out takes time. The scope guard turns them off
    // again even when a failed check returns early.
    Animations::setEnabled(true);
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    VKShareView panel(QRect(0, 0, 375, 667), VKShareModel());
    // As the find page does: share, then run the dismissal.
    struct Sharer : VKShareViewDelegate
    {
        VKShareView *panel = nullptr;
        QList<quint64> shared;
        void shareClickWithIndex(int, quint64 type) override
        {
            shared << type;
            // hiddenself starts the slide-out. The panel stays visible until the slide-out ends.
            panel->hiddenself();
        }
    } sharer;
    sharer.panel = &panel;
    panel.setDelegate(&sharer);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The first tap must not come before the touch lock is released, that is, before the slide-in
    // has finished.
    QTRY_VERIFY(!TouchLock::isHeld()); // slid in
    QVERIFY(Touch::tap(panel.collectionViewShare()->cellForItem({0, 0})));
    // y above 0 means the slide-out is under way. The second tap lands in this window and must not
    // reach the delegate, as the single recorded type below proves.
    QTRY_VERIFY(panel.y() > 0); // sliding out
    QVERIFY(!panel.isHidden());
    QVERIFY(Touch::tap(panel.collectionViewShare()->cellForItem({0, 0})));
    // The longer timeout covers the slide-out running with real animation.
    QTRY_VERIFY_WITH_TIMEOUT(panel.isHidden(), 3000);
    QCOMPARE(sharer.shared, QList<quint64>{24});

    // Shown again, taps reach the delegate again.
    panel.setHidden(false);
    // Shown again, the panel returns to y = 0 and the delegate hears the next tap, so taps are
    // ignored only during the dismissal.
    QTRY_COMPARE(panel.y(), 0);
    QTRY_VERIFY(!TouchLock::isHeld()); // slid in
    QVERIFY(Touch::tap(panel.collectionViewShare()->cellForItem({0, 1})));
    QTRY_COMPARE(sharer.shared, (QList<quint64>{24, 22}));
}

void TestVKShareView::delegateWithoutActionsIgnoresActionTaps()
{
    VKShareView panel(QRect(0, 0, 375, 667), VKShareModel());
    PlatformsOnly delegate;
    panel.setDelegate(&delegate);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // PlatformsOnly does not override the action callback, so this tap must neither be counted as
    // a platform tap nor hide the panel.
    QVERIFY(Touch::tap(panel.collectionViewVK()->cellForItem({0, 3})));
    // Gives the tap time to be handled before the checks below confirm that nothing changed.
    Waits::holdsFor(300, [&] { return delegate.platforms.isEmpty() && !panel.isHidden(); });
    QVERIFY(delegate.platforms.isEmpty());
    QVERIFY(!panel.isHidden());
}

void TestVKShareView::dismissalAndShowingAgain()
{
    Window window;
    window.resize(375, 667);
    auto *panel = new VKShareView(QRect(0, 0, 375, 667), VKShareModel());
    window.addOverlay(panel);
    // Calling setHidden(false) before the window is shown is enough: with animations off, the dim
    // area and the position are final by the time show returns.
    panel->setHidden(false);
    window.show();
    QVERIFY(!panel->viewBlack()->isHidden()); // the dim area appears when the show ends
    QCOMPARE(panel->y(), 0);

    // On a 667-point screen the sheet starts far below y = 100, so this tap lands in the dim area.
    QVERIFY(Touch::tap(panel->viewBlack(), QPoint(100, 100)));
    QTRY_VERIFY(panel->isHidden());
    QVERIFY(panel->viewBlack()->isHidden());
    // Hidden, the panel rests one full screen height down.
    QCOMPARE(panel->y(), 667);

    panel->setHidden(false);
    QCOMPARE(panel->y(), 0);
    QVERIFY(!panel->viewBlack()->isHidden());
    QVERIFY(Touch::tap(panel->closeButton()));
    QTRY_VERIFY(panel->isHidden());
}

void TestVKShareView::panelTapOutsideCellsDoesNothing()
{
    VKShareView panel(QRect(0, 0, 375, 667), VKShareModel());
    Handler handler;
    handler.panel = &panel;
    panel.setDelegate(&handler);
    panel.setHidden(false);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // In sheet coordinates this point is inside the 40-point band above the platform row, where no
    // cell lies.
    QVERIFY(Touch::tap(panel.viewShare(), QPoint(200, 25))); // beside the title
    Waits::holdsFor(
        200, [&] { return !panel.isHidden() && handler.platforms.isEmpty() && handler.actions.isEmpty(); });
    QVERIFY(!panel.isHidden());
    QVERIFY(handler.platforms.isEmpty() && handler.actions.isEmpty());
}

void TestVKShareView::titlesFitTheirCellsOnOneLine_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("375") << QSize(375, 667);
    QTest::newRow("320") << QSize(320, 568);
}

void TestVKShareView::titlesFitTheirCellsOnOneLine()
{
    QFETCH(QSize, screen);
    // The screen size is set before the window and panel are built; cleanup restores it.
    ScreenMetrics::setSize(screen);
    Window window;
    auto *panel = new VKShareView(QRect(QPoint(), screen), VKShareModel());
    window.addOverlay(panel);
    panel->setHidden(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms which title sits at position 3 before the checks below rely on it.
    QVERIFY(
        contentAt(panel->collectionViewShare(), 3)->lbl()->text().startsWith(QStringLiteral("微信朋友圈")));
    for (CollectionView *row : {panel->collectionViewShare(), panel->collectionViewVK()}) {
        for (CollectionViewCell *cell : row->visibleCells()) {
            Label *title = cell->contentView()->findChild<VKShareCell *>()->lbl();
            // Titles partly outside the window are skipped; every title shown whole must fit on
            // one line.
            if (TitleLines::wholeInWindow(title))
                QVERIFY2(TitleLines::oneLine(title), qPrintable(title->text()));
        }
    }
    // Side by side the titles are alike, "微信朋友圈" among them.
    QList<Label *> shown;
    for (CollectionViewCell *cell : panel->collectionViewShare()->visibleCells())
        if (Label *title = cell->contentView()->findChild<VKShareCell *>()->lbl();
            TitleLines::wholeInWindow(title))
            shown << title;
    QVERIFY(shown.contains(contentAt(panel->collectionViewShare(), 3)->lbl()));
    // At least four whole titles must be compared, so the likeness check has something to compare.
    QVERIFY(shown.size() >= 4);
    // unlike gives an empty string when the shown titles match; otherwise its text becomes the
    // failure message.
    const QString unlike = TitleLines::unlike(shown);
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
}

void TestVKShareView::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (int width : {375, 320}) {
        // Each width is rendered under its own screen metrics. Two images are saved per width: the
        // default panel, then a panel with no actions shown over the hidden first one.
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        const QRect bounds = ScreenMetrics::bounds().toRect();
        Window window;
        window.resize(bounds.size());
        auto *screen = new QWidget(&window);
        screen->setGeometry(bounds);
        View::setBackgroundColor(screen, Qt::white);
        auto *panel = new VKShareView(bounds, VKShareModel());
        window.addOverlay(panel);
        panel->setHidden(false);
        window.show();
        Shots::save(&window, "kit", QStringLiteral("vkshareview_%1").arg(width));
        VKShareModel noActions;
        // An empty list, unlike an unset one, removes the action row, as the height test checks.
        noActions.arrVKTitles = QStringList();
        panel->setHidden(true);
        auto *plain = new VKShareView(bounds, noActions);
        window.addOverlay(plain);
        plain->setHidden(false);
        Shots::save(&window, "kit", QStringLiteral("vkshareview_%1_noactions").arg(width));
    }
}

QTEST_MAIN(TestVKShareView)
#include "tst_vkshareview.moc"
