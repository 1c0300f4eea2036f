#pragma once

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

// The dimming mask under a pop-up: black, its alpha animated; touch-up-inside hides the top
// pop-up while that is allowed.
class PopupMask : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    explicit PopupMask(QWidget *parent = nullptr);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_alpha = 0;
};

// One shown pop-up: its view, animation kind, final frame, mask and blocks.
class ViewInfo
{
public:
    ~ViewInfo();

    int aType = 0;
    QPointer<QWidget> displayView;
    QRectF displayRect;
    QPointer<PopupMask> maskView;
    std::function<void(bool)> showBlock;
    std::function<void(bool)> hideBlock;
    // Where the view lived before it was shown; it goes back there (hidden) when removed, and is
    // deleted when it had no parent.
    QPointer<QWidget> previousParent;
    bool hiding = false;
    QPointer<QAbstractAnimation> animation;
};

// Shows any view as a pop-up over the root screen: a dark mask over the whole root view, the view
// at its final frame on top, animated in with the TV kind (0: a line that opens up) or the popping
// kind (1: a bounce from the centre). Pop-ups stack; the hide operations act on the most recent.
class UIViewAnimation
{
public:
    enum Kind
    {
        TV = 0,
        Popping = 1
    };

    static void showView(QWidget *view, int animateType, const QRectF &finalRect,
                         std::function<void(bool)> completion = {});
    static void hideViewByCompletion(std::function<void(bool)> completion);
    static void hideViewByType(int animateType, std::function<void(bool)> completion = {});
    static void hideView() { hideViewByCompletion({}); }
    static void maskViewTouch();
    static void setTopMaskViewCanTouch(bool canTouch);
    static void removeMaskViewAndDisplay(ViewInfo *info);

    static void showTV();
    static void showPopping();
    static void hideTV();
    static void hidePopping();

    // The view pop-ups are laid over: the root screen's view of the key window.
    static QWidget *getTopView();
    // Tests: the stack of shown pop-ups, bottom first.
    static int count();
    static ViewInfo *topInfo();
};
