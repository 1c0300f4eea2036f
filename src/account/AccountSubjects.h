#pragma once

#include <QString>
#include <QStringList>

// The subject buttons of the first-sign-in choice and of the subject panel, in screen order:
// "美术", "音乐", "舞蹈", "编导", "播音", "表演", "空乘", "书法". A button's position (its tag,
// counted from 1) gives the wire "SubjectID".
struct AccountSubjects
{
    static QStringList screenOrderTitles();
    // The "SubjectID" of the button at position 1 to 8; 0 for any other position.
    static int subjectIdAtPosition(int position);
};
