/*
 * Starts a child process, feeds it input, waits for its end and gathers its exit status and both
 * output streams into one value, whose JSON lines are parsed on demand. Problems are reported as
 * non-fatal test failures, so a caller still gets a RenderRun back and has to check exitCode
 * itself.
 */
#include "render_process.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdlib>

std::vector<QJsonObject> RenderRun::objects() const
{
    std::vector<QJsonObject> result;
    for (const QByteArray& line : out.split('\n')) {
        // Output that ends in a newline splits into a last empty piece, which is no record.
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        EXPECT_TRUE(doc.isObject()) << line.constData();
        result.push_back(doc.object());
    }
    return result;
}

RenderRun RunRender(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env,
                    bool closeInput)
{
    RenderRun run;
    const char* program = std::getenv("ORVANE_RENDER");
    if (!program) {
        ADD_FAILURE() << "ORVANE_RENDER is not set";
        return run;
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString::fromLocal8Bit(program), args);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    process.write(input);
    if (closeInput)
        process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "orvanetest-render did not finish";
    }
    // A crash or a kill gives -1, so neither can pass for a real exit status such as 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
