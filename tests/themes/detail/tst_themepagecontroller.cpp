#include "themes/detail/ThemePageController.h"

#include "kit/ui/IconButtonView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"

#include "../ThemePageStage.h"
#include "Ink.h"
#include "Touch.h"
#include "Waits.h"

#include <QtTest>

using ThemePageTest::Stage;

namespace {

// Opens the ordinary page ("detail") or the public-rating page ("rating") and waits until it shows
// its theme and first rows.
ThemePageController *openLoaded(Stage &stage, const QString &kind, const QString &themeID)
{
    if (kind == QLatin1String("rating")) {
        QPointer<DaZhongDetailsController> rating = stage.openRating(themeID);
        return stage.ratingLoaded(rating) ? rating.data() : nullptr;
    }
    stage.open(themeID);
    // The first comment page is in too (the sample themes have comments).
    const bool shown = QTest::qWaitFor(
        [&] {
            return stage.page && stage.page->commentCount() > 0 && stage.page->detailTableView()->isVisible();
        },
        5000);
    return shown ? stage.page.data() : nullptr;
}

// The same, settled, with action answered 1.5 s late from then on and nothing recorded yet.
ThemePageController *openAnsweringLate(Stage &stage, const QString &kind, const QString &themeID,
                                       const QString &action)
{
    ThemePageController *page = openLoaded(stage, kind, themeID);
    if (!page || !QTest::qWaitFor([] { return Waits::repliesHandled(); }, 5000))
        return nullptr;
    stage.fixture.server().setSlowDelay(1500);
    stage.fixture.server().setFault(action, LocalServer::Fault::Slow);
    stage.fixture.server().clearRequests();
    return page;
}

// One row for each page, with a theme of the samples.
void bothPages()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("theme");
    QTest::newRow("ordinary page") << QStringLiteral("detail") << QStringLiteral("501");
    QTest::newRow("rating page") << QStringLiteral("rating") << QStringLiteral("7101");
}

} // namespace

