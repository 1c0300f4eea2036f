#pragma once

#include "CommonHelper.h"

#include "net/request/RequestResult.h"

#include <QString>

#include <functional>

// How a page's action row (collect, report, delete) answers its request: no reply shows the
// failure text; a refusal changes and shows nothing; success ("10000") runs done, then shows the
// success text. Each text shows for 1 s.
inline std::function<void(const RequestResult<NoPayload> &)>
actionReplyToasts(const QString &success, const QString &failure, std::function<void()> done)
{
    return [success, failure, done](const RequestResult<NoPayload> &result) {
        if (!result.replied) {
            CommonHelper::showAlertWithMsg(failure, 1);
            return;
        }
        if (!result.succeeded())
            return;
        if (done)
            done();
        CommonHelper::showAlertWithMsg(success, 1);
    };
}
