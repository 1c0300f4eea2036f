#pragma once

#include "core/base/PublicController.h"
#include "net/request/OutgoingAction.h"

#include <QPointer>

class VideoGrid;

// A pushed screen of entertainment videos in the waterfall grid, 20 a page through the session
// client: the hot videos ("热门视频", "6010" with label "0") or the user's own ("我的视频", "1140"
// with the user's ID). A tap opens the video's page.
class KHotVideoViewController : public PublicController
{
    Q_OBJECT
public:
    explicit KHotVideoViewController(QObject *parent = nullptr);

    VideoGrid *videoGrid() const { return m_grid; }
    // The left button pops the screen.
    void NavButtonClick(Button *sender) override;

protected:
    KHotVideoViewController(const QString &title, QObject *parent);
    void viewDidLoad() override;
    // The list the grid pages.
    virtual OutgoingAction listAction() const;

private:
    QPointer<VideoGrid> m_grid;
};

class MyVideoViewControler : public KHotVideoViewController
{
    Q_OBJECT
public:
    explicit MyVideoViewControler(QObject *parent = nullptr);

protected:
    OutgoingAction listAction() const override;
};
