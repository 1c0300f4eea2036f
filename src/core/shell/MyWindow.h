#pragma once

#include "platform/ui/Window.h"

// The application's window. Every touch reaching it is broadcast first as "nScreenTouch" with
// {"data": the touch} (the voice recorder follows the finger with it); other events pass on
// without a post. The broadcast itself is the platform window's.
class MyWindow : public Window
{
    Q_OBJECT
public:
    explicit MyWindow(QWidget *parent = nullptr);
};
