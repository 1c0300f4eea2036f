#pragma once

#include "ComposerParts.h"

#include "platform/ui/scroll/WeakDelegate.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

class PostStepBar;

class NextPostViewDelegate
{
public:
    virtual ~NextPostViewDelegate() = default;
    // The chosen labels: {"ID", "ParentType", "LabelItem"}.
    virtual void ClickPublishButton(const QVariantMap &labels) = 0;
};

// The label step of a question or rating post: "添加标签" over the label panel; "发布" hands the
// choice back and hides the step, "<" hides it keeping the choice.
class NextPostView : public QWidget
{
    Q_OBJECT
public:
    NextPostView(const QRect &frame, bool isWenDa, QWidget *parent = nullptr);
    ~NextPostView() override;

    bool isWenDa() const { return m_isWenDa; }
    void setDelegate(NextPostViewDelegate *delegate) { m_delegate.set(delegate); }
    PostStepBar *bar() const { return m_bar; }
    PostLabelPanel *shaiXuanLieBiaoView() const { return m_panel.get(); }

private:
    void publish();

    bool m_isWenDa;
    PostStepBar *m_bar = nullptr;
    std::unique_ptr<PostLabelPanel> m_panel;
    WeakDelegate<NextPostViewDelegate> m_delegate;
};
