#pragma once

#include "ExamRequests.h"
#include "ExamSubjectiveListModel.h"

#include "kit/list/PagedListHost.h"

#include <QPointer>
#include <QWidget>

class MyTableview;
class NoContentTipsView;
class ViewController;

// One paper list of the test entry, objective (0) or subjective (1) papers of one subject: paged
// by 20 with pulls, one section per paper, the empty tip in front. A row opens its test on the
// owning screen's stack (sign-in first when nobody is signed in); an accepted objective hand-in
// reloads the objective list from page 1.
class KExamOBJandSUBTableView : public QWidget, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr QSizeF tipSize{220, 110};
        static constexpr qreal tipBottomRoom = 49; // the tip is centred above this
        static constexpr qreal headerHeight = 9.9;
        static constexpr qreal footerHeight = 0.1;
    };

    explicit KExamOBJandSUBTableView(const QRect &frame, QWidget *parent = nullptr);

    int tableType() const { return m_tableType; }
    void setTableType(int type) { m_tableType = type; }
    int subjectID() const { return m_subjectID; }
    void setSubjectID(int subjectID) { m_subjectID = subjectID; }
    void setSuperDelegate(ViewController *owner) { m_superDelegate = owner; }

    // Builds the table and tip on first use and asks for page 1.
    void loadViewData();

    const QList<ExamSubjectiveListModel> &dataArray() const { return m_dataArray; }
    // The page asked for last, 1 before any.
    int pageIndex() const;
    MyTableview *table() const { return m_table; }
    NoContentTipsView *tipView() const { return m_tip; }
    PagedListHost &host() { return m_host; }

    // Table.
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    qreal heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sendPage(const PageRequest &request);
    ExamRequests::PaperKind kind() const;
    void openPaper(const ExamSubjectiveListModel &paper);

    int m_tableType = 0;
    int m_subjectID = 0;
    QPointer<ViewController> m_superDelegate;
    QList<ExamSubjectiveListModel> m_dataArray;
    PagedListHost m_host;
    ExamRequests *m_requests;
    MyTableview *m_table = nullptr;
    NoContentTipsView *m_tip = nullptr;
};
