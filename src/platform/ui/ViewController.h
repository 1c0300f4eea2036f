#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class Window;

// A screen: a QObject that owns one root widget, view(), made on first use. Its lifecycle hooks
// are called by its container (navigation stack, tab shell, window, modal presentation), never by
// the screen itself: viewDidLoad once, then viewWillAppear / viewDidAppear / viewWillDisappear /
// viewDidDisappear around every change of what is on screen.
//
// Ownership: a container owns the screens it holds (QObject parent). A screen popped, dismissed or
// replaced as a window's root is deleted after its disappearance, unless setKeptAlive(true).
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class Appearance
    {
        Disappeared,
        Appearing,
        Appeared,
        Disappearing
    };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void loadViewIfNeeded() { view(); }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();

    ViewController *parentViewController() const { return m_parentVC; }
    QList<ViewController *> childViewControllers() const;
    void addChildViewController(ViewController *child);
    // Detaches from the parent; the caller owns the screen afterwards.
    void removeFromParentViewController();

    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    Window *window() const;

    // Modal presentation inside the window: the screen slides up over everything (0.35 s when
    // animated); the screens under it disappear. Presenting while already presenting does nothing.
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the screen this one presents or, when it presents none, this one itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    bool keptAlive() const { return m_keptAlive; }
    void setKeptAlive(bool kept) { m_keptAlive = kept; }

    Appearance appearance() const { return m_appearance; }
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }

    // Whether the left-edge back-swipe may begin while this screen is on top of a stack
    // (never asked on a stack's root).
    virtual bool shouldBeginBackSwipe() { return true; }
    // Asked when a back-swipe is let go far enough to leave this screen. A screen whose own way
    // back asks the user first (unsaved edits) answers false: the swipe springs back and, once the
    // screen is in place again, backSwipeDeclined() takes that way, question and all.
    virtual bool backSwipeMayLeave() { return true; }
    virtual void backSwipeDeclined() {}

    // Container side of the lifecycle: begin (will-appear or will-disappear), then end (did-...).
    // Forwarded to appearanceChildren(); repeated calls in the same direction do nothing. A screen
    // that begins to disappear ends its editing at once (endEditing()).
    void beginAppearanceTransition(bool appearing, bool animated);
    // A disappearance the user may still call off (a back swipe under the finger): the screen
    // keeps its editing, and its container ends it once the screen goes for good. Called off, the
    // screen comes back with its field as it was.
    void beginInteractiveDisappearance(bool animated);
    // Takes the focus from the screen's view (its child screens' too) and its bar's items, and the
    // keyboard with it.
    void endEditing();
    void endAppearanceTransition();
    // Both steps at once.
    void transitionAppearance(bool appearing, bool animated);

    // Deletes the screen later unless it is kept alive (containers call this on removal).
    void releaseLater();

signals:
    void titleChanged(const QString &title);

protected:
    // Makes view(); the default is a plain white widget. Overrides call setView().
    virtual void loadView();
    void setView(QWidget *view);
    // Called once, right after the view is made.
    virtual void viewDidLoad() {}
    // Called before the view comes on screen.
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    // Called after the view came on screen (after its animation).
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    // Called before the view leaves the screen.
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    // Called after the view left the screen.
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // Called after the view changed size.
    virtual void viewDidLayoutSubviews() {}
    // The child screens whose appearance follows this one's (default: children whose views are
    // shown inside this view). Containers answer with the child on screen.
    virtual QList<ViewController *> appearanceChildren() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Window;
    void setParentViewController(ViewController *parent);
    void beginTransition(bool appearing, bool animated, bool endsEditing);
    ViewController *presentationRoot();

    QPointer<QWidget> m_view;
    bool m_loading = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    QPointer<ViewController> m_parentVC;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    bool m_hidesBottomBar = false;
    bool m_keptAlive = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    QList<QPointer<ViewController>> m_transitionChildren;
};
