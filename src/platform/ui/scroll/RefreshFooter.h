#pragma once

#include "RefreshControl.h"

// The pull-up control after the end of a scroll view's content (at the bottom of the view when
// the content is shorter); creating one attaches it. Hide it when there is nothing more to load.
class RefreshFooter : public RefreshControl
{
    Q_OBJECT
public:
    explicit RefreshFooter(ScrollView *scrollView);

protected:
    qreal contentTop() const override;
    bool isPulledPastTrigger(QPointF offset) const override;
    qreal refreshingInset() const override;
    QPointF refreshingOffset() const override;
};
