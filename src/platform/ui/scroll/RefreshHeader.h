#pragma once

#include "RefreshControl.h"

// The pull-down control above the content of a scroll view; creating one attaches it.
class RefreshHeader : public RefreshControl
{
    Q_OBJECT
public:
    explicit RefreshHeader(ScrollView *scrollView);

protected:
    qreal contentTop() const override;
    bool isPulledPastTrigger(QPointF offset) const override;
    qreal refreshingInset() const override;
    QPointF refreshingOffset() const override;
};
