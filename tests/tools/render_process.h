#pragma once

// Runs the built orvanetest-render (its path comes in ORVANE_RENDER) and hands back what it wrote.

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <vector>

struct RenderRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // Each line of standard output parsed as one JSON object; a line that is not one fails the test.
    std::vector<QJsonObject> objects() const;
};

// The input is written and then closed, unless `closeInput` is false: then the tool's standard
// input stays open, as a pipe whose writer goes on, until the tool ends.
RenderRun RunRender(const QStringList& args, const QByteArray& input = {},
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                    bool closeInput = true);
