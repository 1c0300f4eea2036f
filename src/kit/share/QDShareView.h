#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class BoxView;
class Button;
class CollectionView;
class Label;
class QAbstractAnimation;
class TapGesture;

// Sizes, colours and timings of the block share panel.
struct QDShareStyle
{
    static constexpr int platformRowTag = 100;
    static constexpr int functionRowTag = 101;
    static constexpr qreal cellGap = 50;        // S = (width - 50) / 5
    static constexpr qreal titleUnderCell = 40; // T = S + 40
    static constexpr qreal titleHeight = 50;
    static constexpr qreal topWithoutTitle = 20;
    static constexpr qreal rowGap = 20;
    static constexpr qreal bottomPart = 80; // cancel button and the space around it
    static constexpr qreal lineSpacing = 10;
    static constexpr qreal rowInset = 5;
    static constexpr qreal cancelHeight = 40;
    static constexpr qreal cornerRadius = 5;
    static constexpr qreal titleFontSize = 15;
    static constexpr qreal cellTitleFontSize = 12;
    // A cell's title under its picture: one line in its own frame; a title that wraps starts
    // closer to the picture and takes the rest of the cell, so its second line is not cut off.
    static constexpr qreal cellTitleGap = 10;
    static constexpr qreal cellTitleHeight = 30;
    static constexpr qreal wrappedTitleGap = 5;
    static constexpr qreal wrappedTitleHeight = 35;
    static constexpr double slideInDuration = 0.4;
    static constexpr double hiddenDuration = 0.5;
    static constexpr double backdropAlpha = 0.5;
    static QColor panelColor() { return Palette::pageGrey; }
    static QColor greyText() { return Palette::barGrey; }
    static QColor cancelColor() { return Palette::buttonPink; }
    static QColor separatorColor() { return SystemPalette::separator; }
    // Cell side for a panel or screen of the given width.
    static qreal cellSide(qreal width) { return (width - cellGap) / 5; }
};

// The bottom sheet for sharing a theme and applying an action to it: a dimmed backdrop, a panel
// that slides up with an optional title, a row of platforms, an optional row of actions and a
// cancel button. A cell tap hands the platform's share-kit code or the action code to a block
// and hides the panel; a tap anywhere outside the rows hides it too.
class QDShareView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegateFlowLayout
{
    Q_OBJECT
public:
    // Builds the panel and slides it in. Callers pass the screen's bounds and add the view to
    // the window; to show it again later they call setHidden(false).
    QDShareView(const QRect &frame, bool showTitle, bool showFunction, QWidget *parent = nullptr);

    void setShareCellClick(std::function<void(quint64 platform)> block)
    {
        m_shareCellClick = std::move(block);
    }
    void setFunctionCellClick(std::function<void(int action)> block)
    {
        m_functionCellClick = std::move(block);
    }
    // Replaces the platform cells (pictures and titles, index for index) and reloads the row.
    void setShareImageListArr(const QStringList &images, const QStringList &titles);
    // Replaces the action cells (glyphs and titles) and reloads the row.
    void setFunctionImageListArr(const QStringList &glyphs, const QStringList &titles);

    QStringList shareListArrImage() const { return m_shareListArrImage; }
    QStringList shareListArrTitle() const { return m_shareListArrTitle; }
    QStringList functionListArrImage() const { return m_functionListArrImage; }
    QStringList functionListArrTitle() const { return m_functionListArrTitle; }

    // The share-kit code of the platform cell at index; the action code of the action cell.
    quint64 sdkTypeWithIndex(int index) const;
    int ssTypeWithIndex(int index) const;

    // Slides the panel out, then hides the view. Cell taps are ignored from here until the
    // panel is shown again, so a quick second tap cannot run a block twice.
    void viewHiddenAnimation();
    // Hides or shows the view at once and slides the panel out or in (0.5 s).
    void setVisible(bool visible) override;

    qreal backHeight() const { return m_backHeight; }
    BoxView *showBackView() const { return m_showBackView; }
    Label *titleView() const { return m_titleView; }
    CollectionView *collectionViewShare() const { return m_collectionViewShare; }
    CollectionView *collectionViewFunction() const { return m_collectionViewFunction; }
    BoxView *separator() const { return m_separator; }
    Button *cancelButton() const { return m_cancelButton; }

    // Rows.
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initListData();
    void createShareView();
    CollectionView *makeRow(int tag, const QString &identifier, qreal y, qreal side, qreal height);
    // A slide the user sees (coming or going) takes the window's touches while it runs.
    void movePanel(qreal y, double seconds, std::function<void()> done = {}, bool seen = true);
    // The one font of every cell title: the largest that keeps each title of both rows on one line.
    QFont titleFont() const;
    void cancelClick();
    void shareViewClick();

    bool m_isShowTitle;
    bool m_isShowFunction;
    bool m_leaving = false;
    qreal m_backHeight = 0;
    QStringList m_shareListArrImage;
    QStringList m_shareListArrTitle;
    QStringList m_functionListArrImage;
    QStringList m_functionListArrTitle;
    std::function<void(quint64)> m_shareCellClick;
    std::function<void(int)> m_functionCellClick;

    BoxView *m_showBackView = nullptr;
    Label *m_titleView = nullptr;
    CollectionView *m_collectionViewShare = nullptr;
    CollectionView *m_collectionViewFunction = nullptr;
    BoxView *m_separator = nullptr;
    Button *m_cancelButton = nullptr;
    TapGesture *m_tap = nullptr;
    QPointer<QAbstractAnimation> m_panelAnimation;
};
