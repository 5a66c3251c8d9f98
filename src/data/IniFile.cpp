/*
 * Keeps a configuration file as a list of raw byte lines, each with its own line end, so a write
 * can change one line and put every other byte back unchanged. load splits the file and guesses
 * its encoding, and find locates a section and key by decoding names on each lookup. readString
 * answers from the lines in memory. writeString reloads first, edits or inserts lines, encodes new
 * text in the file's encoding and saves the whole file through GravacaoAtomica. An ASCII file gets
 * its encoding at the first non-ASCII write.
 */
#include "IniFile.h"

#include "EnsinoError.h"
#include "GravacaoAtomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr auto Windows1252 = "Windows-1252";

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// "[name]" with blanks allowed around the brackets and the name; text after the last "]" is
// ignored. A line starting with "[" but without "]" is not a header.
bool sectionHeader(const QByteArray &content, QByteArray *name)
{
    // Example: "  [ Geral ] ; x" gives "Geral"; "[]" is a header with an empty name; "[Geral" has
    // no "]", so lastIndexOf returns -1 and it is not a header.
    const QByteArray text = content.trimmed();
    if (!text.startsWith('['))
        return false;
    const qsizetype close = text.lastIndexOf(']');
    if (close < 1)
        return false;
    *name = text.mid(1, close - 1).trimmed();
    return true;
}

// Index of the "=" of a "key=value" line, or -1 for blank lines, comments and lines without a
// key.
qsizetype keySeparator(const QByteArray &content, QByteArray *key)
{
    const qsizetype equals = content.indexOf('=');
    if (equals < 0)
        return -1;
    // Example: " Caminho = x " gives the key "Caminho"; "; a=b" is a comment and "=b" has no key,
    // so both give -1. Only the first "=" splits, so a value may hold more of them.
    const QByteArray name = content.left(equals).trimmed();
    if (name.isEmpty() || name.startsWith(';'))
        return -1;
    *key = name;
    return equals;
}

QByteArray unquoted(const QByteArray &raw)
{
    const QByteArray value = raw.trimmed();
    // Quotes come off only when both ends match: "abc" in double quotes gives abc, a double quote
    // closed by a single one is kept whole, and a lone quote stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QByteArray toWindows1252(const QString &text, bool *lossless)
{
    QStringEncoder encoder(Windows1252);
    if (!encoder.isValid()) { // Qt without ICU: Latin-1 is the nearest
        *lossless = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
        return text.toLatin1();
    }
    QByteArray bytes = encoder.encode(text);
    *lossless = !encoder.hasError();
    // Windows' own conversion writes "?" for what the code page cannot hold.
    if (!*lossless)
        bytes.replace('\x1A', '?');
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder(Windows1252);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(resolveFileName(fileName))
{
    load();
}

QString IniFile::resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return fileName;
    const QDir folder = info.dir();
    // Hidden and system entries are searched too; the first case-insensitive match in the
    // listing's order is used.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (sameName(entry, info.fileName()))
            return folder.filePath(entry);
    }
    return fileName;
}

void IniFile::load()
{
    // Reset first, so a reload of a file that vanished keeps no stale lines, encoding or BOM.
    m_lines.clear();
    m_encoding = Encoding::Ascii;
    m_bom = false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return; // a missing or unreadable file has no keys
    const QByteArray data = file.readAll();

    // Only bytes with the high bit set need a decision. Bytes that fail as UTF-8 are taken as
    // Windows-1252, and an all-ASCII file stays Ascii so that the first non-ASCII write picks the
    // encoding.
    if (std::any_of(data.cbegin(), data.cend(), [](char c) { return (c & 0x80) != 0; })) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(data);
        m_encoding = utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
    }

    qsizetype start = 0;
    // Example: "a\r\nb" gives ("a", "\r\n") and ("b", ""). A file ending in "\n" gets no empty
    // last line, and an empty file gets no lines.
    while (start < data.size()) {
        const qsizetype newline = data.indexOf('\n', start);
        if (newline < 0) {
            m_lines.append({ data.mid(start), QByteArray() });
            break;
        }
        Line line { data.mid(start, newline - start), QByteArrayLiteral("\n") };
        if (line.content.endsWith('\r')) {
            line.content.chop(1);
            line.end = QByteArrayLiteral("\r\n");
        }
        m_lines.append(line);
        start = newline + 1;
    }
    m_bom = !m_lines.isEmpty() && m_lines.first().content.startsWith(Utf8Bom);
    if (m_bom)
        m_lines.first().content.remove(0, qsizetype(sizeof(Utf8Bom) - 1));
}

