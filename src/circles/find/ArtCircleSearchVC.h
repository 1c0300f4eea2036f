#pragma once

#include "CircleRows.h"

#include "circles/CircleRequests.h"
#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/ui/Palette.h"

#include <QPointer>

class Button;
#include <QLineEdit>
class CircleJoin;

// Finding circles by name ("更多圈子" of the channel edit panel). Recommended circles under
// "热门推荐" until a search replaces them; a tap opens the circle's page, a private circle the
// user is not in after its password. Eight blank rows stand in until circles arrive.
class ArtCircleSearchVC : public PublicController,
                          public TableViewDataSource,
                          public TableViewDelegate,
                          public MyTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int placeholderRows = 8;
    struct Style
    {
        static constexpr qreal fieldHeight = 34;
        static constexpr qreal hotHeaderHeight = 38;
        static inline const QColor hotHeaderBackground = Palette::pageGrey;
        static inline const QColor red = Palette::accentRed;
        static inline const QString hotTitle = QStringLiteral("热门推荐");
        static inline const QString noName = QStringLiteral("请输入圈子名称");
        static inline const QString replyFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
        static inline const QString requestFailed = QStringLiteral("获取数据失败，请在良好网络环境下重试");
        static inline const QString wrongPassword = QStringLiteral("密码错误");
    };

    explicit ArtCircleSearchVC(QObject *parent = nullptr);
    ~ArtCircleSearchVC() override;

    QLineEdit *tvSearch() const { return m_tvSearch; }
    Button *btnSearch() const { return m_btnSearch; }
    MyTableview *tbData() const { return m_tbData; }
    // The rows on screen: the server's circles, else the blank stand-ins.
    const std::vector<CircleRows::Record> &shownRows() const;

    void search();
    void refreshData();
    CircleJoin *managers() const { return m_managers; }

    void NavButtonClick(Button *sender) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // MyTableViewDelegate
    void PullRefreshData() override { refreshData(); }
    void TheDrop_downRefreshData() override { refreshData(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createHotView();
    void send(const QString &name, const std::optional<QString> &userId);
    void rowsArrived(const CircleRequests::RecordResult &result);
    void openCircle(const CircleRows::Record &record);

    QPointer<QLineEdit> m_tvSearch;
    QPointer<Button> m_btnSearch;
    QPointer<MyTableview> m_tbData;
    std::vector<CircleRows::Record> m_arrDatasDefault;
    std::optional<std::vector<CircleRows::Record>> m_arrDatasService;
    CircleRequests *m_requests = new CircleRequests(this);
    CircleJoin *m_managers = nullptr;
};
