#include "HomePageVC.h"

#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

HomePageVC::HomePageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("首页"));
}

void HomePageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    auto *strip = new BoxView(Qt::black, view());
    strip->setGeometry(0, 0, view()->width(), int(Style::statusStrip));

    m_menuButton = new Button(view());
    m_menuButton->setGeometry(Style::menuFrame.toRect());
    m_menuButton->setTitleFont(Fonts::icon(Style::menuGlyphSize));
    m_menuButton->setTitle(QStringLiteral("N"));
    m_menuButton->setTitleColor(Style::menuGlyph);
    m_menuButton->setTitleColor(Palette::barGrey, Button::Highlighted);
    QColor dim(Qt::black);
    dim.setAlphaF(Style::menuDim);
    m_menuButton->setBackgroundColor(dim);
    m_menuButton->setCornerRadius(Style::menuRadius);
    connect(m_menuButton, &Button::clicked, this, &HomePageVC::leftMenuClick);
    createSwipe();
}

void HomePageVC::viewWillAppear(bool animated)
{
    TabRootController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(true);
}

void HomePageVC::viewDidAppear(bool animated)
{
    TabRootController::viewDidAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
}

void HomePageVC::viewWillDisappear(bool animated)
{
    TabRootController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

void HomePageVC::leftMenuClick()
{
    showSideBarVC();
}
