#pragma once

#include "platform/ui/BoxView.h"

// The background of an account form: a touch that reaches it (outside its fields and buttons) and
// lifts over it ends editing of the whole form, which hides the keyboard. Not at the press: a
// press at the screen's edge may begin a back swipe, which leaves the editing alone unless it
// completes (the swipe's lift never reaches the form).
class AccountFormView : public BoxView
{
    Q_OBJECT
public:
    using BoxView::BoxView;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
