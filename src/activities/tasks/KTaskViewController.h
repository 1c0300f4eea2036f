#pragma once

#include "KTaskCell.h"
#include "KTaskModel.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"

#include <QPointer>

class NoContentTipsView;
class TaskRequests;

// "塔墨任务": the tasks the server sets the signed-in user, loaded once when the screen loads.
// A row's button opens the screen on which the task is done; the record-a-video task runs the
// app's video upload chain (addVideo).
class KTaskViewController : public PublicController,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public TaskCellBtnClickDelegate
{
    Q_OBJECT
public:
    enum MissionType
    {
        Invitation = 10,
        Profile = 20,
        Recording = 30,
        HotThemes = 40,
        Tests = 50
    };

    explicit KTaskViewController(QObject *parent = nullptr);

    MyTableview *tableView() const { return m_tableView; }
    const QList<KTaskModel> &taskDataArr() const { return m_tasks; }
    NoContentTipsView *noContentTipsView() const { return m_noContentTipsView; }

    // Starts the task video: the recorder, the composer, then the upload.
    void addVideo();

    void NavButtonClick(Button *sender) override;
    void TaskCellBtnClick(const KTaskModel &task) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loadTasks();
    void push(ViewController *screen);

    QList<KTaskModel> m_tasks;
    TaskRequests *m_requests = nullptr;
    QPointer<MyTableview> m_tableView;
    QPointer<NoContentTipsView> m_noContentTipsView;
};
