/*
 * Builds the settings screen: a banner, the version label, and a scroller with four rows
 * (feedback, cache, service phone, about). The buttons route by their title text. The cache figure
 * comes from SettingsCache::measure, run on a dedicated one-thread pool and reported through a
 * QFutureWatcher. Clearing deletes files on the global pool and reports back through the
 * application object, only while the screen still exists. m_busy counts measurements and clears
 * still outstanding.
 */
#include "AppSettingVC.h"

#include "FeedbackViewController.h"

#include "core/shell/LoginGate.h"
#include "core/web/ProtocolWebVC.h"
#include "kit/form/ScrollerCell.h"
#include "kit/list/MyTouchScroller.h"
#include "kit/ui/MyButton.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/util/AppLifetime.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A walk over thousands of files, on one thread of its own so the figure never waits behind the
// shared pool's work. Low, never Idle: an idle-class thread (SCHED_IDLE on Linux, where Low stays
// an ordinary thread) gets no core while the others are busy, and the figure would never come.
QThreadPool &settingsMeasuringPool()
{
    // Built once, on first call; C++ makes this static's setup run only once even with several
    // threads.
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        // One thread, so measurements queue instead of walking the same files at once.
        made->setMaxThreadCount(1);
        made->setThreadPriority(QThread::LowPriority);
        AppLifetime::endsWithApplication(*made);
        return made;
    }();
    return *pool;
}
} // namespace

AppSettingVC::AppSettingVC(QObject *parent) : MasterForMyController(parent) {}

QString AppSettingVC::sizeText(float megabytes)
{
    // Two decimals and "M"; 12.345 gives "12.35M".
    return QString::asprintf("%.2fM", double(megabytes));
}

bool AppSettingVC::isDialable(const QString &number)
{
    // An optional "+", a digit, then only digits, spaces and hyphens. "+1 23-45" matches; "12a"
    // and "" do not.
    static const QRegularExpression dialable(QStringLiteral("^\\+?[0-9][0-9 -]*$"));
    return dialable.match(number).hasMatch();
}

void AppSettingVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    View::setBackgroundColor(view(), Style::background);
    SetNavStateTitle(Style::screenTitle, Style::title, QColor(), QStringLiteral("<"), Style::backGlyph,
                     QColor(), QString(), QColor(), QColor(), false);
    createView();
}

void AppSettingVC::createView()
{
    m_imageView = new ImageView(Style::banner, view());
    m_imageView->setContentMode(ImageView::ContentMode::AspectFit);
    View::setBackgroundColor(m_imageView, Style::background);
    m_banbenLable = new Label(view());
    m_banbenLable->setText(QStringLiteral("V%1").arg(QCoreApplication::applicationVersion()));
    m_banbenLable->setFont(Fonts::system(Style::versionFontSize));
    m_banbenLable->setTextColor(Style::versionText);
    m_banbenLable->setTextAlignment(Qt::AlignCenter);
    m_banbenLable->setBackgroundColor(Style::background);
    createScrollerView();
    // layoutViews returns early without m_scrollView, so it must run after createScrollerView.
    layoutViews();
    m_imageView->show();
    m_banbenLable->show();
    m_scrollView->show();
}

void AppSettingVC::createScrollerView()
{
    m_scrollView = new MyTouchScroller(view());
    View::setBackgroundColor(m_scrollView, Style::background);
    m_scrollView->setPagingEnabled(false);
    addScrollerCell();
}

ScrollerCell *AppSettingVC::ScrollerCellReturn(qreal top, int type)
{
    return new ScrollerCell(QRectF(0, top, view()->width(), Style::rowHeight).toRect(), type,
                            m_scrollView->contentView());
}

void AppSettingVC::addScrollerCell()
{
    struct RowSpec
    {
        QPointer<ScrollerCell> *slot;
        int kind;
        qreal top;
        QString title;
    };
    // Fixed tops in points. The service row is a Text kind showing the phone number; the other
    // rows push.
    const RowSpec rows[] = {{&m_yijianCell, ScrollerCell::Push, 20, Style::feedbackRow},
                            {&m_clearHCCell, ScrollerCell::Push, 69, Style::cacheRow},
                            {&m_kefuCell, ScrollerCell::Text, 129, Style::serviceRow},
                            {&m_guanyuCell, ScrollerCell::Push, 178, Style::aboutRow}};
    for (const RowSpec &spec : rows) {
        ScrollerCell *cell = ScrollerCellReturn(spec.top, spec.kind);
        cell->titleLable()->setText(spec.title);
        cell->titleLable()->setBackgroundColor(Qt::transparent);
        // myButtonClick tells the rows apart by this title text.
        cell->mybutton()->textTag = spec.title;
        *spec.slot = cell;
        // The feedback row goes through cellButtonClick, which checks sign-in; the others pass
        // their button on.
        if (spec.slot == &m_yijianCell)
            connect(cell->mybutton(), &Button::clicked, this, [this] { cellButtonClick(); });
        else
            connect(cell->mybutton(), &Button::clicked, this,
                    [this, cell] { myButtonClick(cell->mybutton()); });
        cell->show();
    }
    m_kefuCell->showMessageLable()->setText(AppConfig::instance().servicePhone());
    m_kefuCell->messageText()->hide();
    // The cache figure stays blank until the first measurement returns.
    m_clearHCCell->messageLable()->setText(QString());
    // After the first frame: the figure follows the screen, never holds it up.
    QMetaObject::invokeMethod(
        this, [this] { measureCache([this](float size) { cacheMeasured(size); }); }, Qt::QueuedConnection);
}

