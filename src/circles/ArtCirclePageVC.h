#pragma once

#include "core/shell/TabRootController.h"

// The circles tab's root ("艺圈"): themes, questions and public rating under a three-segment
// control; the left bar button opens the side drawer, and swipes move the tab (opening the drawer
// from the left edge).
class ArtCirclePageVC : public TabRootController
{
    Q_OBJECT
public:
    explicit ArtCirclePageVC(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};
