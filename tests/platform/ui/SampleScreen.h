/*
 * Builds a fixed picture for screenshots: eight rows on a light grey page. A helper puts that
 * screen in a navigation stack as a window's root, styles the bar and shows the window.
 */
#pragma once

#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// A plain list-like screen under an opaque white bar, so grabs of overlays show what they cover.
class SampleScreen : public ViewController
{
public:
    using ViewController::ViewController;

protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("艺圈"));
        auto *page = view();
        auto *background = new BoxView(QColor::fromRgbF(0.969, 0.973, 0.973), page);
        // The page is 1000 tall, past the last row's bottom at 10 + 7 * 71 + 70 = 577, so no bare
        // area shows below the rows.
        background->setGeometry(0, 0, 375, 1000);
        const QStringList rows = {"美术高考冲刺班", "声乐每日一练", "播音主持作品点评", "舞蹈基本功打卡",
                                  "书法临帖交流",   "编导影评分享", "表演台词练习",     "空乘面试经验"};
        for (int i = 0; i < rows.size(); ++i) {
            auto *row = new BoxView(Qt::white, page);
            // Rows are 70 high on a 71 pitch, leaving a one-point grey line between them; row i
            // spans 10 + 71i to 80 + 71i.
            row->setGeometry(0, 10 + i * 71, 375, 70);
            // lighter(100) returns the colour unchanged, so row 0 has the base red and each later
            // row is 12 percent lighter, up to lighter(184) for row 7.
            auto *dot = new BoxView(QColor(0xe6, 0x00, 0x44).lighter(100 + i * 12), row);
            // A radius of half the 44 side rounds the square into a circle.
            dot->setCornerRadius(22);
            dot->setGeometry(15, 13, 44, 44);
            auto *name = new Label(rows[i], row);
            name->setFont(Fonts::system(16));
            name->setGeometry(70, 14, 280, 22);
            // The minute runs 10 + i, giving 12:10 for the first row through 12:17 for the last.
            auto *sub = new Label(QStringLiteral("今天 12:%1 · 128人参与").arg(10 + i), row);
            sub->setFont(Fonts::system(12));
            sub->setTextColor(QColor(153, 153, 153));
            sub->setGeometry(70, 40, 280, 18);
        }
    }
};

// A window showing the sample screen in a navigation stack.
inline NavigationController *showSampleScreen(Window &window)
{
    auto *nav = new NavigationController(new SampleScreen);
    nav->loadViewIfNeeded();
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBarTintColor(Qt::white);
    window.setRootViewController(nav);
    window.show();
    return nav;
}
