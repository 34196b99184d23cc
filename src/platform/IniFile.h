#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An INI file held in memory: sections and keys in file order, names compared without regard to
// case, "Key=Value" lines. The encoding is decided line by line: a line whose bytes are valid
// UTF-8 is UTF-8, any other code page 1252 (a file of the original program, or a comment typed in
// another editor); CR LF or LF; a CR inside a line reads as a blank. save() writes the whole file
// atomically with the line ending it was read with (a new file: UTF-8, LF), each line in the
// encoding it was read in when that gives back the same letters, so a failed write leaves the
// previous file intact and a saved file reads back unchanged.
class IniFile {
public:
    // Replaces the content with the file's; false (and an empty content) when it cannot be read.
    bool load(const QString& path);
    // Replaces the content with that of a file made of these bytes.
    void read(QByteArray bytes);
    // Writes the whole file through util/Ecriture.h. False, with the system's reason in `reason`
    // when given, when it could not be written whole; the previous file is then unchanged.
    bool save(const QString& path, QString* reason = nullptr) const;
    // Removes the temporary files that saves of `path` interrupted between writing and renaming
    // (a kill, a power cut) left beside it.
    static void removeStaleTemporaries(const QString& path);

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal with "$" or "0x"; `def` when missing or not a 32-bit integer.
    qint32 readInteger(const QString& section, const QString& key, qint32 def) const;
    // Any non-zero integer is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // An existing key keeps its place and spelling; a new key goes to the end of its section, a
    // new section to the end of the file.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);

    // The encoding of the lines the next save() adds; a byte-order mark only on a file that is
    // UTF-8 throughout.
    enum class Encoding { Utf8, Utf8WithBom, Cp1252 };
    Encoding encoding() const { return encoding_; }

private:
    // A line of a section: a key and its value, or a line kept as it was (a comment).
    struct Line {
        QString key;
        QString value;
        bool isKey = true;
        bool cp1252 = false; // the encoding it is written in when it can be
    };
    struct Section {
        QString name;
        QList<Line> lines;
        bool cp1252 = false;
    };

    const Section* findSection(const QString& name) const;
    Section& sectionFor(const QString& name);
    const Line* findKey(const QString& section, const QString& key) const;
    void parseLine(const QString& line, bool cp1252, Section*& current);
    QByteArray serialise() const;

    QList<Line> preamble_;
    QList<Section> sections_;
    Encoding encoding_ = Encoding::Utf8;
    bool crlf_ = false;
};
