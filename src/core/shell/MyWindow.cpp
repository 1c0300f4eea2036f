/*
 * Builds the application window with a white background; touch broadcasting belongs to the
 * platform window.
 */
#include "MyWindow.h"

#include "platform/ui/View.h"

MyWindow::MyWindow(QWidget *parent) : Window(parent)
{
    View::setBackgroundColor(this, Qt::white);
}
