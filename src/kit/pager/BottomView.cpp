/*
 * Only the constructor; a page starts unshown, with no owner, callback or record.
 */
#include "BottomView.h"

BottomView::BottomView(QWidget *parent) : QWidget(parent) {}
