#include "support/test_program.h"

#include "app/windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>

namespace kolbix::test {

TestProgram::TestProgram()
    : TestProgram(QString())
{
}

TestProgram::TestProgram(const QString &contentRoot)
    : program(ContentRoot(contentRoot.isEmpty() ? dir.path() : contentRoot))
{
    registerWindows(program);
    program.setEnding([this](int status) { endings.push_back(status); });
    program.setErrorReporter([this](const RuntimeError &error) { errors.push_back(error); });
}

TestProgram::~TestProgram()
{
    flushDeletes();
}

void TestProgram::write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = root() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test fixture %s", qPrintable(path));
}

void TestProgram::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void pointAt(QWidget *window, QPoint pos)
{
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, pos);
    QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace kolbix::test
