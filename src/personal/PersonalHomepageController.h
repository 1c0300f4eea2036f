#pragma once

#include "PersonalRequests.h"

#include "core/base/PublicController.h"
#include "kit/ui/Palette.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>

class PubIconButton;
#include "platform/web/WebView.h"

// One user's home page: the server's page over the whole window under a floating back button.
// The page's callback links open the user's circles, album, follows and fans, or a video; only
// links from the configured servers, on a page from them, act.
class PersonalHomepageController : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor background = Qt::black;
        static inline const QColor backGlyph = Palette::salmon;
        static inline const QString back = QStringLiteral("<");
        static constexpr qreal backGlyphSize = 25;
        static constexpr QRectF backFrame{5, 28, 30, 30};
        static constexpr qreal statusBarHeight = 20;
        static inline const QString followsTitle = QStringLiteral("关注");
        static inline const QString fansTitle = QStringLiteral("粉丝");
    };

    explicit PersonalHomepageController(QObject *parent = nullptr);

    // The user whose page is shown; before the view loads.
    void setUserid(const QString &userId) { m_userid = userId; }
    QString userid() const { return m_userid; }
    void setUserName(const QString &name) { m_userName = name; }
    QString UserName() const { return m_userName; }

    // The page's address: the user's ID and the viewer's ("(null)" for nobody) as query values.
    QUrl pageUrl() const;
    WebView *personalWebView() const { return m_webView; }
    PubIconButton *backButton() const { return m_backButton; }

    // Back inside the page's history first, else off the stack.
    void backClick();
    // Whether the web view may load a main-frame navigation; a callback link acts here.
    bool shouldStartLoad(const QUrl &url);
    // Asks for the video and opens its page once the server has it.
    void loadVideoData(const QString &msgId);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void openLink(const QString &action, const QString &userId);
    void push(ViewController *screen);

    QString m_userid;
    QString m_userName;
    QPointer<WebView> m_webView;
    PubIconButton *m_backButton = nullptr;
    PersonalRequests *m_requests = nullptr;
};
