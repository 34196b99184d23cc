#include "platform/IniFile.h"

#include "util/Ecriture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr auto Cp1252 = "windows-1252";

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A key's value as a signed 32-bit integer: decimal, or hexadecimal after "$" or "0x".
std::optional<qint32> ParseInteger(const QString& text) {
    const QString value = text.trimmed();
    bool ok = false;
    qint64 number = 0;
    if (value.startsWith(QLatin1Char('$')))
        number = value.mid(1).toLongLong(&ok, 16);
    else if (value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = value.mid(2).toLongLong(&ok, 16);
    else
        number = value.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

// One line's text by the encoding rule: UTF-8 when its bytes are valid UTF-8, else code page
// 1252. A CR left inside a line (the CR of CR LF included) is folded to a blank, as a value
// written with one is.
QString DecodeLine(const QByteArray& bytes, bool& cp1252) {
    // Stateless: a sequence cut short at the end of the line is an error, not bytes held back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    cp1252 = utf8.hasError();
    if (cp1252) {
        QStringDecoder decoder(Cp1252);
        text = decoder.decode(bytes);
    }
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
}

// The bytes of one line, in code page 1252 when asked and when they read back as the same text
// (every letter in the code page, not mistaken for UTF-8, no byte-order mark at the start of the
// file); in UTF-8 otherwise.
QByteArray EncodeLine(const QString& text, bool cp1252, bool first) {
    if (cp1252) {
        QStringEncoder encoder(Cp1252);
        const QByteArray bytes = encoder.encode(text);
        bool readAs1252 = false;
        const bool same = !encoder.hasError() && DecodeLine(bytes, readAs1252) == text &&
                          (readAs1252 || IsAscii(bytes));
        if (same && !(first && bytes.startsWith(Utf8Bom)))
            return bytes;
    }
    return text.toUtf8();
}

} // namespace

bool IniFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read(QByteArray());
        return false;
    }
    read(file.readAll());
    return true;
}

void IniFile::read(QByteArray bytes) {
    preamble_.clear();
    sections_.clear();
    encoding_ = Encoding::Utf8;
    crlf_ = false;
    const bool bom = bytes.startsWith(Utf8Bom);
    if (bom)
        bytes.remove(0, qsizetype(sizeof Utf8Bom) - 1);
    crlf_ = bytes.contains("\r\n");
    bool anyCp1252 = false, anyUtf8 = false;
    Section* current = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        bool cp1252 = false;
        const QString line = DecodeLine(raw, cp1252);
        anyCp1252 = anyCp1252 || cp1252;
        anyUtf8 = anyUtf8 || (!cp1252 && !IsAscii(raw));
        parseLine(line, cp1252, current);
    }
    // New lines follow the file: code page 1252 for a file of the original program, UTF-8 for any
    // other. A byte-order mark is kept only on a file that is UTF-8 throughout.
    if (anyCp1252 && !anyUtf8)
        encoding_ = Encoding::Cp1252;
    else if (bom && !anyCp1252)
        encoding_ = Encoding::Utf8WithBom;
}

void IniFile::parseLine(const QString& raw, bool cp1252, Section*& current) {
    // A byte-order mark that an editor left at the start of a line is not part of it.
    QString line = raw.trimmed();
    while (line.startsWith(QChar(0xFEFF)))
        line = line.mid(1).trimmed();
    if (line.isEmpty())
        return;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        current = &sectionFor(line.mid(1, line.size() - 2).trimmed());
        current->cp1252 = cp1252;
        return;
    }
    QList<Line>& target = current ? current->lines : preamble_;
    const qsizetype equal = line.indexOf(QLatin1Char('='));
    if (equal > 0 && !line.startsWith(QLatin1Char(';')))
        target.append({line.left(equal).trimmed(), line.mid(equal + 1).trimmed(), true, cp1252});
    else
        target.append({QString(), line, false, cp1252});
}

QByteArray IniFile::serialise() const {
    const QByteArray eol = crlf_ ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray bytes = encoding_ == Encoding::Utf8WithBom ? QByteArray(Utf8Bom) : QByteArray();
    auto append = [&](const QString& text, bool cp1252) {
        bytes += EncodeLine(text, cp1252, bytes.isEmpty()) + eol;
    };
    for (const Line& line : preamble_)
        append(line.isKey ? line.key + QLatin1Char('=') + line.value : line.value, line.cp1252);
    for (const Section& section : sections_) {
        append(QLatin1Char('[') + section.name + QLatin1Char(']'), section.cp1252);
        for (const Line& line : section.lines)
            append(line.isKey ? line.key + QLatin1Char('=') + line.value : line.value, line.cp1252);
        bytes += eol;
    }
    return bytes;
}

void IniFile::removeStaleTemporaries(const QString& path) {
    // The temporary file of a save is the file's name, a dot and six letters or digits; the save
    // renames it over the file, so one still there was left by a save that never finished.
    const QFileInfo file(path);
    static const QRegularExpression temporary(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    QDir folder = file.dir();
    const QStringList names =
        folder.entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (temporary.match(name.mid(file.fileName().size())).hasMatch())
            folder.remove(name);
    }
}

bool IniFile::save(const QString& path, QString* reason) const {
    QString why;
    const bool written = EcritFichier(path, serialise(), why);
    if (reason)
        *reason = why;
    return written;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& section : sections_) {
        if (SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const QString& name) {
    for (Section& section : sections_) {
        if (SameName(section.name, name))
            return section;
    }
    sections_.append({name, {}, encoding_ == Encoding::Cp1252});
    return sections_.last();
}

const IniFile::Line* IniFile::findKey(const QString& section, const QString& key) const {
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    for (const Line& line : found->lines) {
        if (line.isKey && SameName(line.key, key))
            return &line;
    }
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Line* line = findKey(section, key);
    return line ? line->value : def;
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 def) const {
    const Line* line = findKey(section, key);
    if (!line)
        return def;
    return ParseInteger(line->value).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& text) {
    // A value never spans lines: a line break typed into it would start a key or a section.
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section& target = sectionFor(section);
    for (Line& line : target.lines) {
        if (line.isKey && SameName(line.key, key)) {
            line.value = value;
            return;
        }
    }
    target.lines.append({key, value, true, encoding_ == Encoding::Cp1252});
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findKey(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : sections_)
        names.append(section.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            if (line.isKey)
                names.append(line.key);
        }
    }
    return names;
}

void IniFile::eraseSection(const QString& section) {
    sections_.removeIf([&](const Section& s) { return SameName(s.name, section); });
}
