#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QString>
#include <QVariantMap>

// Receives a kept take.
class VoiceRecorderBaseVCDelegate
{
public:
    virtual ~VoiceRecorderBaseVCDelegate() = default;
    // The WAV's full path and the name the take was started with.
    virtual void VoiceRecorderBaseVCRecordFinish(const QString &filePath, const QString &fileName) = 0;
};

// The recorders' base: where recordings live (the documents folder), how they are named, the
// recorder settings, and per instance the longest take, the take's name and path and the finish
// delegate.
class VoiceRecorderBaseVC : public ViewController
{
    Q_OBJECT
public:
    explicit VoiceRecorderBaseVC(QObject *parent = nullptr);

    static QString getCacheDirectory();
    // documents + "/" + name + "." + type; name may start with a sub-folder ("Audio/<id>").
    static QString getPathByFileName(const QString &name, const QString &type);
    static QString getPathByFileName(const QString &name);
    static QString getCurrentTimeString();
    static bool fileExistsAtPath(const QString &path);
    // Removes a file; false for a missing one, a folder or an error.
    static bool deleteFileAtPath(const QString &path);
    // Linear PCM, 8000 Hz, 16 bits, one channel: exactly four entries, a new map each call.
    static QVariantMap getAudioRecorderSettingDict();

    // An identifier that names a file (a clip ID, a recording's name after "Audio/"): only
    // [A-Za-z0-9_-]{1,64}, so it can never climb out of its folder or name something else.
    static bool isFileIdentifier(const QString &identifier);
    // A recording name as hosts pass it: "Audio/" + identifier, or a time-stamp name.
    static bool isRecordingName(const QString &name);

    qint64 maxRecordTime() const { return m_maxRecordTime; }
    void setMaxRecordTime(qint64 seconds) { m_maxRecordTime = seconds; }
    QString recordFileName() const { return m_recordFileName; }
    void setRecordFileName(const QString &name) { m_recordFileName = name; }
    QString recordFilePath() const { return m_recordFilePath; }
    void setRecordFilePath(const QString &path) { m_recordFilePath = path; }
    VoiceRecorderBaseVCDelegate *vrbDelegate() const { return m_vrbDelegate.get(); }
    void setVrbDelegate(VoiceRecorderBaseVCDelegate *delegate) { m_vrbDelegate.set(delegate); }

private:
    qint64 m_maxRecordTime = 60;
    QString m_recordFileName;
    QString m_recordFilePath;
    WeakDelegate<VoiceRecorderBaseVCDelegate> m_vrbDelegate;
};