// What both theme pages do alike: the share panel's actions, the bar's buttons and the theme asked
// for each time the page comes on screen.
class TestThemePageController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void panelActionsGoOutAndSaySo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("param");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("firstAfter");
        QTest::newRow("collect on the ordinary page")
            << "detail"
            << "3003"
            << "501" << 0 << "2008" << QVariantMap{{"ThemeID", "501"}, {"UserID", "3003"}} << "已收藏"
            << "已收藏\n";
        QTest::newRow("uncollect on the rating page")
            << "rating"
            << "3003"
            << "7103" << 0 << "2009" << QVariantMap{{"ThemeID", "7103"}, {"UserID", "3003"}} << "已取消收藏"
            << "收藏";
        QTest::newRow("report signed out on the rating page")
            << "rating"
            << ""
            << "7101" << 1 << "2035" << QVariantMap{{"ThemeID", "7101"}} << "已举报"
            << "收藏";
    }
    void panelActionsGoOutAndSaySo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, user);
        QFETCH(QString, theme);
        QFETCH(int, function);
        QFETCH(QString, action);
        QFETCH(QVariantMap, param);
        QFETCH(QString, toast);
        QFETCH(QString, firstAfter);
        Stage stage(user);
        ThemePageController *page = openLoaded(stage, kind, theme);
        QVERIFY(page);
        QVERIFY(stage.openSharePanel(page));
        QVERIFY(stage.tapPanelFunction(function));
        QTRY_COMPARE(stage.sent(action).size(), 1);
        QCOMPARE(stage.sent(action).first().param(), param);
        QTRY_VERIFY(stage.toasts().contains(toast));
        QVERIFY(!stage.nav->presentedViewController()); // nothing asked the user to sign in
        QTRY_VERIFY(!stage.shareView()->isVisible());
        // The panel shows the theme's new state when it opens again.
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        QVERIFY(stage.openSharePanel(page));
        QCOMPARE(stage.shareView()->functionListArrTitle().first(), firstAfter);
    }

    void collectSignedOutAsksForSignIn_data() { bothPages(); }
    void collectSignedOutAsksForSignIn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        Stage stage{QString()};
        ThemePageController *page = openLoaded(stage, kind, theme);
        QVERIFY(page);
        QVERIFY(stage.openSharePanel(page));
        stage.fixture.server().clearRequests();
        QVERIFY(stage.tapPanelFunction(0));
        QTRY_VERIFY(stage.nav->presentedViewController() != nullptr);
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2008", "2009"}), 200));
    }

    void aDoubleTapOnLikeSendsOnce_data() { bothPages(); }
    void aDoubleTapOnLikeSendsOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        Stage stage(QStringLiteral("3003"));
        ThemePageController *page = openLoaded(stage, kind, theme);
        QVERIFY(page);
        QTRY_VERIFY(Waits::repliesHandled());
        const int before = page->headView()->lbl_zambiaCount()->text().toInt();
        // The like is answered 1.5 s late: the second tap comes while it is still out.
        stage.fixture.server().setSlowDelay(1500);
        stage.fixture.server().setFault(QStringLiteral("2006"), LocalServer::Fault::Slow);
        stage.fixture.server().clearRequests();
        QVERIFY(Touch::doubleTap(page->detailsBottomButton()->icon_One()));
        QTRY_COMPARE_WITH_TIMEOUT(page->headView()->lbl_zambiaCount()->text(), QString::number(before + 1),
                                  5000);
        QVERIFY(Waits::holdsFor(300, [&] { return stage.envelopes() == QStringList{"2006"}; }));
        QCOMPARE(stage.sent("2006").first().param(), (QVariantMap{{"ThemeID", theme}, {"UserID", "3003"}}));
        QCOMPARE(page->headView()->lbl_zambiaCount()->text(), QString::number(before + 1));
        QCOMPARE(stage.nav->topViewController(), page);
    }

    void aSecondCollectWhileTheFirstIsOutSendsNothing_data() { bothPages(); }
    void aSecondCollectWhileTheFirstIsOutSendsNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        Stage stage(QStringLiteral("3003"));
        // The collect is answered late: the panel is opened and tapped again meanwhile.
        ThemePageController *page = openAnsweringLate(stage, kind, theme, QStringLiteral("2008"));
        QVERIFY(page);
        QVERIFY(stage.openSharePanel(page));
        QVERIFY(stage.tapPanelFunction(0));
        QTRY_COMPARE(stage.sent("2008").size(), 1);
        QTRY_VERIFY(!stage.shareView()->isVisible());
        QVERIFY(stage.openSharePanel(page));
        QVERIFY(stage.tapPanelFunction(0));
        QTRY_VERIFY_WITH_TIMEOUT(stage.toasts().contains(QStringLiteral("已收藏")), 5000);
        QVERIFY(Waits::holdsFor(300, [&] { return stage.envelopes() == QStringList{"2008"}; }));
    }

    void eachAppearanceAsksForTheThemeAndBackPops_data() { bothPages(); }
    void eachAppearanceAsksForTheThemeAndBackPops()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        Stage stage(QStringLiteral("3003"));
        ThemePageController *page = openLoaded(stage, kind, theme);
        QVERIFY(page);
        QCOMPARE(stage.sent("2012").size(), 1);
        QCOMPARE(stage.sent("2012").first().param(), (QVariantMap{{"ThemeID", theme}, {"UserID", "3003"}}));
        // Another screen over the page and back: the page asks for the theme again.
        stage.nav->pushViewController(new PublicController, false);
        stage.nav->popViewController(false);
        QTRY_COMPARE(stage.sent("2012").size(), 2);
        QVERIFY(Touch::tap(page->leftBarButton()));
        QTRY_COMPARE(stage.nav->topViewController(), stage.host);
    }

    void theShareGlyphIsDrawnWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        for (int width : {375, 320}) {
            QTest::addRow("ordinary page %d", width)
                << QStringLiteral("detail") << QStringLiteral("501") << width;
            QTest::addRow("rating page %d", width)
                << QStringLiteral("rating") << QStringLiteral("7101") << width;
        }
    }
    void theShareGlyphIsDrawnWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        QFETCH(int, width);
        Stage stage(QStringLiteral("3003"), width);
        ThemePageController *page = openLoaded(stage, kind, theme);
        QVERIFY(page);
        Button *share = page->rightBarButton();
        QCOMPARE(share->currentTitle(), QStringLiteral("p"));
        // The ink the glyph leaves on the white bar, from a little left of the button to the
        // window's edge, is as wide as the glyph's own ink in the font it is drawn in.
        const int right = width - Touch::windowPoint(share, QPoint(share->width(), 0)).x();
        const Ink::Span ink = Ink::columns(Ink::shown(share, QMargins(12, 0, right, 0)));
        const qreal glyph = QFontMetricsF(share->titleFont()).boundingRect(QChar(u'p')).width();
        QVERIFY2(ink.length() >= glyph - 2,
                 qPrintable(QStringLiteral("ink %1 wide of a glyph %2 wide").arg(ink.length()).arg(glyph)));
        // The whole button is what a tap there reaches.
        QCOMPARE(Touch::widgetAt(stage.window.get(), Touch::windowPoint(share)), share);
    }
};

QTEST_MAIN(TestThemePageController)
#include "tst_themepagecontroller.moc"
