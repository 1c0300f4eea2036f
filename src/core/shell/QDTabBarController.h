#pragma once

#include "platform/ui/TabBarController.h"

#include "QDBarButton.h"
#include <QPointer>
#include <QSet>
#include <QStringList>

class BoxView;
class NavigationController;

// The everyday five-tab shell. It keeps the platform's tab controller for its children but hides
// the platform bar and draws its own 49-point bar of glyph buttons in the skin colour. The last
// tab asks for sign-in before it opens. When a tab's stack pushes a screen, the bar moves into the
// stack's root page so it slides away with it; back at the root it returns to the bottom.
class QDTabBarController : public TabBarController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal barHeight = 49;
        static constexpr qreal borderWidth = 0.5;
    };

    QDTabBarController(const QStringList &titles, const QStringList &images, const QStringList &selectImages,
                       QObject *parent = nullptr);

    // Selects the tab of a bar button after the sign-in check of the last tab.
    void changeViewController(QDBarButton *button);
    // The same for the button at index.
    void changeController(int index);
    // Hides or shows the custom bar (the circles tab hides it under its channel editor).
    void hiddenTabbar(bool hidden);

    BoxView *tabBarView() const { return m_tabBarView; }
    QList<QDBarButton *> barButtons() const;
    QDBarButton *previousBtn() const { return m_previousBtn; }
    bool isFirstLoad() const { return m_firstLoad; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    QRect childFrame(ViewController *child) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userInfo();
    void createTabbarButton();
    void creatButtonWithNormalName(const QString &normal, const QString &select, const QString &title,
                                   int index);
    void layoutButtons();
    void willShowViewController(NavigationController *nav, ViewController *controller);
    void didShowViewController(NavigationController *nav, ViewController *controller);
    void relayoutChildren();
    void moveBar(QWidget *parent, const QRect &frame);

    BoxView *m_tabBarView = nullptr;
    QPointer<QDBarButton> m_previousBtn;
    QStringList m_titles;
    QStringList m_images;
    QStringList m_selectImages;
    bool m_firstLoad = true;
    // Stacks that show a pushed screen: their view covers the whole shell.
    QSet<const ViewController *> m_pushed;
};
