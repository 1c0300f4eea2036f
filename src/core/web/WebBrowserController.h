#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QProgressBar>
#include <QUrl>

// The in-app web browser: a page under a title button showing the source's name and an icon-font
// back button, with a thin loading bar along the top while a page loads (when asked for).
class WebBrowserController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kBackTag = 110;
    static constexpr int kTitleTag = 111;

    struct Style
    {
        static constexpr qreal titleOffset = 200; // the title button sits at (view width - 200) / 2
        static constexpr QSizeF titleSize{80, 44};
        static constexpr QSizeF backSize{26, 26};
        static constexpr qreal backGlyphSize = 25;
        static constexpr int loadingBarHeight = 2;
        static inline const QColor loadingBar = Palette::accentRed;
        static inline const QColor text = Palette::textGrey;
    };

    explicit WebBrowserController(const QUrl &url, QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    QString SourceName() const { return m_sourceName; }
    void setSourceName(const QString &name) { m_sourceName = name; }
    // Shows the loading bar while pages load; set before the browser is shown.
    void setShowsLoadingBar(bool shows) { m_showsLoadingBar = shows; }
    bool showsLoadingBar() const { return m_showsLoadingBar; }

    WebView *webView() const { return m_webView; }
    QProgressBar *loadingBar() const { return m_loadingBar; }
    Button *titleButton() const { return m_titleButton; }
    Button *backButton() const { return m_backButton; }

    // Builds the opaque bar's title button and back button; run at the end of loading the view.
    void createTopNavTitle();
    // Tag 110 closes the browser.
    virtual void NavButtonClick(Button *sender);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QUrl m_url;
    QString m_sourceName;
    bool m_showsLoadingBar = false;
    QPointer<WebView> m_webView;
    QPointer<QProgressBar> m_loadingBar;
    QPointer<Button> m_titleButton;
    QPointer<Button> m_backButton;
};
