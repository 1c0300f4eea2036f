#pragma once

#include "VKShareModel.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class BoxView;
class Button;
class CollectionView;
class Label;
class QAbstractAnimation;

// Sizes and timings of the delegate share panel.
struct VKShareStyle
{
    static constexpr int platformRowTag = 113;
    static constexpr int actionRowTag = 114;
    static constexpr qreal rowTop = 40;
    static constexpr qreal separatorHeight = 0.7;
    static constexpr qreal sectionSideInset = 2;
    static constexpr qreal closeHeight = 40;
    static constexpr qreal closeFromBottom = 60;
    static constexpr qreal titleFontSize = 14;
    static constexpr double dimAlpha = 0.3;
    static constexpr double showDuration = 0.5;
    static constexpr double dismissDuration = 0.7;
    static QColor separatorColor() { return SystemPalette::separator; }
    static QString cellIdentifier() { return QStringLiteral("cell"); }
};

// Hears taps on the delegate share panel.
class VKShareViewDelegate
{
public:
    virtual ~VKShareViewDelegate() = default;
    // A platform cell was tapped: its index and the share kit's platform code.
    virtual void shareClickWithIndex(int index, quint64 platformType) = 0;
    // An action cell was tapped: its index and the action code. Ignored unless overridden.
    virtual void shareClickWithSelfDefiniton(int index, int actionType)
    {
        Q_UNUSED(index);
        Q_UNUSED(actionType);
    }
};

// The share sheet of the web pages and videos: a window-wide view whose panel at the bottom
// holds a title, a row of platforms, an optional row of page actions and a close button, under a
// dim area. It reports taps to its delegate and leaves hiding to it.
class VKShareView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegateFlowLayout
{
    Q_OBJECT
public:
    // Callers pass the window's bounds, set themselves as delegate, add the view to the window
    // and call setHidden(false).
    VKShareView(const QRect &frame, const VKShareModel &model, QWidget *parent = nullptr);

    VKShareViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(VKShareViewDelegate *delegate) { m_delegate.set(delegate); }

    // Hiding is immediate; showing slides the view up from below (0.5 s) and the dim area
    // appears at the end.
    void setVisible(bool visible) override;
    // The dismissal: the dim area goes at once, the view slides down (0.7 s), then hides. Cell
    // taps during the slide are ignored, so the delegate hears one tap, not a double tap.
    void hiddenself();

    quint64 sdkTypeWithIndex(int index) const;
    int ssTypeWithIndex(int index) const;

    // Rotation hooks of the toolkit; nothing sends them here.
    void didRotateFromInterfaceOrientation();
    void willRotateToInterfaceOrientation() {}
    void shareClickWithIndex(int) {}

    const VKShareModel &vksm() const { return m_vksm; }
    CollectionView *collectionViewShare() const { return m_collectionViewShare; }
    CollectionView *collectionViewVK() const { return m_collectionViewVK; }
    Label *lblTitle() const { return m_lblTitle; }
    BoxView *viewShare() const { return m_viewShare; }
    BoxView *viewBlack() const { return m_viewBlack; }
    BoxView *separator() const { return m_separator; }
    Button *closeButton() const { return m_closeButton; }
    QSizeF currentCellSize() const { return m_currentCellSize; }

    // Rows.
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItem(CollectionView *collectionView, CollectionViewFlowLayout *layout,
                                      const IndexPath &indexPath) override;
    std::optional<QMarginsF> insetForSection(CollectionView *collectionView, CollectionViewFlowLayout *layout,
                                             int section) override;

private:
    void fillMissingLists();
    CollectionView *makeRow(int tag, qreal y, qreal height);
    // A slide the user sees (coming or going) takes the window's touches while it runs.
    void moveSelf(qreal y, double seconds, std::function<void()> done, bool seen = true);
    void cancelClick();
    void shareViewClick();

    VKShareModel m_vksm;
    WeakDelegate<VKShareViewDelegate> m_delegate;
    CollectionView *m_collectionViewShare = nullptr;
    CollectionView *m_collectionViewVK = nullptr;
    Label *m_lblTitle = nullptr;
    BoxView *m_viewShare = nullptr;
    BoxView *m_viewBlack = nullptr;
    BoxView *m_separator = nullptr;
    Button *m_closeButton = nullptr;
    QSizeF m_currentCellSize;
    QPointer<QAbstractAnimation> m_moveAnimation;
    bool m_leaving = false;
};
