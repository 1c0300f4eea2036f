#pragma once

#include "platform/ui/Button.h"

// A plain button that carries a text tag (settings rows keep their title in it) and a count.
class MyButton : public Button
{
    Q_OBJECT
public:
    using Button::Button;

    int pageCount = 0;
    QString textTag;
};
