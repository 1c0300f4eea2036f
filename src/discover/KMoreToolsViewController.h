#pragma once

#include "core/base/PublicController.h"

// "更多工具": a screen with only its navigation bar, whose back glyph pops it.
class KMoreToolsViewController : public PublicController
{
    Q_OBJECT
public:
    explicit KMoreToolsViewController(QObject *parent = nullptr);

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
};
