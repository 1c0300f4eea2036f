#pragma once

#include "core/base/PublicController.h"

// "院校推荐": the college recommendation form.
class KVolunteerViewController : public PublicController
{
    Q_OBJECT
public:
    explicit KVolunteerViewController(QObject *parent = nullptr);

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
};
