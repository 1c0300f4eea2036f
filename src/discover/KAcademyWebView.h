#pragma once

#include "DiscoverWebPage.h"

#include "kit/ui/Palette.h"

#include <QPointer>
#include <QUrl>

#include <optional>

class Label;

// The page of one academy (school): the server's page under a bar with back, the school's name
// as the page reports it, and share. The share panel collects or takes back the school. Cookies
// and the page cache are cleared before every link decision.
class KAcademyWebView : public DiscoverWebPage
{
    Q_OBJECT
public:
    struct Style
    {
        // Wide enough for a school's whole name between the back and share buttons, also at 320 points.
        static inline const QSizeF titleSize{200, 35};
        static inline const QColor red = Palette::accentRed;
    };

    // sdURL: the academy page on the server web root, or the address of the callback link that
    // opened the page (which holds "SchoolID" and loads unchanged).
    KAcademyWebView(const QString &schoolID, const QString &sdURL, QObject *parent = nullptr);

    QString schoolID() const { return m_schoolID; }
    QString sdURL() const { return m_sdURL; }
    QUrl webUrl() const;
    QUrl shareUrl() const;
    QString shareText() const;
    std::optional<QString> schoolName() const { return m_schoolName; }
    Label *navTitleLabel() const { return m_navTitleLabel; }

protected:
    void viewDidLoad() override;
    bool shouldStartLoad(const QUrl &url) override;

private:
    void showName();

    QString m_schoolID;
    QString m_sdURL;
    std::optional<QString> m_schoolName;
    QPointer<Label> m_navTitleLabel;
};
