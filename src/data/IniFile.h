#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A configuration file in the format the suite's Windows modules share, read and written with
// the semantics of the Windows profile functions:
// - section and key names compare case-insensitively; the first match wins;
// - a value is what follows the first "=", without surrounding blanks and without one pair of
//   surrounding quotes (double or single);
// - a missing file, section or key yields the default;
// - a write changes only the one line (or adds the key or section) and keeps every other byte
//   of the file, including comments and CRLF or LF line ends.
// The file may be UTF-8 or Windows-1252; it is written back in the encoding it was found in.
// On a case-sensitive file system a file whose name differs only in case is used, because
// the suite's modules spell the name differently ("KOLV.INI", "Kolv.ini").
class IniFile {
public:
    // Reads the file now; later reads answer from this snapshot.
    explicit IniFile(const QString &fileName);

    // The file actually read and written (after the case-insensitive lookup).
    QString fileName() const { return m_fileName; }

    QString readString(
        const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // Reads the file again, changes or adds the key and replaces the file atomically.
    // Throws EnsinoError with the system's reason when the file cannot be written; the file
    // is then left as it was.
    void writeString(const QString &section, const QString &key, const QString &value);

    // fileName itself when it exists or no entry of its folder matches it case-insensitively;
    // otherwise the matching entry.
    static QString resolveFileName(const QString &fileName);

private:
    enum class Encoding { Ascii, Utf8, Windows1252 };

    struct Line {
        QByteArray content; // without the line end
        QByteArray end; // "\r\n", "\n" or empty on a last line without one
    };

    struct Position {
        qsizetype section = -1; // header of the first section of that name
        qsizetype lastKey = -1; // its last key line (its header when it has none)
        qsizetype key = -1;
    };

    void load();
    void save() const;
    Position find(const QString &section, const QString &key) const;
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text);
    QByteArray lineEnd() const;

    QString m_fileName;
    QList<Line> m_lines;
    Encoding m_encoding = Encoding::Ascii;
    bool m_bom = false; // kept off m_lines so that the first line parses like the others
};
