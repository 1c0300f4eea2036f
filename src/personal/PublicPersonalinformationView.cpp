/*
 * Lays out a fixed profile form as rows inside a touch scroller that fills the widget. The
 * constructor sizes the widget, sets up a non-paging scroller whose content is one screen wide and
 * Style::contentHeight tall, then builds every row through addStudentScrollerCell, which places
 * each one at a hard-coded y with ScrollerCellReturn. The rows stay reachable through the public
 * cell pointers, so their values are filled in from outside after construction; identityType is
 * only stored.
 */
#include "PublicPersonalinformationView.h"

#include "kit/form/ScrollerCell.h"
#include "kit/list/MyTouchScroller.h"
#include "kit/ui/MyButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

PublicPersonalinformationView::PublicPersonalinformationView(const QRect &frame, int identityType,
                                                             QWidget *parent)
    : QWidget(parent), m_identityType(identityType)
{
    // The frame must be applied first, because rect() below takes the scroller's size from it.
    setGeometry(frame);
    m_scrollView = new MyTouchScroller(this);
    View::setBackgroundColor(m_scrollView, Style::background);
    m_scrollView->setPagingEnabled(false);
    m_scrollView->setGeometry(rect());
    // 752 covers the last row, which starts at 682 and is 50 tall so it ends at 732, plus 20 below
    // it to match the 20 above the head row.
    m_scrollView->setContentSize(QSizeF(ScreenMetrics::W(), Style::contentHeight));
    // Whatever identityType holds, the student rows are the ones built.
    addStudentScrollerCell();
}

void PublicPersonalinformationView::resizeEvent(QResizeEvent *)
{
    m_scrollView->setGeometry(rect());
}

ScrollerCell *PublicPersonalinformationView::ScrollerCellReturn(qreal y, int type, const QString &title,
                                                                qreal height)
{
    // Cells go into the scroller's content view so they move with scrolling, and they span the
    // screen width rather than the widget's.
    auto *cell = new ScrollerCell(QRectF(0, y, ScreenMetrics::W(), height).toRect(), type,
                                  m_scrollView->contentView());
    cell->titleLable()->setText(title);
    cell->titleLable()->setBackgroundColor(Qt::transparent);
    // A child added to a widget that is already visible stays hidden until it is shown, so each
    // cell is shown here.
    cell->show();
    return cell;
}

// Five groups 10 points apart; within a group each row starts 49 points below the one before.
void PublicPersonalinformationView::addStudentScrollerCell()
{
    const QString unfilled = QStringLiteral("未填写");
    touXCell = ScrollerCellReturn(20, ScrollerCell::TouXiang, QStringLiteral("头像"), Style::headRowHeight);
    nameCell = ScrollerCellReturn(110, ScrollerCell::Text, QStringLiteral("用户名"), Style::rowHeight);
    xingBieCell = ScrollerCellReturn(159, ScrollerCell::Push, QStringLiteral("性别"), Style::rowHeight);
    // Push rows show a placeholder until they are filled; the birthday row gets none here.
    xingBieCell->messageLable()->setText(unfilled);
    xingBieCell->mybutton()->textTag = QStringLiteral("性别");
    shengRiCell = ScrollerCellReturn(208, ScrollerCell::Push, QStringLiteral("生日"), Style::rowHeight);
    shengRiCell->mybutton()->textTag = QStringLiteral("生日");
    diZhiCell = ScrollerCellReturn(257, ScrollerCell::Push, QStringLiteral("我的地址"), Style::rowHeight);
    diZhiCell->messageLable()->setText(unfilled);
    diZhiCell->mybutton()->textTag = QStringLiteral("我的地址");
    // Groups are measured from the end of the group's last row: 257 + 50 + 10 gives 317, just as
    // 20 + 80 + 10 gives the 110 of the name row.
    phoneCell = ScrollerCellReturn(317, ScrollerCell::Show, QStringLiteral("我的手机"), Style::rowHeight);
    youXiangCell = ScrollerCellReturn(366, ScrollerCell::Text, QStringLiteral("我的邮箱"), Style::rowHeight);
    geRenJieShaoCell =
        ScrollerCellReturn(415, ScrollerCell::Text, QStringLiteral("个人介绍"), Style::rowHeight);
    yuanXiaoCell = ScrollerCellReturn(475, ScrollerCell::Text, QStringLiteral("所在院校"), Style::rowHeight);
    greadCell = ScrollerCellReturn(524, ScrollerCell::Push, QStringLiteral("我的年级"), Style::rowHeight);
    greadCell->messageLable()->setText(QStringLiteral("未选择"));
    greadCell->mybutton()->textTag = QStringLiteral("我的年级");
    teChangCell = ScrollerCellReturn(573, ScrollerCell::Show, QStringLiteral("专业特长"), Style::rowHeight);
    oldTimeCell =
        ScrollerCellReturn(633, ScrollerCell::Show, QStringLiteral("上次登入时间"), Style::rowHeight);
    zhuCeTimeCell = ScrollerCellReturn(682, ScrollerCell::Show, QStringLiteral("注册时间"), Style::rowHeight);
    // These are all four rows built as Text, and their message text is hidden.
    for (ScrollerCell *text : {nameCell, youXiangCell, geRenJieShaoCell, yuanXiaoCell})
        text->messageText()->hide();
}
