#pragma once

#include <QObject>

// Long work that runs on behind the screens and whose files must not be touched meanwhile: a
// post uploading (its pictures and voice clip), a video chain (the recorder's files). Each worker
// marks itself while it runs; a destroyed worker counts as done. Main thread only.
class BackgroundWork
{
public:
    enum class Kind
    {
        PostUpload,
        VideoChain,
    };

    static void mark(const QObject *worker, Kind kind, bool running);
    static bool isRunning(Kind kind);
};
