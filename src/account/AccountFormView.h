#pragma once

#include "platform/ui/BoxView.h"

// The background of an account form: a press that reaches it (outside its fields and buttons)
// ends editing of the whole form, which hides the keyboard.
class AccountFormView : public BoxView
{
    Q_OBJECT
public:
    using BoxView::BoxView;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
