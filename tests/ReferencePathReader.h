/*
 * Turns path text into absolute points and a list of operations that refer to those points by
 * index. One pass over the command matches carries the current position along: relative letters
 * add to it, absolute ones replace it, and H, h, V and v change one coordinate and come out as
 * plain "L" operations. Points and operations grow together, so their order is that of the text.
 */
#pragma once

// A plain reader of path data, written the slow and obvious way (blanks
// removed, a regular-expression scan for commands, string splits for the
// numbers), against which the one-pass VelPathDataReader is checked and
// measured. Commands without the numbers they need are skipped exactly as
// the fast reader skips them.

#include "VelNumber.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace reference {

struct PathData
{
    QVector<QPointF> points;
    // "op" is the letter; "data" is one int index for "M" and "L", a QVector<int> of indices for
    // "C", and absent for "Z".
    QList<QMap<QString, QVariant>> operations;
};

inline QStringList splitNumbers(QString numberText)
{
    // A minus sign may follow a number without a comma: "10-5" becomes "10,-5". The empty part
    // this makes in "-3,-4" (",-3,,-4") is dropped by SkipEmptyParts.
    numberText.replace(QLatin1String("-"), QLatin1String(",-"));
    return numberText.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

inline PathData readPathData(const QString& d)
{
    QString text = d;
    text.remove(QLatin1Char(' '));
    // The number run stops at the next letter, so "M10,20L-5,3" gives the matches "M10,20" and
    // "L-5,3".
    static const QRegularExpression command(QStringLiteral("[a-zA-Z][-.0-9,]*"));

    PathData out;
    QPointF current;
    const auto appendCurrent = [&](const QString& op) {
        out.points.append(current);
        QMap<QString, QVariant> operation;
        operation.insert(QStringLiteral("op"), op);
        operation.insert(QStringLiteral("data"), out.points.size() - 1);
        out.operations.append(operation);
    };

    QRegularExpressionMatchIterator matches = command.globalMatch(text);
    while (matches.hasNext()) {
        const QString match = matches.next().captured(0);
        const QChar letter = match.at(0);
        const QString numberText = match.mid(1);

        if (letter == QLatin1Char('M') || letter == QLatin1Char('L') || letter == QLatin1Char('m') ||
            letter == QLatin1Char('l')) {
            const QStringList numbers = splitNumbers(numberText);
            // Skipping before anything is stored keeps the current position for later relative
            // commands. Numbers after the first pair are ignored.
            if (numbers.size() < 2)
                continue;
            const QPointF pair(velToFloat(numbers.at(0)), velToFloat(numbers.at(1)));
            if (letter == QLatin1Char('M') || letter == QLatin1Char('L')) {
                current = pair;
                appendCurrent(QString(letter));
            } else {
                current += pair;
                appendCurrent(QStringLiteral("L"));
            }
        } else if (letter == QLatin1Char('H')) {
            current.setX(velToFloat(numberText));
            appendCurrent(QStringLiteral("L"));
        } else if (letter == QLatin1Char('h')) {
            current.rx() += velToFloat(numberText);
            appendCurrent(QStringLiteral("L"));
        } else if (letter == QLatin1Char('V')) {
            current.setY(velToFloat(numberText));
            appendCurrent(QStringLiteral("L"));
        } else if (letter == QLatin1Char('v')) {
            current.ry() += velToFloat(numberText);
            appendCurrent(QStringLiteral("L"));
        } else if (letter == QLatin1Char('C') || letter == QLatin1Char('c')) {
            const QStringList numbers = splitNumbers(numberText);
            const int pairs = numbers.size() / 2;
            if (pairs < 3)
                continue;
            QVector<int> indices;
            for (int i = 0; i < pairs; ++i) {
                QPointF point(velToFloat(numbers.at(2 * i)), velToFloat(numbers.at(2 * i + 1)));
                if (letter == QLatin1Char('c'))
                    point += current;
                out.points.append(point);
                indices.append(out.points.size() - 1);
                // The position moves only at the third pair, so both control points and the end
                // are offsets from the curve's start: from (10,10), "c1,2,3,4,5,6" gives (11,12),
                // (13,14), (15,16) and leaves the position at (15,16).
                if (indices.size() == 3)
                    current = point;
            }
            QMap<QString, QVariant> operation;
            operation.insert(QStringLiteral("op"), QStringLiteral("C"));
            operation.insert(QStringLiteral("data"), QVariant::fromValue(indices));
            out.operations.append(operation);
        } else if (letter == QLatin1Char('Z') || letter == QLatin1Char('z')) {
            // Closing adds no point and leaves the current position as it is.
            QMap<QString, QVariant> operation;
            operation.insert(QStringLiteral("op"), QStringLiteral("Z"));
            out.operations.append(operation);
        }
        // S, Q, T, A and every other letter: skipped.
    }
    return out;
}

} // namespace reference
