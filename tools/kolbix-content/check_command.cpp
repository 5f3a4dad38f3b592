#include "commands.h"
#include "handbook_check.h"

#include "sections/catalogue/methods_window.h"
#include "sections/rules/topic_list_window.h"
#include "sections/symbols/symbols_window.h"

#include <QCoreApplication>
#include <QTextStream>

namespace kolbix::tool {

QList<FixedFile> programFixedFiles()
{
    QList<FixedFile> files;
    const QString methods = QStringLiteral("Laboratory methods");
    for (const MethodsWindow::Method &method : MethodsWindow::Methods) {
        files.append({FixedFile::Kind::Document, methods, QString::fromUtf16(method.document)});
        files.append({FixedFile::Kind::Picture, methods, QString::fromUtf16(method.picture)});
        files.append({FixedFile::Kind::Picture, methods, QString::fromUtf16(method.enlarged)});
    }
    for (const TopicListWindow::Topic &topic : TopicListWindow::FirstAidTopics)
        files.append({FixedFile::Kind::Document, QStringLiteral("First aid"),
                      QString::fromUtf16(topic.document)});
    for (const TopicListWindow::Topic &topic : TopicListWindow::NonSeriousTopics)
        files.append({FixedFile::Kind::Document, QStringLiteral("Non-serious chemistry"),
                      QString::fromUtf16(topic.document)});
    for (const char16_t *document : SymbolsWindow::letterCodeDocuments())
        files.append({FixedFile::Kind::Document, QStringLiteral("Conventional symbols"),
                      QString::fromUtf16(document)});
    return files;
}

int checkFolder(const QStringList &arguments)
{
    const QString folder =
        arguments.isEmpty() ? QCoreApplication::applicationDirPath() : arguments.first();
    const CheckResult result = checkHandbook(folder, programFixedFiles());
    QTextStream out(stdout);
    printReport(result, out);
    return result.exitStatus();
}

} // namespace kolbix::tool
