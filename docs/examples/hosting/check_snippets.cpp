// Checks that every C++ and CMake block of a Markdown page is, word for
// word, one of the marked parts of the example sources: a part starts and
// ends with a line "//! [name]" (or "#! [name]" in CMake files) and is
// compared without its common indentation.
//
// Usage: hosting_snippets PAGE.md EXAMPLES_DIR [MORE_FILES...]

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

// An empty list means the file could not be opened: a readable but empty file still gives one
// empty line. main() relies on this to detect an unreadable page.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The lines without their common indentation and trailing blanks, joined.
QString normalised(const QStringList& lines)
{
    // -1 means that no line with content has been seen. Lines indented by 4, 8 and 6 spaces give
    // 4; blank lines do not count, and a tab ends the counted indentation.
    int indent = -1;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        int n = 0;
        while (n < line.size() && line.at(n) == QLatin1Char(' '))
            ++n;
        indent = indent < 0 ? n : std::min(indent, n);
    }
    QStringList out;
    for (const QString& line : lines) {
        // The lower bound of 0 covers a block of blank lines, where `indent` is still -1.
        QString l = line.trimmed().isEmpty() ? QString() : line.mid(std::max(indent, 0));
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        out << l;
    }
    return out.join(QLatin1Char('\n'));
}

// Every marked part of a file.
QStringList parts(const QString& path)
{
    // The second capture is the part's name, made of word characters and hyphens.
    static const QRegularExpression marker(QStringLiteral("^\\s*(//|#)! \\[([\\w-]+)\\]\\s*$"));
    QStringList found;
    QStringList current;
    QString open;
    for (const QString& line : readLines(path)) {
        const QRegularExpressionMatch m = marker.match(line);
        if (!m.hasMatch()) {
            if (!open.isEmpty())
                current << line;
            // Marker lines are left out of the text, including those of another name inside an
            // open part.
            continue;
        }
        if (open.isEmpty()) {
            open = m.captured(2);
            current.clear();
        } else if (open == m.captured(2)) {
            // A part is stored when its own name comes again, so one that is not closed before the
            // end of the file is dropped.
            found << normalised(current);
            open.clear();
        }
    }
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        err << "usage: hosting_snippets PAGE.md EXAMPLES_DIR [MORE_FILES...]\n";
        return 2;
    }
    QStringList sources;
    const QDir examples(args.at(2));
    // Subdirectories are not searched, and CMake files have to be named as further arguments.
    for (const QString& name : examples.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
        sources << examples.filePath(name);
    sources << args.mid(3);
    QStringList known;
    for (const QString& source : qAsConst(sources))
        known << parts(source);

    const QStringList page = readLines(args.at(1));
    if (page.isEmpty()) {
        err << "hosting_snippets: cannot read " << args.at(1) << "\n";
        return 2;
    }
    static const QRegularExpression fence(QStringLiteral("^```(\\w*)\\s*$"));
    int blocks = 0;
    int missing = 0;
    for (int i = 0; i < page.size(); ++i) {
        const QRegularExpressionMatch m = fence.match(page.at(i));
        if (!m.hasMatch())
            continue;
        const QString language = m.captured(1);
        QStringList block;
        // The block runs to the next line that starts with a fence, or to the end of the page.
        int end = i + 1;
        while (end < page.size() && !page.at(end).startsWith(QLatin1String("```")))
            block << page.at(end++);
        if (language == QLatin1String("cpp") || language == QLatin1String("cmake")) {
            ++blocks;
            // The block is normalised like the parts, so its indentation may differ; a part from
            // any of the sources can match.
            if (!known.contains(normalised(block))) {
                // `i` counts from zero, so adding 1 gives the line number of the opening fence.
                err << args.at(1) << ":" << i + 1 << ": this " << language
                    << " block is no marked part of the examples\n";
                ++missing;
            }
        }
        // Continuing from the closing fence keeps it from being taken for the start of another
        // block.
        i = end;
    }
    // A page without checked blocks fails, so a run that compared nothing does not pass.
    if (blocks == 0) {
        err << "hosting_snippets: " << args.at(1) << " has no code blocks\n";
        return 1;
    }
    if (missing == 0)
        QTextStream(stdout) << "hosting_snippets: all " << blocks << " blocks are compiled examples\n";
    return missing == 0 ? 0 : 1;
}
