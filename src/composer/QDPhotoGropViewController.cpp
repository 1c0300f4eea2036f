/*
 * Drives the picker's album list. On load it enumerates the library's groups, keeps those with at
 * least one photo, and serves them to the table as rows showing stacked thumbnails, a display name
 * and a photo count. Selecting a row pushes a photo grid for that album, which is handed this
 * controller so it can read the selection limit and the delegate. An access failure ends in an
 * alert instead of a list. The camera roll and photo stream are matched by their library names,
 * which decides both their Chinese display names and which thumbnails they show.
 */
#include "QDPhotoGropViewController.h"

#include "QDPhotoListViewController.h"
#include "QDPhotoTableCell.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/View.h"

#include <QDebug>

namespace {
const QString cellIdentifier = QStringLiteral("QDPhotoTableCell");
const QString photoStreamName = QStringLiteral("My Photo Stream");
constexpr int separatorInsetLeft = 16;
} // namespace

QDPhotoGropViewController::QDPhotoGropViewController(QObject *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("相薄"));
}

// Created on the first call and parented to the view, so the calls from viewDidLoad and from the
// groups callback still produce only one table.
TableView *QDPhotoGropViewController::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Plain, view());
        m_tableView->setGeometry(view()->rect());
        m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
        View::setBackgroundColor(m_tableView, Qt::white);
        m_tableView->setTableFooterView(new QWidget);
        m_tableView->registerCellClass<QDPhotoTableCell>(cellIdentifier);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->show();
    }
    return m_tableView;
}

void QDPhotoGropViewController::viewDidLoad()
{
    View::setBackgroundColor(view(), Qt::white);
    if (NavigationController *navigation = navigationController())
        navigation->navigationBar()->setTranslucent(false);
    auto *back = new Button;
    back->setTitle(QStringLiteral("返回"));
    back->setTitleFont(Fonts::system(16));
    back->setTitleColor(SystemPalette::systemBlue);
    back->resize(50, 30);
    connect(back, &Button::clicked, this, [this] { clickBack(); });
    navigationItem()->setLeftBarButtonItem(back);
    // Forces the table into existence, empty, while the library is still enumerating.
    tableView();
    getAllGroup();
}

void QDPhotoGropViewController::viewDidLayoutSubviews()
{
    // The view takes its final size from the navigation controller.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void QDPhotoGropViewController::getAllGroup()
{
    PhotoLibrary &library = PhotoLibrary::shared();
    library.enumerateGroups(
        this,
        [this](const QList<PhotoGroup> &groups) {
            // Rebuilt from scratch on each enumeration, so a repeated load does not duplicate
            // rows; empty albums are dropped here, so every listed row has at least one photo.
            m_groupList.clear();
            for (const PhotoGroup &group : groups) {
                if (!PhotoLibrary::shared().assets(group, true).isEmpty())
                    m_groupList.append(group);
            }
            tableView()->reloadData();
            emit groupsLoaded();
        },
        [](int code) {
            // Both denial codes get the message asking the user to open access under privacy
            // settings; any other code gets a generic message.
            const QString message =
                code == PhotoLibrary::deniedByUser || code == PhotoLibrary::deniedByRestrictions
                    ? refusedMessage
                    : QStringLiteral("Reason unknown.");
            (new AlertView(QStringLiteral("错误,无法访问!"), message, QStringLiteral("确定")))->show();
        });
}

void QDPhotoGropViewController::getLastImageByGroup(const PhotoGroup &group,
                                                    const std::function<void(const QList<QImage> &)> &block)
{
    const QList<PhotoAsset> photos = PhotoLibrary::shared().assets(group, true);
    QList<PhotoAsset> chosen;
    // Example with photos a to e: the camera roll or photo stream gives c, d, e; another album
    // gives c, b, a; an album of only a and b gives a, b, not reversed. The cell fills its
    // pictures back to front, so the last item ends up frontmost.
    if (isPropertyName(group.name)) {
        chosen = photos.mid(std::max<qsizetype>(0, photos.size() - 3));
    } else {
        chosen = photos.mid(0, 3);
        if (chosen.size() == 3)
            std::reverse(chosen.begin(), chosen.end());
    }
    QList<QImage> thumbnails;
    for (const PhotoAsset &asset : chosen)
        thumbnails.append(asset.thumbnail());
    // The block runs synchronously before this returns, so the cell captured by the caller is
    // still the one being configured.
    if (block)
        block(thumbnails);
}

QString QDPhotoGropViewController::changePropertyName(const QString &name)
{
    if (name == PhotoLibrary::cameraRollName)
        return QStringLiteral("相机胶卷");
    if (name == photoStreamName)
        return QStringLiteral("我的照片流");
    return name;
}

bool QDPhotoGropViewController::isPropertyName(const QString &name)
{
    return name == PhotoLibrary::cameraRollName || name == photoStreamName;
}

void QDPhotoGropViewController::clickBack()
{
    if (NavigationController *navigation = navigationController())
        navigation->dismissViewController(true);
    else
        dismissViewController(true);
}

int QDPhotoGropViewController::numberOfRows(TableView *, int)
{
    return int(m_groupList.size());
}

TableViewCell *QDPhotoGropViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<QDPhotoTableCell *>(tableView->dequeueReusableCell(cellIdentifier));
    // value() returns a default group for an out-of-range row instead of asserting.
    const PhotoGroup group = m_groupList.value(indexPath.row);
    getLastImageByGroup(group, [cell](const QList<QImage> &thumbnails) { cell->setThumbnails(thumbnails); });
    cell->QDPTC_PhotoName()->setText(changePropertyName(group.name));
    cell->QDPTC_PhotoCount()->setText(QString::number(PhotoLibrary::shared().assets(group, true).size()));
    return cell;
}

qreal QDPhotoGropViewController::heightForRow(TableView *, const IndexPath &)
{
    return rowHeight;
}

void QDPhotoGropViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const PhotoGroup group = m_groupList.value(indexPath.row);
    // Rechecked against the library at tap time rather than against the cached list.
    if (PhotoLibrary::shared().assets(group, true).isEmpty()) {
        qDebug() << "album without photos:" << group.name;
        return;
    }
    auto *list = new QDPhotoListViewController;
    list->setGroup(group);
    // The grid reads the selection limit and the delegate through this pointer.
    list->setGropVC(this);
    list->setTitle(changePropertyName(group.name));
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(list, true);
}

void QDPhotoGropViewController::willDisplayCell(TableView *, TableViewCell *cell, const IndexPath &)
{
    cell->setSeparatorInset(QMargins(separatorInsetLeft, 0, 0, 0));
}
