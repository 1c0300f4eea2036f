/*
 * Builds a title menu with a pager under it, then relays between them. A menu tap scrolls the
 * pager, and the pager's report goes to the delegate.
 */
#include "QDTabbarNounView.h"

#include "BottomView.h"
#include "platform/ui/View.h"

QDTabbarNounView::QDTabbarNounView(const QRect &frame, const QList<QVariantMap> &titleArr,
                                   const QList<BottomView *> &viewArr, QWidget *parent)
    : QWidget(parent), m_viewControllerClasses(viewArr), m_titles(titleArr)
{
    setGeometry(frame);
}

QDTabbarNounView::QDTabbarNounView(QWidget *parent) : QWidget(parent) {}

QDTabbarNounView::~QDTabbarNounView()
{
    // Pages never handed to a pager are still the container's.
    if (!m_bottomScrollerView)
        qDeleteAll(m_viewControllerClasses);
}

void QDTabbarNounView::initviews()
{
    const int W = width();
    const int H = height();
    m_topView = new QDTopMenuView(QRect(0, 0, W, int(m_menuHeight)), this);
    m_topView->setSelectedSize(m_titleSizeSelected);
    m_topView->setNormalSize(m_titleSizeNormal);
    m_topView->setSelectedColor(m_titleColorSelected);
    m_topView->setNormalColor(m_titleColorNormal);
    View::setBackgroundColor(m_topView, m_menuBGColor);
    m_topView->setQdTopMenuDelegate(this);
    m_topView->show();

    // QRect::bottom() is the last row inside the menu, so adding one starts the pager just under
    // it.
    const int menuBottom = m_topView->geometry().bottom() + 1;
    m_bottomScrollerView = new BottomScrollerSuperView(QRect(0, menuBottom, W, H - menuBottom), this);
    m_bottomScrollerView->setMenuView(m_topView);
    m_bottomScrollerView->show();

    // Menu and pager get the same record list, so title i matches page i.
    m_topView->setTitleArray(m_titles);
    m_topView->initWithTitleButtons();

    m_bottomScrollerView->setViewNameArray(m_titles);
    // From here the pager holds the pages. That is why the destructor deletes them only when no
    // pager was built.
    m_bottomScrollerView->setViewArray(m_viewControllerClasses);
    m_bottomScrollerView->setBottomDelegate(this);
    // The delegate reaches the pager only if it is also a QObject; otherwise the cast yields null.
    m_bottomScrollerView->setSuperDelegate(dynamic_cast<QObject *>(m_delegate.get()));
    m_bottomScrollerView->initWithViews();
}

void QDTabbarNounView::menuView(QDTopMenuView *, int didSelesctedIndex, int)
{
    if (m_bottomScrollerView)
        m_bottomScrollerView->setContentOffset(QPointF(didSelesctedIndex * width(), 0), true);
}

void QDTabbarNounView::selectScrollView(BottomView *view, BottomView *oldView)
{
    // With no delegate set, the report is dropped.
    if (QDTabbarNounViewDelegate *receiver = m_delegate.get())
        receiver->backSelectScrollView(view, oldView);
}
