// The program's safety test for a seed, as the web page's test is checked against it: each
// question with its answers in order, the right one and the page of the place that teaches it;
// and, given the answers a pupil chose (a position each, -1 for none), the program's score.
#include "content/db/database.h"
#include "content/runtime_error.h"
#include "handbook/questions.h"
#include "web/site_writer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace kolbix;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: safety_key HANDBOOK-FOLDER SEED [CHOSEN...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    handbook::SafetyTest test;
    const handbook::TestSettings settings;
    try {
        const auto database = db::Database::openFile(folder + QStringLiteral("/db.mdb"));
        test = handbook::buildTest(*database, settings, QByteArray(argv[2]).toUInt());
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "safety_key: %s\n", qUtf8Printable(error.description));
        return 1;
    }
    QJsonArray questions;
    for (const handbook::Question &q : test.questions)
        questions.append(QJsonObject{
            {QStringLiteral("text"), q.text},
            {QStringLiteral("answers"), QJsonArray::fromStringList(q.answers)},
            {QStringLiteral("right"), q.right},
            {QStringLiteral("page"), web::SiteWriter::pageOf(q.place)},
        });
    QJsonObject key{{QStringLiteral("questions"), questions}};
    if (argc > 3) {
        QList<int> chosen;
        for (int i = 3; i < argc; ++i)
            chosen.append(QByteArray(argv[i]).toInt());
        const handbook::Score score = handbook::score(test, chosen, settings.passPercent);
        QJsonArray wrong;
        for (int i : score.wrong)
            wrong.append(i);
        key.insert(QStringLiteral("score"), QJsonObject{{QStringLiteral("right"), score.right},
                                                        {QStringLiteral("total"), score.total},
                                                        {QStringLiteral("passed"), score.passed},
                                                        {QStringLiteral("wrong"), wrong}});
    }
    std::fputs(QJsonDocument(key).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
