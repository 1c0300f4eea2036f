#pragma once

#include "SettingsCache.h"

#include "core/base/MasterForMyController.h"
#include "kit/ui/Palette.h"

#include <QPointer>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
class MyButton;
#include "kit/form/ScrollerCell.h"
#include "kit/list/MyTouchScroller.h"

// "软件设置": the banner, the version and four rows: feedback, the cache with its size (cleared
// after a confirmation), the customer-service number (dialled after a confirmation) and the
// agreement page. The cache is measured and cleared off the main thread.
class AppSettingVC : public MasterForMyController
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor background = Palette::formGrey;
        static inline const QColor title = Palette::textGrey;
        static inline const QColor backGlyph = Palette::accentRed;
        static inline const QColor versionText{76, 76, 76};
        static constexpr qreal bannerTop = 20;
        static constexpr qreal versionHeight = 20;
        static constexpr qreal versionFontSize = 15;
        static constexpr qreal contentHeight = 358;
        static constexpr qreal rowHeight = 50;
        static constexpr qreal minimumClear = 0.1;
        static constexpr int clearAlertTag = 1001;
        static inline const QString banner = QStringLiteral("UI_软件设置_log.png");
        static inline const QString screenTitle = QStringLiteral("软件设置");
        static inline const QString feedbackRow = QStringLiteral("意见反馈");
        static inline const QString cacheRow = QStringLiteral("清除缓存");
        static inline const QString serviceRow = QStringLiteral("客服电话");
        static inline const QString aboutRow = QStringLiteral("关于软件");
        static inline const QString callQuestion = QStringLiteral("是否拨打客服电话");
        static inline const QString nothingToClear = QStringLiteral("没有可清除缓存");
        static inline const QString agreementPath = QStringLiteral("/MobileWeb/Agreement/Agreement.html");
    };

    explicit AppSettingVC(QObject *parent = nullptr);

    ScrollerCell *yijianCell() const { return m_yijianCell; }
    ScrollerCell *clearHCCell() const { return m_clearHCCell; }
    ScrollerCell *kefuCell() const { return m_kefuCell; }
    ScrollerCell *guanyuCell() const { return m_guanyuCell; }
    Label *banbenLable() const { return m_banbenLable; }
    // The last figure measured, in megabytes; negative before the first one arrived.
    float cacheSize() const { return m_cacheSize; }
    // The cache work under way (a measuring or a clearing).
    bool isCacheBusy() const { return m_busy > 0; }

    void NavButtonClick(Button *sender) override;

    // The figure as the row shows it.
    static QString sizeText(float megabytes);
    // The number dialled, when it is one: digits with an optional leading "+" and "-" or spaces.
    static bool isDialable(const QString &number);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void createView();
    void createScrollerView();
    void addScrollerCell();
    ScrollerCell *ScrollerCellReturn(qreal top, int type);
    void layoutViews();
    void myButtonClick(MyButton *button);
    void cellButtonClick();
    // Measures off the main thread; then runs shown(size) on the main thread while the screen lives.
    void measureCache(std::function<void(float)> shown);
    void cacheMeasured(float size);
    void askToClear(float size);
    void clearCaches();
    void clearCacheSuccess(float size);
    void alertConfirm(const QString &message);

    QPointer<ImageView> m_imageView;
    QPointer<Label> m_banbenLable;
    QPointer<MyTouchScroller> m_scrollView;
    QPointer<ScrollerCell> m_yijianCell;
    QPointer<ScrollerCell> m_clearHCCell;
    QPointer<ScrollerCell> m_kefuCell;
    QPointer<ScrollerCell> m_guanyuCell;
    float m_cacheSize = -1;
    int m_busy = 0;
};
