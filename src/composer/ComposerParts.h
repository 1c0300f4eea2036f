#pragma once

#include <QRect>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QWidget;

// The theme lists' label panel as the label step uses it (composer mode).
class PostLabelPanel
{
public:
    virtual ~PostLabelPanel() = default;
    virtual QWidget *view() = 0;
    virtual int selectCount() const = 0;
    // {"ID", "ParentType", "LabelItem"} of the chosen group; empty while none is chosen.
    virtual QVariantMap selectLableList() const = 0;
    virtual void clearData() = 0;
};

// The videos tab's video-type grid as the video-type step uses it.
class VideoTypeGrid
{
public:
    virtual ~VideoTypeGrid() = default;
    virtual QWidget *view() = 0;
    // The chosen type records in list order, at most three.
    virtual QVariantList getSelectListData() const = 0;
};

// Parts of other subsystems that the composer's steps show, set at start-up. While one is unset
// the step shows an empty area (and the label step finds no label chosen).
struct ComposerParts
{
    std::function<PostLabelPanel *(const QRect &frame, bool isWenDa, QWidget *parent)> labelPanel;
    std::function<VideoTypeGrid *(const QRect &frame, QWidget *parent)> videoTypeGrid;

    static ComposerParts &shared();
};
