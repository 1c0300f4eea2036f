#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

class BoxView;
class GestureRecognizer;
class Label;
class TabBarViewButton;

// The picture tab shell (shown after a registration): a container that shows one child at a time
// above its own bar of picture buttons, and follows the tab pages' "changeVC" swipes by one tab.
class MytabBarViewController : public ViewController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal barHeight = 49;
        static inline const QColor bar = Palette::formGrey;
        static inline const QColor separator{137, 137, 137, 51};
    };

    explicit MytabBarViewController(const QList<ViewController *> &viewControllers,
                                    QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    ViewController *selectedViewController() const { return m_selected; }
    void setSelectedViewController(ViewController *controller);
    int selectedIndex() const;

    QWidget *showContainerView() const { return m_showContainerView; }
    BoxView *showButtonView() const { return m_showButtonView; }
    QList<TabBarViewButton *> tabbarArr() const { return m_tabbarArr; }

    ViewController *childViewControllerForStatusBarStyle() const { return m_selected; }

    // A tap on a bar button (the recogniser carries the tab index).
    void buttonClick(GestureRecognizer *tap);
    // Selects the tab at index and marks its button.
    void changeController(int index);
    // The tab pages' swipe: "left" one tab on, "right" one tab back; nothing past either end.
    void changeVc(const QString &direction);

protected:
    void loadView() override;
    void viewDidLoad() override;
    QList<ViewController *> appearanceChildren() const override;

private:
    void addChildViewControllerButtons();
    void transitionToChildViewController(ViewController *child);
    void markButton(int index);

    QList<QPointer<ViewController>> m_viewControllers;
    QPointer<ViewController> m_selected;
    QPointer<ViewController> m_shown;
    QWidget *m_showContainerView = nullptr;
    BoxView *m_showButtonView = nullptr;
    QList<TabBarViewButton *> m_tabbarArr;
};
