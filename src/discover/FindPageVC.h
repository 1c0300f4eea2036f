#pragma once

#include "core/shell/TabRootController.h"

// The discover tab's root ("发现"): news, academies, materials and tutorials under a four-segment
// control; the left bar button opens the side drawer. Its level-rights row opens the page on the
// application server.
class FindPageVC : public TabRootController
{
    Q_OBJECT
public:
    explicit FindPageVC(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
    QString levelRightsBase() const override;
};
