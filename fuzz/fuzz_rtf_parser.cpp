// The RTF parser alone on arbitrary bytes: it must end, and every run, paragraph, cell and
// row it reports must be well-formed, whatever the input.
#include "content/rtf/parser.h"

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingSink final : public kolbix::rtf::Sink {
public:
    void text(QStringView text, const kolbix::rtf::CharFormat &format) override
    {
        if (text.isEmpty() || format.hidden)
            std::abort();
        m_characters += text.size();
    }
    void picture(const kolbix::rtf::Picture &picture, const kolbix::rtf::CharFormat &) override
    {
        if (picture.data.isEmpty())
            std::abort();
    }
    void paragraph(const kolbix::rtf::ParagraphFormat &, const kolbix::rtf::CharFormat &) override
    {
    }
    void cell(const kolbix::rtf::ParagraphFormat &, const kolbix::rtf::CharFormat &) override {}
    void row(const kolbix::rtf::RowFormat &format) override
    {
        if (format.cells.size() > 63)
            std::abort();
    }
    void finish(const kolbix::rtf::ParagraphFormat &, const kolbix::rtf::CharFormat &) override
    {
        if (m_finished)
            std::abort();
        m_finished = true;
    }

    bool finished() const { return m_finished; }
    qsizetype characters() const { return m_characters; }

private:
    bool m_finished = false;
    qsizetype m_characters = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    kolbix::rtf::Tables tables;
    CheckingSink sink;
    kolbix::rtf::parse(bytes, tables, sink);
    // Every character comes from at least one byte (two for a surrogate pair from \u).
    if (!sink.finished() || sink.characters() > 2 * bytes.size())
        std::abort();
    return 0;
}
