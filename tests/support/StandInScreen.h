#pragma once

#include "core/base/PublicController.h"

// A titled screen that keeps what it was opened with (an address, a user ID), for tests that
// follow a tap to the screen it opens without building that screen.
class StandInScreen : public PublicController
{
    Q_OBJECT
public:
    explicit StandInScreen(const QString &title, const QString &detail = QString(),
                           QObject *parent = nullptr);

    QString screenTitle() const { return m_title; }
    QString detail() const { return m_detail; }

    // The back glyph leaves.
    void NavButtonClick(Button *sender) override;

    // Makes the drawer's and the push alerts' screens of other parts stand-ins titled as their
    // rows ("动态消息", "用户权限" with its address, "用户邀请", "软件设置", a user's home with the
    // user ID); the points pages stay as start-up set them.
    static void installIntoDrawerScreens();

protected:
    void viewDidLoad() override;

private:
    QString m_title;
    QString m_detail;
};
