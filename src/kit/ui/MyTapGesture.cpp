#include "MyTapGesture.h"

void MyTapGesture::setMyview(QWidget *view)
{
    m_myview = view;
    // Held strongly: a parentless view lives with the recogniser.
    if (view && !view->parent())
        view->setParent(this->view());
}