void AppSettingVC::layoutViews()
{
    if (!m_scrollView)
        return;
    const qreal W = view()->width();
    const qreal H = view()->height();
    // The banner fills the top quarter below bannerTop. The version label sits under it. The
    // scroller starts below the label and is three quarters of the height minus 20.
    const qreal bannerHeight = H / 4 - Style::bannerTop;
    m_imageView->setGeometry(QRectF(0, Style::bannerTop, W, bannerHeight).toRect());
    const qreal versionTop = Style::bannerTop + bannerHeight;
    m_banbenLable->setGeometry(QRectF(0, versionTop, W, Style::versionHeight).toRect());
    m_scrollView->setGeometry(QRectF(0, versionTop + Style::versionHeight, W, H * 3 / 4 - 20).toRect());
    // The content height is fixed by Style, not summed from the rows.
    m_scrollView->setContentSize(QSizeF(W, Style::contentHeight));
}

void AppSettingVC::viewDidLayoutSubviews()
{
    layoutViews();
}

void AppSettingVC::measureCache(std::function<void(float)> shown)
{
    ++m_busy;
    auto *watcher = new QFutureWatcher<float>(this);
    // The watcher lives on this thread, so finished runs here. result() is still readable because
    // deleteLater waits for the event loop.
    connect(watcher, &QFutureWatcher<float>::finished, this, [this, watcher, shown] {
        --m_busy;
        watcher->deleteLater();
        shown(watcher->result());
    });
    // The cache description is captured by value; the worker reads only its own copy.
    const SettingsCache cache = SettingsCache::current();
    watcher->setFuture(QtConcurrent::run(&settingsMeasuringPool(), [cache] { return cache.measure(); }));
}

void AppSettingVC::cacheMeasured(float size)
{
    m_cacheSize = size;
    if (m_clearHCCell)
        m_clearHCCell->messageLable()->setText(sizeText(size));
}

void AppSettingVC::myButtonClick(MyButton *button)
{
    if (!button)
        return;
    if (button->textTag == Style::cacheRow) {
        // The cache is measured again first, so the prompt shows the current figure.
        measureCache([this](float size) {
            cacheMeasured(size);
            askToClear(size);
        });
    } else if (button->textTag == Style::serviceRow) {
        alertConfirm(Style::callQuestion);
    } else if (button->textTag == Style::aboutRow && navigationController()) {
        const QUrl agreement(AppConfig::instance().webBase() + Style::agreementPath);
        navigationController()->pushViewController(new ProtocolWebVC(agreement), true);
    }
}

void AppSettingVC::askToClear(float size)
{
    // Below minimumClear, only a notice appears and nothing is cleared.
    if (double(size) < Style::minimumClear) {
        (new AlertView(QString(), Style::nothingToClear, QStringLiteral("确定")))->show();
        return;
    }
    auto *alert = new AlertView(Style::cacheRow, QStringLiteral("清除缓存%1").arg(sizeText(size)),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(Style::clearAlertTag);
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *answered, int index) {
        // Index 0 is "确定" here.
        if (answered->tag() == Style::clearAlertTag && index == 0)
            clearCaches();
    });
    alert->show();
}

void AppSettingVC::clearCaches()
{
    // The owners of the picture and page caches clear them on this thread; the files go on a worker.
    SettingsCache::clearOwnedCaches();
    const SettingsCache cache = SettingsCache::current();
    // runningWork lists what clearFiles must leave alone.
    const SettingsCache::Skips skips = SettingsCache::runningWork();
    const QPointer<AppSettingVC> screen(this);
    ++m_busy;
    (void)QtConcurrent::run([cache, skips, screen] {
        cache.clearFiles(skips);
        const float left = cache.measure();
        // Back on the main thread, and only while the screen is still there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [screen, left] {
                if (screen)
                    screen->clearCacheSuccess(left);
            },
            Qt::QueuedConnection);
    });
}

void AppSettingVC::clearCacheSuccess(float size)
{
    // m_busy drops only if the screen is still there to receive this.
    --m_busy;
    cacheMeasured(size);
}

void AppSettingVC::alertConfirm(const QString &message)
{
    auto *alert =
        new AlertView(QStringLiteral("提示"), message, QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setTag(0);
    // Here "确定" is index 1, because "取消" comes first. The message check limits dialing to the call
    // prompt.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [](AlertView *answered, int index) {
        if (index != 1 || answered->message() != Style::callQuestion)
            return;
        const QString number = AppConfig::instance().servicePhone();
        UrlOpener *opener = UrlOpener::current();
        // Only a telephone number goes into the address handed to the system.
        if (opener && isDialable(number))
            opener->openUrl(QUrl(QStringLiteral("tel://") + number));
    });
    alert->show();
}

void AppSettingVC::cellButtonClick()
{
    // With no signed-in user, the login screen is presented instead of feedback.
    if (!WriteHelper::getUserIDWithCurrentLoginer()) {
        LoginGate::presentLogin(this);
        return;
    }
    if (navigationController())
        navigationController()->pushViewController(new FeedbackViewController, true);
}

void AppSettingVC::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
