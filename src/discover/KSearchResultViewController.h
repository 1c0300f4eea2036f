#pragma once

#include "SearchRequests.h"

#include "core/base/PublicController.h"
#include "kit/list/PagedListHost.h"

#include <QPointer>
#include <QStringList>

class NoContentTipsView;
class ScrollView;

// What every search result list does: pages of one Action for one word, 20 a page. The first page
// loads as the list opens; a pull-down starts again from page 1 and every pull-up asks for the next
// page. A reply whose "Code" is not "10000" or whose "Value" is no JSON object counts as failed:
// rows and page stay. A later page is dropped when it is empty or repeats the page taken last (the
// same repeat keys in the same order); the next pull-up asks for it again. The tip shows the list's
// empty text while it holds no rows. Only the newest request of the list applies.
class KSearchResultViewController : public PublicController
{
    Q_OBJECT
public:
    struct Kind
    {
        QString repeatKey; // reply key whose text tells a repeated page
        QString emptyText;
        bool logsFailures = true;
    };

    KSearchResultViewController(const QString &action, const QString &searchKey, const Kind &kind,
                                QObject *parent = nullptr);

    QString action() const { return m_action; }
    QString searchKey() const { return m_searchKey; }
    // The page a pull-up asks for.
    int pageIndex() const { return m_paging->pageIndex() + 1; }
    PagedListHost *paging() const { return m_paging; }
    NoContentTipsView *noContentTipsView() const { return m_noContentTipsView; }
    // The grid or table shown.
    virtual ScrollView *listView() const = 0;

    // Pull-up: the next page. Pull-down: page 1 again.
    void loadData();
    void headerLoadData();

protected:
    void viewDidLoad() override;
    // Builds the list view and attaches it to paging() with the tip.
    virtual void setupListView() = 0;
    // The rows held from first on are new (0: all replaced): turn them into the list's models.
    virtual void takeRows(int first) = 0;
    virtual SearchRequests::MaterialKind materialKind() const
    {
        return SearchRequests::MaterialKind::Pictures;
    }
    // The tip, made by viewDidLoad before setupListView.
    void makeTip();

private:
    void sendPage(const PageRequest &request);
    bool pageIsNew(const QVariantList &page) const;
    QStringList repeatKeys(const QVariantList &page) const;

    QString m_action;
    QString m_searchKey;
    Kind m_kind;
    PagedListHost *m_paging = nullptr;
    SearchRequests *m_requests = nullptr;
    QPointer<NoContentTipsView> m_noContentTipsView;
    QStringList m_lastKeys; // of the page taken last
};
