#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, temporary home folder for one test: points AppPaths at it and resets the app
// configuration, so no test touches real user folders or sees another test's files.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString documents() const;
    // Writes bytes to a file under the home folder, creating folders as needed.
    void writeFile(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relativePath) const;
    bool exists(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
};
