#pragma once

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QList>

#include <functional>

// Receives the photos confirmed in the picker, in the order they were ticked.
class QDPhotoGropViewControllerDelegate
{
public:
    virtual ~QDPhotoGropViewControllerDelegate() = default;
    virtual void didSelectPhotos(const QList<PhotoAsset> &assets) { Q_UNUSED(assets); }
};

// The multi-photo picker's album list ("相薄"), shown modally inside a navigation controller: the
// albums holding at least one photo; a row opens that album's photo grid.
class QDPhotoGropViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 85;
    static inline const QString refusedMessage = QStringLiteral("用户拒绝访问相册,请在<隐私>中开启");

    explicit QDPhotoGropViewController(QObject *parent = nullptr);

    int maxSelectionCount() const { return m_maxSelectionCount; }
    void setMaxSelectionCount(int count) { m_maxSelectionCount = count; }
    QDPhotoGropViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QDPhotoGropViewControllerDelegate *delegate) { m_delegate.set(delegate); }

    QList<PhotoGroup> groupList() const { return m_groupList; }
    TableView *tableView();

    void getAllGroup();
    // Up to three thumbnails of the album: the last three of the camera roll, else the first
    // three reversed.
    void getLastImageByGroup(const PhotoGroup &group,
                             const std::function<void(const QList<QImage> &)> &block);
    static QString changePropertyName(const QString &name);
    static bool isPropertyName(const QString &name);
    void clickBack();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;

signals:
    // The album list was (re)loaded.
    void groupsLoaded();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    int m_maxSelectionCount = 0;
    WeakDelegate<QDPhotoGropViewControllerDelegate> m_delegate;
    QList<PhotoGroup> m_groupList;
    TableView *m_tableView = nullptr;
};
