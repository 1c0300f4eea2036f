#pragma once

#include <QList>
#include <QUrl>

#include <memory>

// Hands an address to the system (a telephone number to dial, a page to show). The app asks the
// installed opener; with none installed nothing opens. The system's own lives in the UI layer;
// tests and the demo may install the recording stand-in.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when the system took the address.
    virtual bool openUrl(const QUrl &url) = 0;

    // The installed opener, or nullptr.
    static UrlOpener *current();
    // Replaces the installed opener (nullptr: none).
    static void install(std::unique_ptr<UrlOpener> opener);
};

// Opens nothing; keeps every address it was given, in order.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        m_opened << url;
        return true;
    }
    const QList<QUrl> &opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};
