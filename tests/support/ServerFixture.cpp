#include "ServerFixture.h"

#include <algorithm>

#include "Waits.h"

#include "net/request/FormRequest.h"
#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"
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

QString ServerFixture::samplesFolder()
{
    return QStringLiteral(TAMOR_SOURCE_DIR "/testserver/samples");
}

bool ServerFixture::nothingPostedWithin(int ms)
{
    const auto posts = [this] {
        const QList<RecordedRequest> requests = m_server.requests();
        return std::count_if(requests.cbegin(), requests.cend(),
                             [](const RecordedRequest &r) { return r.method == QLatin1String("POST"); });
    };
    const auto before = posts();
    return Waits::holdsFor(ms, [&posts, before] { return posts() == before; });
}

bool ServerFixture::nothingSentWithin(int ms)
{
    const int before = m_server.requestCount();
    return Waits::holdsFor(ms, [this, before] { return m_server.requestCount() == before; });
}
