#pragma once

#include "VideoRequests.h"
#include "kit/pager/QDTabbarNounView.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class PublicController;
class QProgressBar;
class videoScrollView;

// The entertainment segment of the videos tab: label tabs, the hot label "热门" first, over one
// video page per label, and the thin progress line of the user's own upload. The labels come from
// the label cache while it is fresh, otherwise from "6003"; a failed or empty answer is asked for
// again by requestVideoListIfNeeded() until the tabs exist.
class EntertainmentVideoView : public QWidget, public QDTabbarNounViewDelegate
{
    Q_OBJECT
public:
    explicit EntertainmentVideoView(const QRect &frame, QWidget *parent = nullptr);
    ~EntertainmentVideoView() override;

    // The screen that pushes the video pages and presents sign-in.
    void setSuperViewController(PublicController *controller) { m_superViewController = controller; }

    // Asks for the labels when the tabs do not exist yet and no request is under way.
    void requestVideoListIfNeeded();

    // The upload's progress line; all three do nothing until the tabs exist.
    void setProgressHidden(bool hidden);
    void setProgressNumber(double fraction);
    void RefreshScorllView();

    QList<QVariantMap> labelList() const { return m_labelList; }
    QDTabbarNounView *tabView() const { return m_tabView; }
    videoScrollView *selectedPage() const;
    QProgressBar *progressLine() const { return m_progress; }

    void backSelectScrollView(BottomView *view, BottomView *oldView) override;

private:
    void requestVideoList();
    void labelsArrived(const VideoRequests::LabelsResult &result);
    void buildTabs(const QVariantList &labels);
    void openHeader(const QString &userId, const QString &name);

    QPointer<PublicController> m_superViewController;
    QList<QVariantMap> m_labelList;
    QDTabbarNounView *m_tabView = nullptr;
    QPointer<BottomView> m_selected;
    QProgressBar *m_progress = nullptr;
    VideoRequests *m_requests = nullptr;
};
