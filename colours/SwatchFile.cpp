#include "colours/SwatchFile.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

namespace vopa {

namespace {

// Blanks only, as the file format means them (a tab stays part of a name).
QString TrimBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

// The text as a colour, rounded half to even; false when it is no number or
// no colour 0..16777215 (white), which a cell could not show as it picks it.
bool ToColour(const QString& text, Colour& out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    const double r = RoundHalfEven(v);
    if (r < 0 || r > 16777215.0) return false;
    out = Colour(r);
    return true;
}

}  // namespace

QString DecodeSwatchText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // "windows-949" is the code page of Korean Windows (Unified Hangul Code);
    // plain "CP949" names the narrower EUC-KR table in ICU.
    QStringDecoder korean("windows-949");
    if (!korean.isValid()) return text;
    return korean.decode(bytes);
}

QList<SwatchEntry> ParseSwatches(const QByteArray& bytes)
{
    QList<SwatchEntry> out;
    const QString text = DecodeSwatchText(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        SwatchEntry e;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank >= 0) e.hasColour = ToColour(line.left(blank), e.colour);
        e.name = TrimBlanks(line.mid(blank + 1));
        out << e;
    }
    return out;
}

QByteArray SwatchFileText(const QList<SwatchEntry>& entries)
{
    QString text;
    for (const SwatchEntry& e : entries) {
        QString name = e.name;
        name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += QString::number(e.colour) + QLatin1Char(' ') + name + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

namespace {

// Whatever sits under the name in the folder, whatever the case of its
// name (broken links count too); empty when nothing does.
QString FindInFolder(const QString& folderPath, const QString& fileName)
{
    const QDir folder(folderPath);
    const QString exact = folder.filePath(fileName);
    if (QFileInfo(exact).isSymLink() || QFileInfo::exists(exact)) return exact;
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0) return folder.filePath(n);
    return QString();
}

}  // namespace

QString SwatchFilePath(const QString& fileName)
{
    const QString folder = Folders().swatches;
    const QString found = FindInFolder(folder, fileName);
    return found.isEmpty() ? QDir(folder).filePath(fileName) : found;
}

QString SwatchReadPath(const QString& fileName)
{
    const ProgramFolders f = Folders();
    QString found = FindInFolder(f.swatches, fileName);
    if (found.isEmpty()) found = FindInFolder(f.shippedSwatches, fileName);
    return found.isEmpty() ? QDir(f.swatches).filePath(fileName) : found;
}

}  // namespace vopa
