#pragma once

#include "KTaskModel.h"

#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/WeakDelegate.h"

class BoxView;
class Button;
class KCustomProgress;
class Label;

// Receiver of a row's button.
class TaskCellBtnClickDelegate
{
public:
    virtual ~TaskCellBtnClickDelegate() = default;
    virtual void TaskCellBtnClick(const KTaskModel &task) = 0;
};

// A row of the task list (70 pt): the icon glyph in its colour, the name, the progress bar and
// count when the task has a maximum, the description and the action button.
class KTaskCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit KTaskCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setTaskModel(const KTaskModel &task);
    const KTaskModel &taskModel() const { return m_task; }
    void setDelegate(TaskCellBtnClickDelegate *delegate) { m_delegate.set(delegate); }

    Label *iconLabel() const { return m_icon; }
    Label *titleLabel() const { return m_title; }
    KCustomProgress *progressView() const { return m_progress; }
    Label *countLabel() const { return m_count; }
    Label *contentLabel() const { return m_content; }
    Button *taskButton() const { return m_button; }

protected:
    void layoutContentView() override;

private:
    KTaskModel m_task;
    WeakDelegate<TaskCellBtnClickDelegate> m_delegate;
    Label *m_icon = nullptr;
    Label *m_title = nullptr;
    KCustomProgress *m_progress = nullptr;
    Label *m_count = nullptr;
    Label *m_content = nullptr;
    Button *m_button = nullptr;
    BoxView *m_line = nullptr;
};
