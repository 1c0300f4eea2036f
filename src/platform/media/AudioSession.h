#pragma once

#include <QString>
#include <QStringList>

// The app's audio session: the category, whether it is active and the output route. A desktop
// has nothing to switch, so the session keeps what was asked (and the order it was asked in) for
// whoever needs to know.
class AudioSession
{
public:
    static inline const QString kPlayAndRecord = QStringLiteral("PlayAndRecord");

    static AudioSession &sharedInstance();

    bool setCategory(const QString &category);
    bool setActive(bool active);
    // Routes the output to the loudspeaker (true) or back to the default route.
    bool overrideOutputToSpeaker(bool speaker);

    QString category() const { return m_category; }
    bool isActive() const { return m_active; }
    bool routesToSpeaker() const { return m_speaker; }
    // Every call, as "category:<name>", "active:1", "speaker:1"; oldest first.
    QStringList calls() const { return m_calls; }
    // Tests: back to the start state.
    void reset();

private:
    QString m_category;
    bool m_active = false;
    bool m_speaker = false;
    QStringList m_calls;
};
