/*
 * Drives one school's web page: its address, its bar title, its share content and its reaction to
 * links the page tries to open. The constructor gives DiscoverWebPage the school collect actions,
 * then the item ID and a share maker that reads shareUrl and shareText only when sharing happens.
 * viewDidLoad loads webUrl and puts an AcademyTitleLabel in the bar. shouldStartLoad takes the
 * collect state and the name from trusted callback links, and showName copies that name onto the
 * label.
 */
#include "KAcademyWebView.h"

#include "DiscoverAddress.h"
#include "DiscoverLinks.h"

#include "core/web/WebPageSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"

#include <QFontMetricsF>
#include <QJsonValue>
#include <QPainter>

namespace {
// The school's name, cut in the middle when it is too long for the bar.
class AcademyTitleLabel : public Label
{
protected:
    void drawTextInRect(QPainter &painter, const QRectF &rect) override
    {
        painter.setFont(font());
        painter.setPen(textColor());
        // Long names keep their start and end with an ellipsis in the middle, fitted to the
        // label's width.
        const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideMiddle, rect.width());
        painter.drawText(rect, Qt::AlignCenter, shown);
    }
};

DiscoverWebPage::Setup academyPageSetup()
{
    DiscoverWebPage::Setup setup;
    setup.actions.collect =
        std::pair{DiscoverRequests::ItemAction::CollectSchool, DiscoverRequests::ItemAction::UncollectSchool};
    return setup;
}
} // namespace

KAcademyWebView::KAcademyWebView(const QString &schoolID, const QString &sdURL, QObject *parent)
    : DiscoverWebPage(academyPageSetup(), parent), m_schoolID(schoolID), m_sdURL(sdURL)
{
    actions()->setItemId(schoolID);
    // The lambda runs at share time, so it uses whatever school name is known by then.
    actions()->setShareContent([this] { return DiscoverPageActions::ShareContent{shareUrl(), shareText()}; });
}

QUrl KAcademyWebView::webUrl() const
{
    // A link's own address already names the school.
    if (m_sdURL.contains(QStringLiteral("SchoolID")))
        return QUrl(m_sdURL);
    // The check above is case-sensitive, so an address with only a lowercase "schoolid" comes here
    // and gets both items set.
    return DiscoverAddress::withItemsSet(
        QUrl(m_sdURL), {{QStringLiteral("schoolid"), m_schoolID}, {QStringLiteral("UserID"), viewerId()}});
}

QUrl KAcademyWebView::shareUrl() const
{
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/academy/academy.html")),
        {{QStringLiteral("SchoolID"), m_schoolID}, {QStringLiteral("ExternalAccess"), QStringLiteral("1")}});
}

QString KAcademyWebView::shareText() const
{
    // With no name yet, this gives "#院校#无名称"; a name that is empty text gives just "#院校#".
    return QStringLiteral("#院校#%1").arg(m_schoolName ? *m_schoolName : QStringLiteral("无名称"));
}

void KAcademyWebView::viewDidLoad()
{
    DiscoverWebPage::viewDidLoad();
    webView()->load(webUrl());
    SetNavStateTitle(QString(), Style::red, QColor(), WebPageSupport::Style::back, Style::red, QColor(),
                     QStringLiteral("p"), Style::red, QColor(), false);
    m_navTitleLabel = new AcademyTitleLabel;
    m_navTitleLabel->resize(Style::titleSize.toSize());
    m_navTitleLabel->setTextAlignment(Qt::AlignCenter);
    m_navTitleLabel->setTextColor(Style::red);
    navigationItem()->setTitleView(m_navTitleLabel);
    showName();
}

void KAcademyWebView::showName()
{
    // Skipped while no label exists yet, e.g. for a link handled before viewDidLoad; the call at
    // load then shows the stored name.
    if (m_navTitleLabel)
        m_navTitleLabel->setText(m_schoolName.value_or(QString()));
}

bool KAcademyWebView::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(webView(), url, PageCallbackLink::JsonEnd::FirstBrace);
    // A link that needs no callback handling gets its decision straight from the reading.
    if (const std::optional<bool> answer = reading.ordinaryAnswer())
        return *answer;
    if (reading.link->opensAsPage())
        return true;
    // An untrusted callback link is refused without touching the collect state or the name.
    if (reading.trusted) {
        const PageCallbackLink &link = *reading.link;
        actions()->setCollectState(link.isCollection());
        // Only text names the school; a link without one (or with another value) leaves none.
        const QJsonValue name = link.json().value(QStringLiteral("Name"));
        m_schoolName = name.isString() ? std::optional<QString>(name.toString()) : std::nullopt;
        showName();
    }
    // Callback links that were acted on, and untrusted ones, never load in the view.
    return false;
}
