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
#include <sys/socket.h>
#include <unistd.h>

namespace kolbix::db {

namespace {

constexpr int timeLimitMs = 10'000;
// How long a helper that is done may take to end by itself, its memory freed and checked.
constexpr int exitTimeMs = 3'000;
constexpr rlim_t memoryLimit = rlim_t(1) << 30;
// Far above any handbook; a larger answer can only come from a damaged file.
constexpr qsizetype answerLimit = qsizetype(256) << 20;
// A message's tag and payload length.
constexpr qsizetype messageHeader = 1 + sizeof(quint32);

// One run of the helper on one file. It speaks first, with the file's tables, then answers
// one request after another; it ends with this object. libmdb may loop or allocate without
// end on a damaged file, so each answer has a time limit and the process a memory limit.
class HelperProcess {
public:
    HelperProcess(const QString &helper, const QString &path)
        : m_path(path)
    {
        if (!QFileInfo(helper).isExecutable())
            throw RuntimeError(err::FileNotFound,
                               QStringLiteral("File not found: '%1', the reader of the Jet "
                                              "database '%2'.")
                                   .arg(helper, path));
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw RuntimeError(err::OutOfMemory,
                               QStringLiteral("Out of memory: no socket for the Jet reader (%1).")
                                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
        m_socket = ends[0];
        const int theirs = ends[1];
        auto closeOnFailure = qScopeGuard([this] { ::close(m_socket); });
        m_process.setProgram(helper);
        m_process.setArguments({QString::number(theirs), path});
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([theirs] {
#if !defined(__SANITIZE_ADDRESS__)
            // Built with AddressSanitizer, the helper reserves terabytes of address space for
            // its shadow memory and holds itself to the limit by resident memory instead.
            const rlimit memory{memoryLimit, memoryLimit};
            setrlimit(RLIMIT_AS, &memory);
#endif
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            fcntl(theirs, F_SETFD, 0);
        });
        m_process.start();
        // The child holds its own end now; end of file comes when the helper ends.
        ::close(theirs);
        if (!m_process.waitForStarted(timeLimitMs))
            unrecognizedFormat(path, QStringLiteral("the Jet reader '%1' cannot start (%2)")
                                         .arg(helper, m_process.errorString()));
        closeOnFailure.dismiss();
    }

    // The end of its socket tells the helper that no request follows, and it ends by itself:
    // killed, it would skip what runs at a normal exit, such as a leak checker built into it.
    // One that is still busy with an answer given up on is killed at once.
    ~HelperProcess()
    {
        ::close(m_socket);
        if (m_process.state() != QProcess::NotRunning &&
            (m_busy || !m_process.waitForFinished(exitTimeMs))) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void request(const QString &table)
    {
        const QByteArray name = table.toUtf8();
        const auto length = quint32(name.size());
        const QByteArray message =
            QByteArray(reinterpret_cast<const char *>(&length), sizeof length) + name;
        for (qsizetype sent = 0; sent < message.size();) {
            const ssize_t n = ::send(m_socket, message.constData() + sent,
                                     std::size_t(message.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                unrecognizedFormat(m_path, u"the Jet reader ended before it was asked for a "
                                           u"table");
            sent += n;
        }
    }

    // Everything the helper sends up to the end of its next answer: the Done or Failure
    // message, or the end of the helper. `skip` bytes come before the first message.
    QByteArray answer(qsizetype skip)
    {
        const QDeadlineTimer deadline(timeLimitMs);
        const QString tooSlow =
            QStringLiteral("reading it takes longer than %1 seconds").arg(timeLimitMs / 1000);
        QByteArray answer;
        qsizetype next = skip;
        m_busy = true;
        char chunk[64 * 1024];
        for (;;) {
            pollfd ready{m_socket, POLLIN, 0};
            const int polled = poll(&ready, 1, int(deadline.remainingTime()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0)
                unrecognizedFormat(m_path, tooSlow);
            const ssize_t n = ::read(m_socket, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            answer.append(chunk, n);
            if (answer.size() > answerLimit)
                unrecognizedFormat(
                    m_path,
                    QStringLiteral("its tables read as more than %1 MiB").arg(answerLimit >> 20));
            while (next + messageHeader <= answer.size()) {
                quint32 length = 0;
                std::memcpy(&length, answer.constData() + next + 1, sizeof length);
                if (length > quint64(answer.size() - next - messageHeader))
                    break;
                const auto tag = wire::Tag(answer[next]);
                next += messageHeader + length;
                if (tag == wire::Tag::Done || tag == wire::Tag::Failure) {
                    m_busy = false;
                    return answer;
                }
            }
        }
        if (!m_process.waitForFinished(int(deadline.remainingTime())))
            unrecognizedFormat(m_path, tooSlow);
        m_busy = false;
        if (m_process.exitStatus() == QProcess::CrashExit)
            unrecognizedFormat(m_path,
                               QStringLiteral("it makes the Jet reader fail (it ran out of memory "
                                              "or crashed)"));
        return answer;
    }

private:
    Q_DISABLE_COPY_MOVE(HelperProcess)

    const QString &m_path;
    QProcess m_process;
    int m_socket = -1;
    bool m_busy = false; // an answer was asked for and has not come whole
};

// Walks the messages of one answer, ending at a Failure or a Done.
class AnswerReader {
public:
    // The helper's first answer opens with the magic bytes.
    AnswerReader(const QByteArray &answer, const QString &path, bool first)
        : m_answer(answer)
        , m_path(path)
    {
        if (first) {
            if (!answer.startsWith(QByteArrayView(wire::magic, sizeof wire::magic)))
                unrecognizedFormat(path, QStringLiteral("the Jet reader gave no answer"));
            m_at = sizeof wire::magic;
        }
    }

    // The next message before Done; false at Done, once its count is `expected`.
    bool next(wire::Tag &tag, QByteArrayView &payload, quint64 expected)
    {
        quint32 length = 0;
        if (m_at + messageHeader > m_answer.size())
            malformed();
        tag = wire::Tag(m_answer[m_at]);
        std::memcpy(&length, m_answer.constData() + m_at + 1, sizeof length);
        m_at += messageHeader;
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

template <class T> bool fixed(QByteArrayView bytes, T &value)
{
    if (bytes.size() != sizeof value)
        return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    return true;
}

QVariant valueOf(wire::Kind kind, QByteArrayView bytes, bool &ok)
{
    ok = true;
    switch (kind) {
    case wire::Kind::Integer: {
        qint64 number = 0;
        ok = fixed(bytes, number);
        return QVariant(number);
    }
    case wire::Kind::Real: {
        double number = 0;
        ok = fixed(bytes, number);
        return QVariant(number);
    }
    case wire::Kind::Boolean: {
        char flag = 0;
        ok = fixed(bytes, flag);
        return QVariant(flag != 0);
    }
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
        , m_helperPath(std::move(helper))
    {
        start();
    }

    QStringList tableNames() const override { return m_tables; }

    Table readTable(const QString &name) override
    {
        // A helper that failed before has ended; a new one reads the file afresh.
        if (!m_helper)
            start();
        auto stop = qScopeGuard([this] { m_helper.reset(); });
        m_helper->request(name);
        const QByteArray answer = m_helper->answer(0);
        AnswerReader reader(answer, m_path, false);
        Table table;
        table.name = name;
        std::vector<wire::Kind> kinds;
        wire::Tag tag;
        QByteArrayView payload;
        while (reader.next(tag, payload, quint64(table.rowCount))) {
            if (tag == wire::Tag::Column && payload.indexOf('\0') > 0 && table.rowCount == 0) {
                const qsizetype end = payload.indexOf('\0');
                kinds.push_back(wire::Kind(payload[0]));
                table.fields.append(QString::fromUtf8(payload.sliced(1, end - 1)));
                table.types.append(QString::fromUtf8(payload.sliced(end + 1)));
            } else if (tag == wire::Tag::Row) {
                readRow(reader, payload, kinds, table);
            } else {
                reader.malformed();
            }
        }
        stop.dismiss();
        return table;
    }

private:
    void start()
    {
        auto helper = std::make_unique<HelperProcess>(m_helperPath, m_path);
        const QByteArray answer = helper->answer(sizeof wire::magic);
        AnswerReader reader(answer, m_path, true);
        QStringList tables;
        wire::Tag tag;
        QByteArrayView payload;
        while (reader.next(tag, payload, quint64(tables.size()))) {
            if (tag != wire::Tag::Table)
                reader.malformed();
            tables.append(QString::fromUtf8(payload));
        }
        m_tables = tables;
        m_helper = std::move(helper);
    }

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
    QString m_helperPath;
    QStringList m_tables;
    std::unique_ptr<HelperProcess> m_helper;
};

} // namespace

std::unique_ptr<Backend> openJet(const QString &path, const QString &helper)
{
    return std::make_unique<JetBackend>(path, helper);
}

} // namespace kolbix::db
