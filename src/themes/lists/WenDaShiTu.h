#pragma once

#include "LabelledThemeList.h"

// Questions and answers of every circle, by label: the circles tab's "问答".
class WenDaShiTu : public LabelledThemeList
{
    Q_OBJECT
public:
    explicit WenDaShiTu(const QRect &frame, QWidget *parent = nullptr);

    // The circles tab that hosts the list.
    void setAcpVC(ViewController *host) { setSuperController(host); }
};
