#include "content/db/jet_backend.h"

#include "content/db/jet_wire.h"
#include "content/runtime_error.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kolbix::db {

namespace {

constexpr int timeLimitMs = 10'000;
constexpr rlim_t memoryLimit = rlim_t(1) << 30;
// Far above any handbook; a larger answer can only come from a damaged file.
constexpr qsizetype answerLimit = qsizetype(256) << 20;

class Pipe {
public:
    Pipe()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw RuntimeError(err::OutOfMemory,
                               QStringLiteral("Out of memory: no pipe for the Jet reader (%1).")
                                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
        m_read = fds[0];
        m_write = fds[1];
    }
    ~Pipe()
    {
        closeWrite();
        ::close(m_read);
    }
    int readEnd() const { return m_read; }
    int writeEnd() const { return m_write; }
    void closeWrite()
    {
        if (m_write >= 0)
            ::close(m_write);
        m_write = -1;
    }

private:
    Q_DISABLE_COPY_MOVE(Pipe)
    int m_read = -1;
    int m_write = -1;
};

// Runs the helper on `path` and returns all it wrote to its pipe. A helper that outlives the
// time limit is killed; one that dies by a signal, out of memory included, leaves a damaged
// file.
QByteArray runHelper(const QString &helper, const QString &path, const QStringList &arguments)
{
    if (!QFileInfo(helper).isExecutable())
        throw RuntimeError(err::FileNotFound,
                           QStringLiteral("File not found: '%1', the reader of the Jet database "
                                          "'%2'.")
                               .arg(helper, path));
    Pipe pipe;
    QProcess process;
    process.setProgram(helper);
    process.setArguments(QStringList{QString::number(pipe.writeEnd())} + arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const int writeEnd = pipe.writeEnd();
    process.setChildProcessModifier([writeEnd] {
        const rlimit memory{memoryLimit, memoryLimit};
        setrlimit(RLIMIT_AS, &memory);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        fcntl(writeEnd, F_SETFD, 0);
    });
    const QDeadlineTimer deadline(timeLimitMs);
    process.start();
    const auto stop = qScopeGuard([&process] {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    });
    // The child holds its own copy now; end of file comes when the helper ends.
    pipe.closeWrite();
    if (!process.waitForStarted(int(deadline.remainingTime())))
        unrecognizedFormat(path, QStringLiteral("the Jet reader '%1' cannot start (%2)")
                                     .arg(helper, process.errorString()));

    const QString tooSlow =
        QStringLiteral("reading it takes longer than %1 seconds").arg(timeLimitMs / 1000);
    QByteArray answer;
    char chunk[64 * 1024];
    for (;;) {
        pollfd ready{pipe.readEnd(), POLLIN, 0};
        const int polled = poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            unrecognizedFormat(path, tooSlow);
        const ssize_t n = ::read(pipe.readEnd(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(chunk, n);
        if (answer.size() > answerLimit)
            unrecognizedFormat(
                path, QStringLiteral("its tables read as more than %1 MiB").arg(answerLimit >> 20));
    }
    if (!process.waitForFinished(int(deadline.remainingTime())))
        unrecognizedFormat(path, tooSlow);
    if (process.exitStatus() == QProcess::CrashExit)
        unrecognizedFormat(path,
                           QStringLiteral("it makes the Jet reader fail (it ran out of memory or "
                                          "crashed)"));
    return answer;
}

// Walks the messages of an answer, ending at a Failure or a Done.
class AnswerReader {
public:
    AnswerReader(const QByteArray &answer, const QString &path)
        : m_answer(answer)
        , m_path(path)
    {
        if (!answer.startsWith(QByteArrayView(wire::magic, sizeof wire::magic)))
            unrecognizedFormat(path, QStringLiteral("the Jet reader gave no answer"));
        m_at = sizeof wire::magic;
    }

    // The next message before Done; false at Done, once its count is `expected`.
    bool next(wire::Tag &tag, QByteArrayView &payload, quint64 expected)
    {
        quint32 length = 0;
        if (m_at + 1 + qsizetype(sizeof length) > m_answer.size())
            malformed();
        tag = wire::Tag(m_answer[m_at]);
        std::memcpy(&length, m_answer.constData() + m_at + 1, sizeof length);
        m_at += 1 + qsizetype(sizeof length);
        if (length > quint64(m_answer.size() - m_at))
            malformed();
        payload = QByteArrayView(m_answer).sliced(m_at, length);
        m_at += length;
        if (tag == wire::Tag::Failure)
            unrecognizedFormat(m_path, QString::fromUtf8(payload));
        if (tag != wire::Tag::Done)
            return true;
        quint64 count = 0;
        if (payload.size() != sizeof count || m_at != m_answer.size())
            malformed();
        std::memcpy(&count, payload.data(), sizeof count);
        if (count != expected)
            malformed();
        return false;
    }

    [[noreturn]] void malformed() const
    {
        unrecognizedFormat(m_path, QStringLiteral("the Jet reader's answer is incomplete"));
    }

private:
    const QByteArray &m_answer;
    const QString &m_path;
    qsizetype m_at = 0;
};

QVariant valueOf(wire::Kind kind, QByteArrayView bytes, bool &ok)
{
    ok = true;
    switch (kind) {
    case wire::Kind::Integer:
        return QVariant(bytes.toLongLong(&ok));
    case wire::Kind::Real:
        return QVariant(bytes.toDouble(&ok));
    case wire::Kind::Boolean:
        return QVariant(bytes != "0");
    case wire::Kind::Binary:
        return QVariant(bytes.toByteArray());
    case wire::Kind::Text:
        break;
    }
    return QVariant(QString::fromUtf8(bytes));
}

class JetBackend final : public Backend {
public:
    JetBackend(QString path, QString helper)
        : m_path(std::move(path))
        , m_helper(std::move(helper))
    {
        const QByteArray answer =
            runHelper(m_helper, m_path, QStringList{QStringLiteral("tables"), m_path});
        AnswerReader reader(answer, m_path);
        wire::Tag tag;
        QByteArrayView payload;
        while (reader.next(tag, payload, quint64(m_tables.size()))) {
            if (tag != wire::Tag::Table)
                reader.malformed();
            m_tables.append(QString::fromUtf8(payload));
        }
    }

    QStringList tableNames() const override { return m_tables; }

    Table readTable(const QString &name) override
    {
        const QByteArray answer =
            runHelper(m_helper, m_path, QStringList{QStringLiteral("rows"), m_path, name});
        AnswerReader reader(answer, m_path);
        Table table;
        table.name = name;
        std::vector<wire::Kind> kinds;
        wire::Tag tag;
        QByteArrayView payload;
        while (reader.next(tag, payload, quint64(table.rowCount))) {
            if (tag == wire::Tag::Column && !payload.isEmpty() && table.rowCount == 0) {
                kinds.push_back(wire::Kind(payload[0]));
                table.fields.append(QString::fromUtf8(payload.sliced(1)));
            } else if (tag == wire::Tag::Row) {
                readRow(reader, payload, kinds, table);
            } else {
                reader.malformed();
            }
        }
        return table;
    }

private:
    static void readRow(const AnswerReader &reader, QByteArrayView payload,
                        const std::vector<wire::Kind> &kinds, Table &table)
    {
        qsizetype at = 0;
        for (wire::Kind kind : kinds) {
            if (at >= payload.size())
                reader.malformed();
            if (payload[at++] == 0) {
                table.cells.emplace_back();
                continue;
            }
            quint32 length = 0;
            if (at + qsizetype(sizeof length) > payload.size())
                reader.malformed();
            std::memcpy(&length, payload.data() + at, sizeof length);
            at += qsizetype(sizeof length);
            if (length > quint64(payload.size() - at))
                reader.malformed();
            bool ok = true;
            table.cells.push_back(valueOf(kind, payload.sliced(at, length), ok));
            if (!ok)
                reader.malformed();
            at += length;
        }
        if (at != payload.size() || kinds.empty())
            reader.malformed();
        ++table.rowCount;
    }

    QString m_path;
    QString m_helper;
    QStringList m_tables;
};

} // namespace

std::unique_ptr<Backend> openJet(const QString &path, const QString &helper)
{
    return std::make_unique<JetBackend>(path, helper);
}

} // namespace kolbix::db
