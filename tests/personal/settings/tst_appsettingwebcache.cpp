#include "../../platform/web/StaticSite.h"
#include "../../platform/web/WebRun.h"
#include "ScreenStage.h"
#include "Touch.h"
#include "TouchChecks.h"

#include "kit/ui/MyButton.h"
#include "personal/settings/AppSettingVC.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Animations.h"

#include <QDirIterator>
#include <QTest>

// The settings screen's clearing of the caches and the web pages' cache, which the web engine
// keeps on disk from one run to the next. The run that filled it is a process of its own.
class TestAppSettingWebCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void firstThingInARunEmptiesTheWebCache();

private:
    static QStringList webCacheFiles();
};

QStringList TestAppSettingWebCache::webCacheFiles()
{
    QStringList files;
    QDirIterator it(AppPaths::caches() + QStringLiteral("/WebKit"), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Pages seen in the last run, then 清除缓存 before any web page of this one: the pages' cache
// leaves the disk with the rest, and the row shows what is left.
void TestAppSettingWebCache::firstThingInARunEmptiesTheWebCache()
{
    ScreenStage stage(QStringLiteral("10086"));
    StaticSite site;
    StaticSite::Reply big{"<html><body>" + QByteArray(300 * 1024, 'x') + "</body></html>"};
    big.headers = {{"Cache-Control", "max-age=3600"}};
    site.setReply(QStringLiteral("/big.html"), big);
    QVERIFY(WebRun::run(AppPaths::home(), site.url(QStringLiteral("/big.html")), WebRun::Clearing::None));
    QVERIFY(!webCacheFiles().isEmpty());

    auto *settings = new AppSettingVC;
    stage.nav->pushViewController(settings, false);
    const auto shownFigure = [settings] { return settings->clearHCCell()->messageLable()->text(); };
    // The cached page, about 0.3 MB, is the figure.
    QTRY_VERIFY2_WITH_TIMEOUT(settings->cacheSize() > 0.25f &&
                                  shownFigure() == AppSettingVC::sizeText(settings->cacheSize()),
                              qPrintable(shownFigure()), 10000);
    TouchChecks::tap(settings->clearHCCell()->mybutton(),
                     QPoint(40, settings->clearHCCell()->mybutton()->height() / 2));
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = stage.alert(QStringLiteral("清除缓存") + shownFigure())));
    QVERIFY(Touch::tap(alert->buttonAtIndex(0)));
    QTRY_COMPARE_WITH_TIMEOUT(shownFigure(), QStringLiteral("0.00M"), 10000);
    QCOMPARE(webCacheFiles(), QStringList());
    QVERIFY(QFileInfo(AppPaths::caches() + QStringLiteral("/WebKit")).isDir());
}

int main(int argc, char **argv)
{
    if (const std::optional<int> child = WebRun::childMain(argc, argv))
        return *child;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAppSettingWebCache test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_appsettingwebcache.moc"
