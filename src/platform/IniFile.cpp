#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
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

} // namespace

bool IniFile::load(const QString& path) {
    preamble_.clear();
    sections_.clear();
    encoding_ = Encoding::Utf8;
    crlf_ = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith(Utf8Bom)) {
        encoding_ = Encoding::Utf8WithBom;
        text = QString::fromUtf8(bytes.mid(qsizetype(sizeof Utf8Bom) - 1));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            encoding_ = Encoding::Cp1252;
            QStringDecoder cp1252(Cp1252);
            text = cp1252.decode(bytes);
        }
    }
    crlf_ = text.contains(QLatin1String("\r\n"));
    parse(text);
    return true;
}

void IniFile::parse(const QString& text) {
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &sectionFor(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        QList<Line>& target = current ? current->lines : preamble_;
        const qsizetype equal = line.indexOf(QLatin1Char('='));
        if (equal > 0 && !line.startsWith(QLatin1Char(';')))
            target.append({line.left(equal).trimmed(), line.mid(equal + 1).trimmed(), true});
        else
            target.append({QString(), line, false});
    }
}

QString IniFile::serialise() const {
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    auto lineText = [](const Line& line) {
        return line.isKey ? line.key + QLatin1Char('=') + line.value : line.value;
    };
    QString text;
    for (const Line& line : preamble_)
        text += lineText(line) + eol;
    for (const Section& section : sections_) {
        text += QLatin1Char('[') + section.name + QLatin1Char(']') + eol;
        for (const Line& line : section.lines)
            text += lineText(line) + eol;
        text += eol;
    }
    return text;
}

QByteArray IniFile::encode(const QString& text) const {
    switch (encoding_) {
    case Encoding::Utf8WithBom:
        return QByteArray(Utf8Bom) + text.toUtf8();
    case Encoding::Cp1252: {
        QStringEncoder encoder(Cp1252);
        const QByteArray bytes = encoder.encode(text);
        // A text the code page cannot hold goes out in UTF-8 rather than with lost letters.
        QStringDecoder decoder(Cp1252);
        if (!encoder.hasError() && QString(decoder.decode(bytes)) == text)
            return bytes;
        return text.toUtf8();
    }
    case Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}

bool IniFile::save(const QString& path) const {
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full) is seen here and the old file kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = encode(serialise());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    sections_.append({name, {}});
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
    target.lines.append({key, value, true});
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
