#pragma once

#include "VideoRequests.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class Label;

// One label of the grid: its name, white on red while chosen.
class videoTypeCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("videoTypeCollection"); }
    explicit videoTypeCollectionCell(const QString &identifier = reuseIdentifier(),
                                     QWidget *parent = nullptr);

    Label *title() const { return m_title; }
    void changeTitleColor(bool selected);

protected:
    void layoutContentView() override;

private:
    Label *m_title = nullptr;
};

// The grid in which the author of a new video picks up to three labels: the entertainment labels
// from the label cache while it is fresh, else from "6003", three to a row under the hint "最多三项".
// Laid out once from the size it is made with.
class videoTypeCollectionView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    explicit videoTypeCollectionView(const QRect &frame, QWidget *parent = nullptr);
    ~videoTypeCollectionView() override;

    // The chosen labels in list order, at most three.
    QVariantList getSelectListData() const;

    QVariantList typeListArr() const { return m_typeListArr; }
    Label *promptLable() const { return m_promptLable; }
    CollectionView *videoTypeCollection() const { return m_videoTypeCollection; }

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void createVideoCollectionView();
    void getListData();
    void changeTypeListArr(const QVariantList &labels);
    void changeCollectionData(int row);

    QVariantList m_typeListArr;
    Label *m_promptLable = nullptr;
    CollectionView *m_videoTypeCollection = nullptr;
    VideoRequests *m_requests = nullptr;
};
