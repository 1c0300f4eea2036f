/*
 * Builds the favourites screen. It sets up a navigation bar with a back glyph, then makes eight
 * tab pages in a fixed order: two video tabs, three theme tabs keyed "1" to "3", then news,
 * academies and tutorials. These go into a QDTabbarNounView, which takes its titles from
 * tabRecords(). The screen is the tabbar's delegate, so it hears backSelectScrollView when the
 * pager settles and tidies the theme tab being left. The left nav button pops the screen.
 */
#include "MyFavoritesVC.h"

#include "MyFavoritesArtCircleView.h"
#include "MyFavoritesNewsView.h"
#include "MyFavoritesVideoView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

MyFavoritesVC::MyFavoritesVC(QObject *parent) : MasterForMyController(parent) {}

QList<QVariantMap> MyFavoritesVC::tabRecords()
{
    const auto record = [](const char *name, const char *key) {
        return QVariantMap{{QStringLiteral("Name"), QString::fromUtf8(name)},
                           {QStringLiteral("key"), QString::fromUtf8(key)}};
    };
    // The order must match m_tabs in viewDidLoad, because the tabbar pairs the i-th record with
    // the i-th page; reordering one list alone mislabels the tabs.
    return {record("娱乐视频", "video"), record("教学视频", "instructional"),
            record("主题", "1"),         record("问答", "2"),
            record("大众评分", "3"),     record("新闻", "4"),
            record("院校", "5"),         record("图文教程", "6")};
}

void MyFavoritesVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    SetNavStateTitle(Style::title, Style::titleColor, QColor(), QStringLiteral("<"), Style::backGlyph,
                     QColor(), QString(), QColor(), QColor(), false);

    m_tabs = {new MyFavoritesVideoView(false),
              new MyFavoritesVideoView(true),
              new MyFavoritesArtCircleView(QStringLiteral("1")),
              new MyFavoritesArtCircleView(QStringLiteral("2")),
              new MyFavoritesArtCircleView(QStringLiteral("3")),
              new MyFavoritesNewsView,
              new MyFavoritesInstitutionsView,
              new MyFavoritesGraphicTutorialView};
    // The tabbar takes BottomView pointers, so the tab list is converted element by element and
    // keeps its order.
    const QList<BottomView *> pages(m_tabs.cbegin(), m_tabs.cend());
    // The pager starts at the view's origin, spans the screen's width and is 64 points shorter
    // than the screen.
    const QRect frame(0, 0, int(ScreenMetrics::W()), int(ScreenMetrics::H()) - 64);
    m_tabbar = new QDTabbarNounView(frame, tabRecords(), pages, view());
    m_tabbar->setMenuHeight(Style::menuHeight);
    m_tabbar->setTitleColorSelected(Style::selectedTitle);
    m_tabbar->setTitleColorNormal(Style::normalTitle);
    m_tabbar->setMenuBGColor(Style::menuBackground);
    m_tabbar->setDelegate(this);
    m_tabbar->show();
    m_tabbar->initviews();
}

void MyFavoritesVC::backSelectScrollView(BottomView *view, BottomView *oldView)
{
    // Coming to rest on the same page leaves it as it is.
    if (view == oldView)
        return;
    // qobject_cast yields null for every page that is not a theme tab, and for a null oldView, so
    // only a theme tab being left folds its buttons and stops its audio.
    if (auto *themes = qobject_cast<MyFavoritesArtCircleView *>(oldView)) {
        themes->opanButtonWithdraw();
        themes->stopAudioPlay();
    }
}

void MyFavoritesVC::NavButtonClick(Button *sender)
{
    // Only the button tagged kLeftTag acts, and only when the screen sits on a navigation stack.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
