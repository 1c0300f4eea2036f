#pragma once

#include "PublicController.h"

// The base of the personal-centre screens (account safety, password, phone binding, settings,
// profile): their content starts below an opaque navigation bar, which they always show.
class MasterForMyController : public PublicController
{
    Q_OBJECT
public:
    explicit MasterForMyController(QObject *parent = nullptr) : PublicController(parent) {}

protected:
    // After the base set-up: the bar is shown (animated) and made opaque.
    void viewDidLoad() override;
};
