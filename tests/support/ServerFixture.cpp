#include "ServerFixture.h"

#include "Waits.h"

#include "net/request/FormRequest.h"
#include "net/request/SessionClient.h"
#include "platform/services/AppConfig.h"

ServerFixture::ServerFixture(int transferTimeoutMs)
{
    m_server.start();
    AppConfig::instance().setServerBase(m_server.serverUrl());
    if (transferTimeoutMs > 0) {
        FormRequest::setTransferTimeout(transferTimeoutMs);
        SessionClient::setTransferTimeout(transferTimeoutMs);
    }
}

ServerFixture::~ServerFixture()
{
    FormRequest::setTransferTimeout(FormRequest::kDefaultTransferTimeout);
    SessionClient::setTransferTimeout(SessionClient::kDefaultTransferTimeout);
}

QString ServerFixture::samplesFolder()
{
    return QStringLiteral(TAMOR_SOURCE_DIR "/testserver/samples");
}

bool ServerFixture::nothingSentWithin(int ms)
{
    const int before = m_server.requestCount();
    return Waits::holdsFor(ms, [this, before] { return m_server.requestCount() == before; });
}
