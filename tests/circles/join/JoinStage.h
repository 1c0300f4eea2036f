#pragma once

// A window with a signed-in user (or none) whose current user object is filled, as after sign-in,
// and the local server answering with the sample replies.

#include "ScreenStage.h"

#include "net/session/MyMessageObject.h"

namespace JoinTest {

struct Stage : ScreenStage
{
    explicit Stage(const QString &user, qreal width = 375) : ScreenStage(user, width)
    {
        storeProfile(user);
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(user);
    }
    ~Stage() { MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString()); }
};

} // namespace JoinTest
