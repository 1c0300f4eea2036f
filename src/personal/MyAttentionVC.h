#pragma once

#include "MyAttentionModel.h"
#include "PersonalRequests.h"

#include "core/base/MasterForMyController.h"
#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"
#include "kit/ui/Palette.h"

#include <QList>

class Label;

// The users a user follows ("关注") or who follow the user ("粉丝"), twenty a page; its opener sets
// the title, the Action and, for another user, that user's ID. A row opens the user's home page.
class MyAttentionVC : public MasterForMyController,
                      public TableViewDataSource,
                      public TableViewDelegate,
                      public MyTableViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor title = Palette::textGrey;
        static inline const QColor backGlyph = Palette::accentRed;
        static inline const QColor footerText = Palette::barGrey;
        static constexpr qreal footerHeight = 60;
        static constexpr qreal footerFontSize = 14;
        static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
        static constexpr double toastSeconds = 1.0;
    };
    static QString followsAction() { return PersonalRequests::followsAction(); }
    static QString fansAction() { return PersonalRequests::fansAction(); }

    explicit MyAttentionVC(QObject *parent = nullptr);

    void setActionNum(const QString &action) { m_actionNum = action; }
    QString actionNum() const { return m_actionNum; }
    // Whose list; empty means the signed-in user's.
    void setTpUserID(const QString &userId) { m_tpUserID = userId; }
    QString tpUserID() const { return m_tpUserID; }

    MyTableview *table() const { return m_table; }
    Label *footerLabel() const { return m_footer; }
    const QList<MyAttentionModel> &arrData() const { return m_rows; }
    int pageIndex() const { return m_host.pageIndex(); }

    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    // The pulls check the network before the host asks for a page.
    void PullRefreshData() override;
    void TheDrop_downRefreshData() override;

protected:
    void viewDidLoad() override;
    // The list fills the view, which shrinks under the opaque bar.
    void viewDidLayoutSubviews() override;

private:
    void sendPage(const PageRequest &request);
    QString ownerId() const;

    QString m_actionNum;
    QString m_tpUserID;
    PagedListHost m_host;
    QList<MyAttentionModel> m_rows;
    PersonalRequests *m_requests = nullptr;
    MyTableview *m_table = nullptr;
    Label *m_footer = nullptr;
};
