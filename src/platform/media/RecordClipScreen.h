#pragma once

#include "platform/kits/MediaKits.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QString>

#include <functional>

class Button;
class Label;
class ScrollView;

// The record screen of the recorder stand-in: there is no camera to record with here, so it lists
// the clips of a folder (the setting "[kits] recorderClips") as recordings just made. A clip
// within the settings' durations is handed back with a thumbnail of its first frame; "取消"
// closes the screen. Presented modally; it dismisses itself.
class RecordClipScreen : public ViewController
{
    Q_OBJECT
public:
    static constexpr int barHeight = 64;
    static constexpr int rowHeight = 76;

    using Completed = std::function<void(const QString &videoPath, const QString &thumbnailPath)>;
    RecordClipScreen(const QString &folder, const VideoRecordSettings &settings, Completed completed,
                     std::function<void()> cancelled, QObject *parent = nullptr);
    ~RecordClipScreen() override;

    // Presents the screen over the key window's top screen when the setting names a folder;
    // false when there is none (or no window).
    static bool present(const VideoRecordSettings &settings, Completed completed,
                        std::function<void()> cancelled);
    // Makes the recorder stand-in use this screen.
    static void install();

    Button *cancelButton() const { return m_cancel; }
    QList<Button *> rows() const { return m_rows; }
    Label *emptyLabel() const { return m_empty; }
    // Rows whose clip has been read (duration and thumbnail), ready to be picked or refused.
    int readRows() const { return m_read; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    struct Clip
    {
        QString path;
        QByteArray thumbnail;
        double seconds = -1;
    };
    void addRow(int index);
    void pick(int index);

    QString m_folder;
    VideoRecordSettings m_settings;
    Completed m_completed;
    std::function<void()> m_cancelled;
    QList<Clip> m_clips;
    QWidget *m_bar = nullptr;
    Label *m_title = nullptr;
    Button *m_cancel = nullptr;
    ScrollView *m_list = nullptr;
    Label *m_empty = nullptr;
    QList<Button *> m_rows;
    int m_read = 0;
    bool m_done = false;
};
