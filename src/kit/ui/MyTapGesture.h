#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <QPointer>

// A tap recogniser carrying integers, so one handler can tell which of many views was tapped.
class MyTapGesture : public TapGesture
{
    Q_OBJECT
public:
    using TapGesture::TapGesture;

    int section = 0;
    // A view the recogniser keeps with it (the recogniser holds it for as long as it lives).
    void setMyview(QWidget *view);
    QWidget *myview() const { return m_myview; }

private:
    QPointer<QWidget> m_myview;
};

// A long-press recogniser carrying a tag and a row index.
class myLongPressGesture : public LongPressGesture
{
    Q_OBJECT
public:
    using LongPressGesture::LongPressGesture;

    int index = 0;
};
