// tamor-testserver: the local stand-in for the application server, for demo runs.
//   tamor-testserver --port 8083 --samples testserver/samples
// Answers each Action with <samples>/<Action>.json, a {"Code":"10001"} reply otherwise, serves the
// web pages of <samples>/web under "/mobileweb/" and the files of <samples>/files by their path, and prints
// one line per request, its secrets masked as the app masks them in its own log.
#include "LocalServer.h"
#include "kit/util/LogRedaction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {
QString describe(const RecordedRequest &request)
{
    QString line = request.method + QLatin1Char(' ') + request.path;
    const QString action = request.action();
    if (!action.isEmpty())
        line += QStringLiteral(" Action=") + action;
    if (request.hasField(QStringLiteral("Param")))
        line += QStringLiteral(" Param=") +
                LogRedaction::redacted(request.fieldText(QStringLiteral("Param"))).toString();
    for (const RecordedFilePart &file : request.files)
        line += QStringLiteral(" %1=%2(%3 bytes)").arg(file.fieldName, file.fileName).arg(file.size);
    return line;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamor-testserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the tamor application server."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                        QStringLiteral("port"), QStringLiteral("8083"));
    const QCommandLineOption samplesOption(QStringLiteral("samples"),
                                           QStringLiteral("Folder of <Action>.json reply bodies."),
                                           QStringLiteral("dir"));
    parser.addOption(portOption);
    parser.addOption(samplesOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "invalid port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    LocalServer server;
    if (parser.isSet(samplesOption)) {
        const QString samples = parser.value(samplesOption);
        if (!QDir(samples).exists()) {
            err << "no such samples folder: " << samples << Qt::endl;
            return 2;
        }
        server.setSamplesFolder(samples);
        // The server's web pages (points shop and rules, level rights, agreement) beside them.
        server.setWebFolder(QDir(samples).filePath(QStringLiteral("web")));
        // Static files by their path under "files"; "/media/" (pictures, clips and voice the
        // replies name, which the app fetches itself) is recorded.
        server.setFilesFolder(QDir(samples).filePath(QStringLiteral("files")));
        server.setMediaFolder(QDir(samples).filePath(QStringLiteral("files/media")));
    }
    if (!server.start(quint16(port))) {
        err << "cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    QObject::connect(&server, &LocalServer::requestRecorded, &server,
                     [&out](const RecordedRequest &request) { out << describe(request) << Qt::endl; });
    out << "listening on " << server.serverUrl() << Qt::endl;
    return app.exec();
}