QString IniFile::decode(const QByteArray &bytes) const
{
    // Ascii decodes as UTF-8, which reads ASCII bytes the same way.
    return m_encoding == Encoding::Windows1252 ? fromWindows1252(bytes) : QString::fromUtf8(bytes);
}

QByteArray IniFile::encode(const QString &text)
{
    switch (m_encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Windows1252: {
        bool lossless = false;
        return toWindows1252(text, &lossless);
    }
    case Encoding::Ascii:
        break;
    }
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    // The first non-ASCII text decides: the suite's own code page when it can hold the text.
    bool lossless = false;
    const QByteArray bytes = toWindows1252(text, &lossless);
    if (lossless) {
        m_encoding = Encoding::Windows1252;
        return bytes;
    }
    // Text that Windows-1252 cannot hold switches the file to UTF-8, and later writes keep it.
    m_encoding = Encoding::Utf8;
    return text.toUtf8();
}

// New lines take the first line end the file already uses, or LF when no line has one.
QByteArray IniFile::lineEnd() const
{
    for (const Line &line : m_lines) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QByteArrayLiteral("\n");
}

IniFile::Position IniFile::find(const QString &section, const QString &key) const
{
    Position position;
    bool inMatch = false;
    bool inFirstMatch = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray &content = m_lines.at(i).content;
        QByteArray name;
        if (sectionHeader(content, &name)) {
            inMatch = sameName(decode(name), section);
            // Only the first section of the name sets section and lastKey, but keys are still
            // searched in later sections of that name. Example: "[A]", "x=1", "[B]", "[a]", "y=2"
            // with find("A", "y") gives section 0, lastKey 1, key 4.
            inFirstMatch = inMatch && position.section < 0;
            if (inFirstMatch) {
                position.section = i;
                position.lastKey = i;
            }
            continue;
        }
        if (!inMatch || keySeparator(content, &name) < 0)
            continue;
        if (inFirstMatch)
            position.lastKey = i;
        if (sameName(decode(name), key)) {
            position.key = i;
            // The first matching key wins. lastKey stops there, which does no harm because it is
            // only used when no key is found.
            break;
        }
    }
    return position;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Position position = find(section, key);
    if (position.key < 0) {
        // Windows drops trailing blanks of the default too.
        QString value = defaultValue;
        while (value.endsWith(u' '))
            value.chop(1);
        return value;
    }
    const QByteArray &content = m_lines.at(position.key).content;
    // The value is everything after the first "=", trimmed and unquoted before decoding.
    return decode(unquoted(content.mid(content.indexOf('=') + 1)));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    load(); // another module may have changed the file since it was read
    const QByteArray end = lineEnd();
    const Position position = find(section, key);
    if (position.key >= 0) {
        // Keep the key as spelled in the file and the blanks around "=".
        Line &line = m_lines[position.key];
        // Example: "Chave = velho" becomes "Chave = novo". Blanks after the old value, and any
        // text after it, are not kept.
        qsizetype valueStart = line.content.indexOf('=') + 1;
        while (valueStart < line.content.size()
            && (line.content.at(valueStart) == ' ' || line.content.at(valueStart) == '\t'))
            ++valueStart;
        line.content = line.content.left(valueStart) + encode(value);
    } else {
        const QByteArray entry = encode(key) + '=' + encode(value);
        if (position.section >= 0) {
            // A last line without an end would otherwise run into the inserted line.
            if (m_lines[position.lastKey].end.isEmpty())
                m_lines[position.lastKey].end = end;
            m_lines.insert(position.lastKey + 1, Line { entry, end });
        } else {
            if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
                m_lines.last().end = end;
            // A missing section goes to the end of the file, followed by its key.
            m_lines.append(Line { '[' + encode(section) + ']', end });
            m_lines.append(Line { entry, end });
        }
    }
    save();
}

void IniFile::save() const
{
    const auto failure = [this](const QString &reason) {
        return EnsinoError(
            u"Não foi possível gravar o arquivo %1: %2"_s.arg(QDir::toNativeSeparators(m_fileName), reason));
    };
    // Replacing the file would succeed even when the file itself is read-only; Windows refuses.
    if (QFileInfo::exists(m_fileName)) {
        QFile probe(m_fileName);
        // Opening read-write does not truncate the file; it only tests whether the file may be
        // written.
        if (!probe.open(QIODevice::ReadWrite))
            throw failure(probe.errorString());
    }
    QByteArray bytes;
    // The BOM stripped on load goes back in front.
    if (m_bom)
        bytes += Utf8Bom;
    for (const Line &line : m_lines)
        bytes += line.content + line.end;
    GravacaoAtomica file(m_fileName);
    // The && chain stops at the first step that fails, and that step's erro() is reported.
    if (!(file.abre() && file.grava(bytes) && file.conclui()))
        throw EnsinoError(file.erro());
}
