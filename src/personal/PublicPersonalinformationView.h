#pragma once

#include "kit/ui/Palette.h"

#include <QWidget>

class MyTouchScroller;
class ScrollerCell;

// The profile editor's scrolling list of rows: head, name, sex, birthday, address, phone, mail,
// introduction, school, grade, specialty, last sign-in and registration, in five groups. It only
// lays the rows out with their titles and first values; the editor owns what they do.
class PublicPersonalinformationView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal contentHeight = 752;
        static constexpr qreal headRowHeight = 80;
        static constexpr qreal rowHeight = 50;
        static inline const QColor background = Palette::formGrey;
    };

    // identityType 0: the student layout, the only one there is.
    PublicPersonalinformationView(const QRect &frame, int identityType, QWidget *parent = nullptr);

    int identityType() const { return m_identityType; }
    MyTouchScroller *scrollView() const { return m_scrollView; }

    ScrollerCell *touXCell = nullptr;
    ScrollerCell *nameCell = nullptr;
    ScrollerCell *xingBieCell = nullptr;
    ScrollerCell *shengRiCell = nullptr;
    ScrollerCell *diZhiCell = nullptr;
    ScrollerCell *phoneCell = nullptr;
    ScrollerCell *youXiangCell = nullptr;
    ScrollerCell *geRenJieShaoCell = nullptr;
    ScrollerCell *yuanXiaoCell = nullptr;
    ScrollerCell *greadCell = nullptr;
    ScrollerCell *teChangCell = nullptr;
    ScrollerCell *oldTimeCell = nullptr;
    ScrollerCell *zhuCeTimeCell = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addStudentScrollerCell();
    ScrollerCell *ScrollerCellReturn(qreal y, int type, const QString &title, qreal height);

    int m_identityType = 0;
    MyTouchScroller *m_scrollView = nullptr;
};
