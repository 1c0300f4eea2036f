#include "ServerFixture.h"

#include "net/request/RequestQueue.h"
#include "platform/services/AppConfig.h"

ServerFixture::ServerFixture(int deadlineMs)
{
    m_server.start();
    AppConfig::instance().setServerBase(m_server.serverUrl());
    if (deadlineMs > 0)
        RequestQueue::setTimeout(deadlineMs);
}

ServerFixture::~ServerFixture()
{
    RequestQueue::setTimeout(RequestQueue::kDefaultTimeout);
}
