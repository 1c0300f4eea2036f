/*
 * Overlays a photo browser with a top bar whose toggle marks each picture as kept or not.
 * setDownViewUpPhotoData presents the browser and places this view inside it. The browser's paging
 * signal moves the toggle to the current picture, and its closing signal sends every kept flag, in
 * picture order, to the delegate. The bar and toggle show only for type 0. For type 1 the pictures
 * load from addresses, and the flags keep their starting value.
 */
#include "QDDownView.h"

#include "PickerPictures.h"
#include "kit/form/QDCollectionPicture.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QVariantList>

QDDownView::QDDownView(QWidget *parent)
    : QWidget(parent), m_navView(new QWidget(this)), m_selectBtn(new Button(m_navView))
{
    View::setBackgroundColor(m_navView, QColor(255, 255, 255, 51));
    m_selectBtn->setImage(PickerPictures::selectIcon(), Button::Selected);
    m_selectBtn->setBorder(1, Qt::white);
    m_selectBtn->setCornerRadius(toggleSide / 2.0);
    connect(m_selectBtn, &Button::clicked, this, [this] { clickSelectBtn(); });
}

void QDDownView::setQDDownDelegate(QDDownViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

void QDDownView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_navView->setGeometry(0, 0, width(), barHeight);
    m_selectBtn->setGeometry(width() - 56, 30, toggleSide, toggleSide);
    // Only the bar takes touches; the pictures under the rest of the view page and close.
    setMask(QRegion(m_navView->geometry()));
}

void QDDownView::setDownViewUpPhotoData(const QList<ImageView *> &views, ImageView *selected,
                                        const QStringList &urls, int type)
{
    m_myType = type;
    // A selected view not in views gives index −1, which is clamped to 0, so paging starts on the
    // first picture.
    const int tapped = std::max<int>(0, int(views.indexOf(selected)));
    // Every call resets all flags to kept.
    m_dataArr = QList<bool>(views.size(), true);
    QList<PhotoBrowserItem> items;
    for (int i = 0; i < views.size(); ++i) {
        PhotoBrowserItem item;
        item.identifier = QStringLiteral("picked-%1").arg(i);
        item.sourceView = views.at(i);
        // urls.value(i) gives an empty address when urls is shorter than views.
        if (type == 1)
            item.address = urls.value(i);
        else if (views.at(i))
            item.picture = views.at(i)->image().toImage();
        items.append(item);
    }
    // A browser is presented only when none is held yet. This view then becomes its child and
    // covers its full area.
    if (!m_pager) {
        m_pager = PhotoBrowser::present(nullptr, items, tapped);
        if (!m_pager)
            return;
        m_pager->setClosesOnSingleTap(true);
        m_pager->topBar()->hide();
        connect(m_pager, &PhotoBrowser::pagingSettled, this, [this](int index) { scrollEndIndex(index); });
        connect(m_pager, &PhotoBrowser::willClose, this, [this](int index) { photoViwerWilldealloc(index); });
        setParent(m_pager);
        setGeometry(m_pager->rect());
        show();
    }
    m_navView->setVisible(type == 0);
    m_selectBtn->setVisible(type == 0);
    changeCellSelect(tapped);
}

void QDDownView::bringSelectBtn()
{
    m_navView->raise();
    raise();
}

void QDDownView::changeCellSelect(int index)
{
    m_selectCell = index;
    // An index outside the flags shows the toggle as off.
    m_selectBtn->setSelected(m_dataArr.value(index));
}

void QDDownView::clickSelectBtn()
{
    if (m_selectCell < 0 || m_selectCell >= m_dataArr.size())
        return;
    m_dataArr[m_selectCell] = !m_dataArr.at(m_selectCell);
    m_selectBtn->setSelected(m_dataArr.at(m_selectCell));
}

void QDDownView::scrollEndIndex(int index)
{
    // Paging is ignored for type 1, where the toggle is hidden.
    if (m_myType == 0)
        changeCellSelect(index);
}

void QDDownView::photoViwerWilldealloc(int index)
{
    m_navView->hide();
    QVariantList flags;
    // The bools are wrapped as variants in picture order; index is the picture shown at close.
    for (bool kept : m_dataArr)
        flags.append(kept);
    if (QDDownViewDelegate *receiver = m_delegate.get())
        receiver->backSelectBoolArray(flags, index);
}
