/*
 * Declares the album controller. It is its own collection-view data source and delegate, while the
 * PagedListHost it owns holds the rows and the paging state. Style gathers the grid spacing, the
 * page size and the two display texts. The view accessors return null until viewDidLoad has
 * created those views.
 */
#pragma once

#include "PersonalRequests.h"

#include "core/base/PublicController.h"
#include "kit/list/PagedListHost.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QString>

class MyCollectionView;
class NoContentTipsView;

// Another user's album ("相册"), read only: a grid of their photos in pages of 20, pulled down to
// start again and up for the next page, "暂时没有照片" while there are none, a tap to browse.
class KPersonPhotoViewController : public PublicController,
                                   public CollectionViewDataSource,
                                   public CollectionViewDelegate
{
    Q_OBJECT
public:
    // Layout values in points; the failure tip reuses the empty text.
    struct Style
    {
        static constexpr qreal itemSpacing = 2.5;
        static constexpr qreal lineSpacing = 10;
        static constexpr qreal inset = 5;
        static constexpr int pageSize = 20;
        static inline const QString titleText = QStringLiteral("相册");
        static inline const QString empty = QStringLiteral("暂时没有照片");
    };

    explicit KPersonPhotoViewController(QObject *parent = nullptr);

    // The user whose album is requested; each page request reads it.
    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }

    MyCollectionView *collectionView() const { return m_collectionView; }
    NoContentTipsView *emptyTip() const { return m_noContentTipsView; }
    PagedListHost *paging() const { return m_host; }
    // The host's own rows, so the contents change as pages are accepted or the list is reloaded.
    const QVariantList &photoArray() const;

    void NavButtonClick(Button *sender) override;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void sendPage(const PageRequest &request);

    QString m_userID;
    // Both are created in the constructor with this controller as parent.
    PersonalRequests *m_requests = nullptr;
    PagedListHost *m_host = nullptr;
    // Created in viewDidLoad with the controller's view as parent.
    MyCollectionView *m_collectionView = nullptr;
    NoContentTipsView *m_noContentTipsView = nullptr;
};
