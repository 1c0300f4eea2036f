/*
 * Signs the user out of the outside kits and sends the server notice; the two functions share no
 * state and can run in either order.
 */
#include "AccountSignOut.h"

#include "core/common/CommonHelper.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"

void AccountSignOut::forgetExternalAccountsAndPushDevice()
{
    ShareKit &share = Kits::share();
    // Only these two platforms are checked, and an authorisation that is not held is left alone.
    for (const quint64 platform : {SharePlatform::QQ, SharePlatform::SinaWeibo}) {
        if (share.hasAuthorized(platform))
            share.cancelAuthorize(platform);
    }
    if (!Kits::push().isUnregistered())
        Kits::push().unregisterDevice();
}

void AccountSignOut::tellServer()
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    if (userId)
        CommonHelper::tellserverimloginedWithUserID(*userId, true, nullptr);
}
