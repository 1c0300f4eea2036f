/*
 * Static path, naming and settings helpers shared by the recorders, all rooted at the documents
 * folder from AppPaths. Identifiers are checked here before any of them becomes part of a path.
 */
#include "VoiceRecorderBaseVC.h"

#include "platform/services/AppPaths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

VoiceRecorderBaseVC::VoiceRecorderBaseVC(QObject *parent) : ViewController(parent) {}

QString VoiceRecorderBaseVC::getCacheDirectory()
{
    return AppPaths::documents();
}

QString VoiceRecorderBaseVC::getPathByFileName(const QString &name, const QString &type)
{
    // "Audio/abc" with "wav" gives documents/Audio/abc.wav; no check is made on name here.
    return getCacheDirectory() + QLatin1Char('/') + name + QLatin1Char('.') + type;
}

QString VoiceRecorderBaseVC::getPathByFileName(const QString &name)
{
    return getCacheDirectory() + QLatin1Char('/') + name;
}

QString VoiceRecorderBaseVC::getCurrentTimeString()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool VoiceRecorderBaseVC::fileExistsAtPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool VoiceRecorderBaseVC::deleteFileAtPath(const QString &path)
{
    const QFileInfo info(path);
    // Folders are refused, but a dangling link still passes and is removed.
    if (path.isEmpty() || info.isDir() || !(info.exists() || info.isSymLink()))
        return false;
    return QFile::remove(path);
}

QVariantMap VoiceRecorderBaseVC::getAudioRecorderSettingDict()
{
    return {{QStringLiteral("AVSampleRateKey"), 8000.0},
            {QStringLiteral("AVFormatIDKey"), QStringLiteral("lpcm")},
            {QStringLiteral("AVLinearPCMBitDepthKey"), 16},
            {QStringLiteral("AVNumberOfChannelsKey"), 1}};
}

bool VoiceRecorderBaseVC::isFileIdentifier(const QString &identifier)
{
    // \A and \z anchor the whole text, so "a/b", ".." and any text of 65 characters all fail.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{1,64}\\z"));
    return pattern.match(identifier).hasMatch();
}

bool VoiceRecorderBaseVC::isRecordingName(const QString &name)
{
    static const QString audio = QStringLiteral("Audio/");
    // Only one "Audio/" is stripped, so "Audio/Audio/x" fails because the rest holds a slash; a
    // 14-digit time-stamp name passes as a plain identifier.
    if (name.startsWith(audio))
        return isFileIdentifier(name.mid(audio.size()));
    return isFileIdentifier(name);
}
