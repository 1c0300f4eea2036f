/*
 * Declares a plain value holder for one system message. It holds a creation date, id, note, link
 * and title as text, plus an integer type, each with a reference getter and a setter that only
 * stores. No field is checked or derived.
 */
#pragma once

#include <QString>

// One system message of the personal centre's message list. Setting a field only stores the value.
class SystemMessageObj
{
public:
    SystemMessageObj();

    const QString &sys_createDate() const { return m_createDate; }
    void setSys_createDate(const QString &value) { m_createDate = value; }
    const QString &sys_id() const { return m_id; }
    void setSys_id(const QString &value) { m_id = value; }
    const QString &sys_note() const { return m_note; }
    void setSys_note(const QString &value) { m_note = value; }
    const QString &sys_openUrl() const { return m_openUrl; }
    void setSys_openUrl(const QString &value) { m_openUrl = value; }
    const QString &sys_title() const { return m_title; }
    void setSys_title(const QString &value) { m_title = value; }
    int sys_type() const { return m_type; }
    void setSys_type(int value) { m_type = value; }

private:
    QString m_createDate;
    QString m_id;
    QString m_note;
    QString m_openUrl;
    QString m_title;
    // The type stays zero until a setter changes it.
    int m_type = 0;
};
